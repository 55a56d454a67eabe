// Meters: the meter manager's runs, questions, display and auto-trim, and the algorithm's reading
// of runs from the fake host's state memory, its display of meter parameters and its resets.
#include "tests/framework/model/AlgorithmTestSupport.h"

#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"
#include "framework/model/meters/ZCMeterManager.h"
#include "pluginapi/ZefraMeterInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCParamExtensionMeter;
using zxZefraV9_7::ZCParamExtensionMeterWithClip;

// The extension XML of a meter: its state offset (none when negative), its read-reset value (none
// when NaN) and its description.
std::string MeterXML(int offset, double reset = NAN, const std::string& description = "")
{
    std::string dsp = "<Dsp>";
    if (offset >= 0)
        dsp += "<StateOffset>" + std::to_string(offset) + "</StateOffset>";
    if (!std::isnan(reset))
        dsp += "<ReadResetVal Type=\"Native\">" + std::to_string(reset) +
               "</ReadResetVal><ReadResetVal Type=\"DSP\">" + std::to_string(reset) + "</ReadResetVal>";
    dsp += "</Dsp>";
    return "<ExtensionClass>" + description + dsp +
           "<Range><Min>0</Min><Max>8</Max><Origin>0</Origin></Range></ExtensionClass>";
}

template <class Meter = ZCParamExtensionMeter>
std::unique_ptr<Meter> MakeMeter(zxZefraV9_7::ZTResContainerType& container, const std::string& xml)
{
    auto meter = std::make_unique<Meter>(container, nullptr);
    meter->ReadFromXML(ParseXML(xml).get());
    return meter;
}

// A meter parameter of -144..0 dB carrying the meter.
sCONTROL_PARAM MeterParam(const char* name, ZCParamExtensionMeter* meter)
{
    sCONTROL_PARAM param = LinearParam(name, -144, 0, 0.1);
    param.SetParamExtension(meter);
    return param;
}

// The runs the manager hands over, as "first-offset:count:allReset".
class RunListener : public ZCMeterManager::Listener
{
public:
    void ReadMeters(ZCMeterManager::sMeter* run, unsigned count, bool allResetOnRead) override
    {
        runs.push_back(std::to_string(int(run[0].meter->GetStatesReadOffset())) + ":" +
                       std::to_string(count) + ":" + (allResetOnRead ? "r" : "-"));
        for (unsigned i = 0; i < count; ++i)
            peaksSeen.push_back(run[i].meter->GetPeak());
    }
    void Meters_ExecuteTrim(double amount) override { trims.push_back(amount); }
    void GetParamLabelString(unsigned long, zxZefraV9_7::ZCFixedStringBase& out) const override
    {
        out = "Out L";
    }
    std::vector<std::string> runs;
    std::vector<double> peaksSeen;
    std::vector<double> trims;
};

class MeterManagerTest : public ModelTest
{
protected:
    ZCParamExtensionMeter* Add(const std::string& xml, uint64_t param)
    {
        meters.push_back(MakeMeter(m_Container, xml));
        manager.AddMeter(meters.back().get(), param);
        return meters.back().get();
    }

    std::vector<std::unique_ptr<ZCParamExtensionMeter>> meters;
    ZCMeterManager manager;
    RunListener listener;
};

TEST_F(MeterManagerTest, RunsOfConsecutiveOffsets)
{
    struct Case
    {
        const char* what;
        std::vector<int> offsets;   // -1: no state offset
        std::vector<double> resets; // NaN: no read reset
        std::vector<std::string> runs;
    };
    std::vector<int> sixtyFour;
    for (int i = 0; i < 64; ++i)
        sixtyFour.push_back(100 + i);
    const Case cases[] = {
        {"3 + 2 after sorting", {12, 20, 10, 21, 11}, {}, {"10:3:-", "20:2:-"}},
        {"no offset sorts last, each alone", {-1, 5, -1}, {}, {"5:1:-", "-1:1:-", "-1:1:-"}},
        {"mixed reset-on-read", {1, 2, 3, 7}, {0, NAN, 0, 0}, {"1:3:-", "7:1:r"}},
        {"64 consecutive meters are read as 50 and 14", sixtyFour, {}, {"100:50:-", "150:14:-"}},
        {"no meters", {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager = ZCMeterManager();
        listener.runs.clear();
        manager.FinishCreate(&listener);
        for (size_t i = 0; i < c.offsets.size(); ++i)
            Add(MeterXML(c.offsets[i], i < c.resets.size() ? c.resets[i] : NAN), i);
        manager.OptimizeMeterOrder();
        EXPECT_EQ(manager.ReadFromDSP(), 0);
        EXPECT_EQ(listener.runs, c.runs);
    }
}

TEST_F(MeterManagerTest, InformationValuesAndIndicesOutOfRange)
{
    manager.FinishCreate(&listener);
    meters.push_back(MakeMeter<ZCParamExtensionMeterWithClip>(
        m_Container,
        "<ExtensionClass><Description><MeterType>Output</MeterType><Orientation>Center</Orientation>"
        "<DisplayInControlSurface><OrderInControlSurface>4</OrderInControlSurface>"
        "</DisplayInControlSurface></Description><Range><Min>0</Min><Max>8</Max></Range>"
        "<Clip><ClipLevel>1</ClipLevel></Clip></ExtensionClass>"));
    manager.AddMeter(meters.back().get(), 9);
    ZefraMeterInfo info{};
    ASSERT_EQ(manager.GetMeterInfo(0, info), 0);
    EXPECT_EQ(info.fIndex, 0);
    EXPECT_EQ(info.fMeterType, 1);
    EXPECT_EQ(info.fOrientation, 2);
    EXPECT_EQ(info.fHasClip, 1);
    EXPECT_EQ(info.fDisplayInControlSurface, 1);
    EXPECT_EQ(info.fOrderInControlSurface, 4);
    EXPECT_STREQ(info.fLabel, "Out L");
    EXPECT_EQ(manager.GetMeterIndex(9), 0);
    EXPECT_EQ(manager.GetMeterIndex(8), -1);

    meters.back()->SetValue(2.0);
    double value = 0;
    int over = 7;
    EXPECT_EQ(manager.GetMeterValue(0, &value, &over), 0);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(manager.ResetClip(0), 0);

    over = 7;
    value = 5;
    EXPECT_EQ(manager.GetMeterValue(1, &value, &over), -1);
    EXPECT_EQ(over, 0); // cleared first
    EXPECT_EQ(value, 5);
    EXPECT_EQ(manager.GetMeterInfo(1, info), -1);
    EXPECT_EQ(manager.GetMeterPeak(1, &value), -1);
    EXPECT_EQ(manager.ResetClip(1), -1);
    EXPECT_EQ(manager.ResetPeak(1), -1);
    EXPECT_EQ(manager.SetMeterReadOffset(1, 3), -1);
    EXPECT_EQ(manager.SetMeterReadMultiplier(1, 2), -1);
    EXPECT_EQ(manager.AutoTrimRegister(1, 6), -1);
    EXPECT_EQ(manager.GetExtensionMeter(1), nullptr);

    Add(MeterXML(3), 10); // no clip light
    EXPECT_EQ(manager.ResetClip(1), -1);
}

TEST_F(MeterManagerTest, AutoTrimAndThePendingReset)
{
    struct Case
    {
        double peak;
        double amount;
    };
    for (const Case& c : {Case{4.0, -6.0}, Case{0.25, 6.0}})
    {
        SCOPED_TRACE(c.peak);
        meters.clear();
        manager = ZCMeterManager();
        listener.trims.clear();
        listener.peaksSeen.clear();
        manager.FinishCreate(&listener);
        ZCParamExtensionMeter* meter = Add(MeterXML(3), 0);
        ASSERT_EQ(manager.AutoTrimRegister(0, 6), 0);
        meter->SetValue(c.peak);
        manager.UpdateDisplay();
        EXPECT_NEAR(manager.GetAutoTrimAmount(), c.amount, 1e-9);
        EXPECT_EQ(manager.AutoTrimExecute(), 0);
        EXPECT_NEAR(manager.GetAutoTrimAmount(), c.amount - 0.1, 1e-9);
        ASSERT_EQ(listener.trims.size(), 1u);
        EXPECT_NEAR(listener.trims[0], c.amount - 0.1, 1e-9);
        EXPECT_TRUE(manager.IsResetPending());

        // The reset follows the read: the read still sees the peak.
        manager.ReadFromDSP();
        ASSERT_EQ(listener.peaksSeen.size(), 1u);
        EXPECT_EQ(listener.peaksSeen[0], c.peak);
        EXPECT_EQ(meter->GetPeak(), 0);
        EXPECT_EQ(manager.GetAutoTrimAmount(), 0);
        EXPECT_FALSE(manager.IsResetPending());
        // Nothing pending: no step.
        manager.AutoTrimExecute();
        EXPECT_EQ(listener.trims.size(), 1u);
    }
}

class AlgorithmMetersTest : public ConnectedAlgorithmTest
{
protected:
    // Three meters at state offsets 10, 11, 12 (the second one resets on read to 0.125), a clip meter
    // at 20 and one without offset.
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        auto a = MakeMeter(m_Container, MeterXML(10));
        auto b = MakeMeter(m_Container, MeterXML(11, 0.125));
        auto c = MakeMeter(m_Container, MeterXML(12));
        auto clip = MakeMeter<ZCParamExtensionMeterWithClip>(
            m_Container,
            "<ExtensionClass><Dsp><StateOffset>20</StateOffset></Dsp>"
            "<Range><Min>0</Min><Max>8</Max></Range><Clip><ClipLevel>1</ClipLevel></Clip></ExtensionClass>");
        auto plugin = MakeMeter(m_Container, MeterXML(-1));
        Connect({LinearParam("Gain", 0, 1, 0.001), MeterParam("A", a.release()), MeterParam("B", b.release()),
                 MeterParam("C", c.release()), MeterParam("Clip", clip.release()),
                 MeterParam("Plugin", plugin.release())},
                false);
    }

    void SetState(int offset, double value)
    {
        algorithm->GetConverters().fFracToDSP(value, &host.States()[size_t(4 + offset)]);
    }
    double State(int offset)
    {
        double value = 0;
        algorithm->GetConverters().fDSPToFrac(&host.States()[size_t(4 + offset)], &value);
        return value;
    }
    ZCParamExtensionMeter* Meter(unsigned long param)
    {
        return static_cast<ZCParamExtensionMeter*>(algorithm->GetParams()[param].extension);
    }
};

class WideMetersTest : public ConnectedAlgorithmTest
{
};

TEST_F(WideMetersTest, SixtyFourConsecutiveMetersAreReadAsRunsOfFiftyAndFourteen)
{
    std::vector<sCONTROL_PARAM> params;
    for (int i = 0; i < 64; ++i)
        params.push_back(MeterParam("M", MakeMeter(m_Container, MeterXML(i)).release()));
    Connect(params, true);
    for (int i = 0; i < 64; ++i)
        algorithm->GetConverters().fFracToDSP(0.01 * (i + 1), &host.States()[size_t(4 + i)]);
    host.ClearCalls();
    EXPECT_EQ(algorithm->GetMeterManager().ReadFromDSP(), 0);
    EXPECT_EQ(host.CallsOf(1).size(), 2u);
    for (int i = 0; i < 64; ++i)
        EXPECT_FLOAT_EQ(float(static_cast<ZCParamExtensionMeter*>(algorithm->GetParams()[size_t(i)].extension)
                                  ->GetStateValue()),
                        float(0.01 * (i + 1)));
    // Handed a longer run, the algorithm reads it in parts of fifty as well.
    std::vector<ZCMeterManager::sMeter> run = algorithm->GetMeterManager().GetMeters();
    host.ClearCalls();
    algorithm->ReadMeters(run.data(), 64, false);
    EXPECT_EQ(host.CallsOf(1).size(), 2u);
    EXPECT_EQ(host.LiveHeaders(), 0u);
}

TEST_F(AlgorithmMetersTest, RegisteredInParameterOrderAndSortedByOffset)
{
    const ZCMeterManager& manager = algorithm->GetMeterManager();
    ASSERT_EQ(manager.GetNumMeters(), 5u);
    EXPECT_EQ(manager.GetMeters()[0].paramIndex, 1u);
    EXPECT_EQ(manager.GetMeters()[3].paramIndex, 4u);
    EXPECT_EQ(manager.GetMeters()[4].paramIndex, 5u); // no offset: last
    EXPECT_EQ(algorithm->GetMeterFloor(), dbToGain(-144));
}

TEST_F(AlgorithmMetersTest, ReadingRunsFromStateMemory)
{
    SetState(10, 0.5);
    SetState(11, 0.75);
    SetState(12, 1.5);
    SetState(20, 2.0);
    algorithm->SetSuppliedMeterValue(3.0);

    // Inactive: nothing is read.
    algorithm->GetMeterManager().ReadFromDSP();
    EXPECT_EQ(Meter(1)->GetStateValue(), 0);
    EXPECT_TRUE(host.Calls().empty());

    algorithm->SetProcessActive(true);
    host.ClearCalls();
    EXPECT_EQ(algorithm->GetMeterManager().ReadFromDSP(), 0);
    EXPECT_EQ(Meter(1)->GetStateValue(), 0.5);
    EXPECT_EQ(Meter(2)->GetStateValue(), 0.75);
    EXPECT_EQ(Meter(3)->GetStateValue(), 1.5);
    EXPECT_EQ(Meter(4)->GetStateValue(), 2.0);
    EXPECT_EQ(Meter(5)->GetStateValue(), 3.0); // supplied by the plug-in
    EXPECT_EQ(State(11), 0.125);               // the reset value written through the chained write
    EXPECT_EQ(State(10), 0.5);
    // One read (and one chained write) per run of 3, one read for the clip meter: two stand-by
    // executions, no real-time one.
    EXPECT_EQ(host.CallsOf(1).size(), 2u);
    EXPECT_EQ(host.CallsOf(0).size(), 0u);
    EXPECT_EQ(host.CallsOf(3).size(), 1u);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // A run of meters that all reset on read is exchanged in one read-write buffer.
    ZCMeterManager::sMeter run[1] = {algorithm->GetMeterManager().GetMeters()[1]};
    SetState(11, 0.625);
    algorithm->ReadMeters(run, 1, true);
    EXPECT_EQ(Meter(2)->GetStateValue(), 0.625);
    EXPECT_EQ(State(11), 0.125);

    // A failed chaining reads nothing and frees both chains.
    host.FailSelector(3, -1);
    SetState(10, 0.25);
    algorithm->GetMeterManager().ReadFromDSP();
    EXPECT_EQ(Meter(1)->GetStateValue(), 0.5);
    EXPECT_EQ(host.LiveHeaders(), 0u);
}

TEST_F(AlgorithmMetersTest, DisplayResetsAndTheSingleValueReader)
{
    algorithm->SetProcessActive(true);
    // A value of 0 is shown at the floor.
    algorithm->UpdateMeterDisplay(1, Meter(1));
    EXPECT_EQ(algorithm->GetParamState(1), 0);
    EXPECT_NEAR(algorithm->GetParamRealWorld(1), -144, 1e-9);
    EXPECT_EQ(algorithm->GetParams()[1].updateFlag, 3);

    Meter(4)->SetValue(1.0); // at the clip level
    algorithm->UpdateMeterDisplay(4, Meter(4));
    int image = 0, sub = 0;
    algorithm->GetParamCurrentImageIndex(4, image, sub);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(sub, -1);
    EXPECT_NEAR(algorithm->GetParamRealWorld(4), 0, 1e-9); // the peak in dB

    EXPECT_EQ(algorithm->ResetPeak(5), -1);
    EXPECT_EQ(algorithm->ResetPeak(3), 0);
    host.ClearCalls();
    algorithm->ResetAllClip();
    EXPECT_EQ(host.CallsOf(30).size(), 1u);
    EXPECT_FALSE(static_cast<ZCParamExtensionMeterWithClip*>(Meter(4))->GetClip());

    SetState(30, 0.375);
    EXPECT_EQ(algorithm->ReadVU(30, 1, 0.0), 0.375);
    EXPECT_EQ(State(30), 0.0);
    SetState(31, 0.25);
    EXPECT_EQ(algorithm->ReadVU(31, 0, 9.0), 0.25);
    EXPECT_EQ(State(31), 0.25);
    host.States()[4 + 32] = 42;
    EXPECT_EQ(algorithm->ReadVU(32, 1, 7), 42);
    EXPECT_EQ(host.States()[4 + 32], 7);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    algorithm->SetProcessActive(false);
    EXPECT_EQ(algorithm->ReadVU(30, 1, 0.5), 0.5);
    EXPECT_EQ(algorithm->ReadVU(30, 1, 3), 3);

    double last = 123;
    EXPECT_EQ(algorithm->ReleaseVU(0.5, 0.50005, &last, 0.5, 0.5), 0.5);
    EXPECT_EQ(last, 123);
}

TEST_F(AlgorithmMetersTest, ActivationResetsValuesAndTheAmountButNotThePendingReset)
{
    ZCMeterManager& manager = algorithm->GetMeterManager();
    manager.AutoTrimRegister(0, 6);
    Meter(1)->SetValue(4.0);
    manager.UpdateDisplay();
    manager.AutoTrimExecute();
    ASSERT_TRUE(manager.IsResetPending());
    algorithm->SetProcessActive(true);
    EXPECT_EQ(Meter(1)->GetStateValue(), 0);
    EXPECT_EQ(manager.GetAutoTrimAmount(), 0);
    EXPECT_TRUE(manager.IsResetPending());
    algorithm->ResetAllPeak();
    EXPECT_FALSE(manager.IsResetPending());
    EXPECT_EQ(Meter(1)->GetPeak(), 0);
}

} // namespace
} // namespace tq_framework_test
