// Parameter extensions: meters (range, hold per caller, clip, both-way swing, tolerances, ballistics
// against an injected 1/60 s clock, XML), dynamic markers, menus and matrices.
#include "framework/model/extensions/ZCParamExtensionAttenuationMeter.h"
#include "framework/model/extensions/ZCParamExtensionBoostAttenMeter.h"
#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"
#include "framework/model/extensions/ZCParamExtensionMatrix.h"
#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"
#include "framework/model/extensions/ZCParamRefreshTargetInterface.h"
#include "framework/model/extensions/ZUMeterTicks.h"
#include "pluginapi/ZefraMeterInfo.h"
#include "tests/framework/model/ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace zxZefraV9_7;

namespace
{

// Simulated tick count that stands in for real time. Each test builds an extension through the
// fixture's Make, feeds it values or XML and compares what the getters give back. Time moves only
// when a test adds to gNow, so decay after a number of ticks can be checked against an exact power
// of the coefficient. The marker, menu and matrix tests share the fixture but never advance the
// count.
double gNow = 0;
double TestClock()
{
    return gNow;
}

class Extensions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The count is set before the source is installed, so no read through the source can see
        // ticks left over from an earlier test.
        gNow = 1000;
        ZUSetMeterTickSource(TestClock);
    }
    // The tick source outlives a single meter, so it is taken out again here; otherwise later code
    // would go on reading a count that stands still.
    void TearDown() override { ZUSetMeterTickSource(nullptr); }

    // Builds an extension in the order the model needs: construct, read the XML, then
    // FinishCreate. FinishCreate starts the state at the range origin, so the XML has to be read
    // first; an origin of -96 in the XML gives a starting state of -96. Without XML the class
    // keeps its own defaults. The caller owns the result.
    template <class T> std::unique_ptr<T> Make(const char* xml = nullptr)
    {
        auto made = std::make_unique<T>(m_Container, nullptr);
        if (xml != nullptr)
        {
            auto element = tq_test::ParseXML(xml);
            EXPECT_TRUE(element);
            made->ReadFromXML(element.get());
        }
        made->FinishCreate();
        return made;
    }

    // Extensions refer to this very variable and not to a copy of the handle, as the texture
    // registry test shows by comparing addresses. As a fixture member it outlives the extensions
    // made in a test body.
    ZTResContainerType m_Container = nullptr;
};

// Values from the process are multiplied by 2 before they become the state. -70 is below the
// minimum of -60 even before doubling and is dropped, not clamped, so the state stays at the
// origin 0. -30 becomes -60, which lies exactly on the minimum and is accepted.
TEST_F(Extensions, MeterRangeMultiplierAndHoldPerCaller)
{
    auto meter = Make<ZCParamExtensionMeter>(
        "<ExtensionClass "
        "Type=\"Meter\"><Range><Min>-60</Min><Max>6</Max></Range><Dsp><Multiplier>2</Multiplier></Dsp>"
        "<Description><DisplayInControlSurface><OrderInControlSurface>3</OrderInControlSurface>"
        "</DisplayInControlSurface></Description></ExtensionClass>");
    meter->SetValueFromProcess(-70);
    EXPECT_EQ(meter->GetStateValue(), 0);
    meter->SetValueFromProcess(-30);
    EXPECT_EQ(meter->GetStateValue(), -60);
    EXPECT_EQ(meter->GetValue(kMeterCallerControlSurface), 0); // the origin held since creation

    // The read just before restarted the hold at the state value -60. Without that read the origin
    // 0 would still be held and would win over -10.
    meter->SetValue(-10);
    meter->SetValue(-40);
    EXPECT_EQ(meter->GetValue(kMeterCallerControlSurface), -10);
    EXPECT_EQ(meter->GetValue(kMeterCallerControlSurface), -40); // starts over from the state value
    EXPECT_EQ(meter->GetPeak(), 0);                              // origin 0 stays the largest
    // A reset leaves the peak at the origin 0 and does not take the current state of -40.
    meter->ResetPeak();
    EXPECT_EQ(meter->GetPeak(), 0);

    ZefraMeterInfo info;
    // Filled in before the call, so that the last check can show that GetMeterInfo leaves the
    // caller's label alone.
    std::strcpy(info.fLabel, "label");
    meter->GetMeterInfo(info);
    EXPECT_EQ(info.fIndex, -1);
    EXPECT_EQ(info.fMeterType, 5);
    EXPECT_EQ(info.fOrientation, 0);
    EXPECT_EQ(info.fHasClip, 0);
    EXPECT_EQ(info.fDisplayInControlSurface, 1);
    EXPECT_EQ(info.fOrderInControlSurface, 3);
    EXPECT_STREQ(info.fLabel, "label");
}

// A meter holds values per caller. The GUI hold runs without any XML and keeps 0.7, the largest of
// 0, 0.7 and 0.2. The control surface hold runs only when the description asks for display there,
// so here it stays at the origin.
TEST_F(Extensions, ControlSurfaceHoldOnlyWhenDisplayed)
{
    auto meter = Make<ZCParamExtensionMeter>();
    meter->SetValue(0.7);
    meter->SetValue(0.2);
    EXPECT_EQ(meter->GetValue(kMeterCallerControlSurface), 0); // not displayed: never held
    EXPECT_EQ(meter->GetHeldValue(kMeterCallerGUI), 0.7);
}

TEST_F(Extensions, ClipLatchesAndResets)
{
    // DisplayInControlSurface is needed for the control surface hold checked further down; the
    // clip latch itself does not depend on it.
    auto meter =
        Make<ZCParamExtensionMeterWithClip>("<E><Clip><ClipLevel>1.0</ClipLevel></"
                                            "Clip><Description><DisplayInControlSurface/></Description></E>");
    meter->SetValue(0.9999);
    EXPECT_FALSE(meter->GetClip());
    // The clip level is inclusive: 0.9999 does not clip, exactly 1.0 does.
    meter->SetValue(1.0);
    EXPECT_TRUE(meter->GetClip());
    meter->SetValue(0.5);
    EXPECT_TRUE(meter->GetClip()); // latched
    meter->SetValue(1.2);
    // ResetClip does more than drop the latch. The state is still 1.2 here, so both the state and
    // the held value are pulled down to 0.999, just under the level; otherwise the meter would go
    // on showing a value that counts as clipped.
    meter->ResetClip();
    EXPECT_FALSE(meter->GetClip());
    EXPECT_DOUBLE_EQ(meter->GetStateValue(), 0.999);
    EXPECT_DOUBLE_EQ(meter->GetHeldValue(kMeterCallerControlSurface), 0.999);
    EXPECT_TRUE(meter->IsValueOverClipLevel(1.0));
    EXPECT_FALSE(meter->IsValueOverClipLevel(0.999));
    // Zeroed first, so a fHasClip of 1 can only come from the call.
    ZefraMeterInfo info{};
    meter->GetMeterInfo(info);
    EXPECT_EQ(info.fHasClip, 1);
}

// Covers the two meter kinds that do not simply hold the largest value. An attenuation meter rests
// at 1.0 and moves down; a boost and attenuation meter swings to both sides.
TEST_F(Extensions, LegalValuesAndHoldsByKind)
{
    auto atten = Make<ZCParamExtensionAttenuationMeter>();
    EXPECT_EQ(atten->GetRangeOrigin(), 1.0);
    EXPECT_EQ(atten->GetOrientation(), 1);
    // A small excess over the maximum is let through for rounding: 0.000009 above 1.0 passes,
    // 0.00002 does not.
    EXPECT_TRUE(atten->IsLegalValue(1.000009));
    EXPECT_FALSE(atten->IsLegalValue(1.00002));
    // The extreme is the value farthest below the origin 1.0, so 0.5 stays as peak and hold when
    // 0.8 follows.
    atten->SetValue(0.5);
    atten->SetValue(0.8);
    EXPECT_EQ(atten->GetPeak(), 0.5);
    EXPECT_EQ(atten->GetHeldValue(kMeterCallerGUI), 0.5);
    // True asks for the native reset value and false for the DSP one, the same split as the two
    // ReadResetVal types in the XML.
    EXPECT_EQ(atten->GetReadResetValue(true), 2.0);
    EXPECT_EQ(atten->GetReadResetValue(false), 1.0);

    auto both =
        Make<ZCParamExtensionBoostAttenMeter>("<E><Description><DisplayInControlSurface/></Description></E>");
    EXPECT_EQ(both->GetOrientation(), 2);
    // The largest value comes in the middle, so neither the first nor the last value could pass
    // for the held one.
    for (double v : {0.5, 0.8, 0.3})
        both->SetValue(v);
    EXPECT_EQ(both->GetHeldValue(kMeterCallerGUI), 0.8);
    EXPECT_EQ(both->GetHeldValue(kMeterCallerControlSurface), 0.8);
    EXPECT_EQ(both->GetPeak(), 0.8);
    // Moving to the negative side takes over at once, although 0.2 is smaller in size than the
    // held 0.8. Within that side the larger swing stays, so -0.1 does not replace -0.2.
    both->SetValue(-0.2);
    EXPECT_EQ(both->GetHeldValue(kMeterCallerGUI), -0.2);
    EXPECT_EQ(both->GetPeak(), -0.2);
    both->SetValue(-0.1);
    EXPECT_EQ(both->GetHeldValue(kMeterCallerGUI), -0.2);
    // The rounding tolerance applies at both ends of the range.
    EXPECT_TRUE(both->IsLegalValue(-1.000009));
    EXPECT_FALSE(both->IsLegalValue(-1.00002));
    EXPECT_FALSE(both->IsLegalValue(1.00002));
}

// Two meters get the same values, but one is read on every tick and the other on every third. They
// must agree, so a read has to apply the release coefficient once for each tick passed and not
// once for each read.
TEST_F(Extensions, SmoothingFollowsTimeNotReadRate)
{
    const char* xml = "<E><Smoothing><AttackTimeMilisec>0</AttackTimeMilisec>"
                      "<ReleaseTimeMilisec>300</ReleaseTimeMilisec></Smoothing></E>";
    auto everyTick = Make<ZCParamExtensionMeter>(xml);
    auto everyThird = Make<ZCParamExtensionMeter>(xml);
    // 300 ms at 60 ticks a second are 18 ticks, which makes the coefficient exp(-1/18), about
    // 0.946 per tick.
    EXPECT_NEAR(everyTick->GetReleaseCoef(), std::exp(-1.0 / 18.0), 1e-12);
    everyTick->SetValue(1.0);
    everyThird->SetValue(1.0);
    EXPECT_EQ(everyTick->GetValue(kMeterCallerGUI), 1.0); // attack coefficient 0: instant
    EXPECT_EQ(everyThird->GetValue(kMeterCallerGUI), 1.0);
    // The next read still sees the value held since the last one.
    everyTick->SetValue(0);
    everyThird->SetValue(0);
    // These reads use up the held 1.0 and restart the hold at 0. No tick has passed yet, so the
    // decay in the loop starts from exactly 1.0.
    EXPECT_EQ(everyTick->GetValue(kMeterCallerGUI), 1.0);
    EXPECT_EQ(everyThird->GetValue(kMeterCallerGUI), 1.0);
    for (int tick = 1; tick <= 30; ++tick)
    {
        gNow += 1;
        everyTick->SetValue(0);
        // This meter is also fed on every tick, so the two differ only in how often they are read.
        everyThird->SetValue(0);
        const double a = everyTick->GetValue(kMeterCallerGUI);
        if (tick % 3 == 0)
        {
            const double b = everyThird->GetValue(kMeterCallerGUI);
            EXPECT_NEAR(a, b, 1e-12) << tick;
            // After tick 3 both meters stand at exp(-3/18), about 0.846; after tick 30 at about
            // 0.189, still far from the snap to the input.
            EXPECT_NEAR(a, std::pow(everyTick->GetReleaseCoef(), tick), 1e-12) << tick;
        }
    }
    // Within 1e-4 the smoothed value snaps to its input.
    auto close = Make<ZCParamExtensionMeter>();
    // The distance from the origin 0 is 0.00005, so the exact input comes back and not a partial
    // step towards it.
    close->SetValue(0.00005);
    EXPECT_EQ(close->GetValue(kMeterCallerGUI), 0.00005);
    close->ClearRefresh();
    EXPECT_FALSE(close->NeedsRefresh());
}

// On this meter a fall is the attack and a rise is the release. The coefficients 0.5 and 0 differ,
// so a result tells which of them was applied.
TEST_F(Extensions, AttenuationBallisticsAreMirrored)
{
    auto meter = Make<ZCParamExtensionAttenuationMeter>(
        "<E><Smoothing><AttackTimeCoeff>0.5</AttackTimeCoeff><ReleaseTimeCoeff>0</ReleaseTimeCoeff></"
        "Smoothing></E>");
    // Falling from the origin 1.0 uses the attack coefficient.
    gNow += 1;
    meter->SetValue(0.0);
    EXPECT_NEAR(meter->GetValue(kMeterCallerGUI), 0.0, 1e-12); // held 0 -> smoothed: first read jumps
    gNow += 1;
    meter->SetValue(1.0);
    // Rising now uses the release coefficient 0: instant.
    meter->GetValue(kMeterCallerGUI);
    // The unchecked read just before returned the held 0 and restarted the hold at 1.0. Without it
    // the next read would still get 0 as its input.
    gNow += 1;
    EXPECT_NEAR(meter->GetValue(kMeterCallerGUI), 1.0, 1e-12);
    gNow += 1;
    // One tick of attack from 1.0 towards 0 leaves 1.0 * 0.5 = 0.5.
    meter->SetValue(0.0);
    EXPECT_NEAR(meter->GetValue(kMeterCallerGUI), 0.5, 1e-12); // 0.5^1 of the way
}

TEST_F(Extensions, MeterXMLRoundTrips)
{
    // The fractions used here are exact in binary and short in decimal, so writing them with six
    // decimals loses nothing.
    const char* xml =
        "<ExtensionClass Type=\"MeterWithClip\"><Description><Orientation>TopRight</Orientation>"
        "<MeterType>CompLim_Gain</MeterType><DisplayInControlSurface><OrderInControlSurface>4</"
        "OrderInControlSurface>"
        "</DisplayInControlSurface></Description><Dsp><ReadResetVal Type=\"Native\">-2.5</ReadResetVal>"
        "<ReadResetVal "
        "Type=\"DSP\">0.25</ReadResetVal><StateOffset>17</StateOffset><Multiplier>0.5</Multiplier></Dsp>"
        "<Range><Min>-96</Min><Max>12</Max><Origin>-96</Origin></Range><Smoothing><AttackTimeCoeff>0.125</"
        "AttackTimeCoeff>"
        "<ReleaseTimeCoeff>0.875</ReleaseTimeCoeff></Smoothing><Clip><ClipLevel>0</ClipLevel></Clip></"
        "ExtensionClass>";
    auto meter = Make<ZCParamExtensionMeterWithClip>(xml);
    EXPECT_EQ(meter->GetMeterType(), 2);
    EXPECT_EQ(meter->GetOrientation(), 1);
    EXPECT_EQ(meter->GetOrderInControlSurface(), 4u);
    EXPECT_TRUE(meter->IsResetOnRead());
    // True picks the value of type Native, false the one of type DSP.
    EXPECT_EQ(meter->GetReadResetValue(true), -2.5);
    EXPECT_EQ(meter->GetReadResetValue(false), 0.25);
    EXPECT_EQ(meter->GetStatesReadOffset(), 17u);
    EXPECT_EQ(meter->GetRangeMin(), -96);
    EXPECT_EQ(meter->GetStateValue(), -96); // FinishCreate starts at the origin
    EXPECT_EQ(meter->GetClipLevel(), 0);

    zxZefraV9_7::XML::CXMLElement written("ExtensionClass");
    meter->WriteToXML(&written);
    const std::string text = tq_test::WriteXML(written);
    // The written text is not compared with the source XML, because numbers are formatted anew,
    // such as 0.5 to 0.500000. Instead a second meter reads the first one's output and has to
    // write the same text again.
    auto again = Make<ZCParamExtensionMeterWithClip>(text.c_str());
    zxZefraV9_7::XML::CXMLElement rewritten("ExtensionClass");
    again->WriteToXML(&rewritten);
    EXPECT_EQ(tq_test::WriteXML(rewritten), text);
    EXPECT_NE(text.find("Type=\"MeterWithClip\""), std::string::npos);
    EXPECT_NE(text.find("<Multiplier>0.500000</Multiplier>"), std::string::npos);

    // Default settings must survive the round trip too. All three kinds write the type Meter, so
    // the text does not tell which class to build, and the loop counter has to choose the same
    // class for reading back.
    for (int kind = 0; kind < 3; ++kind)
    {
        std::unique_ptr<ZCParamExtensionMeter> m;
        if (kind == 0)
            m = Make<ZCParamExtensionMeter>();
        else if (kind == 1)
            m = Make<ZCParamExtensionAttenuationMeter>();
        else
            m = Make<ZCParamExtensionBoostAttenMeter>();
        zxZefraV9_7::XML::CXMLElement out("ExtensionClass");
        m->WriteToXML(&out);
        const std::string first = tq_test::WriteXML(out);
        EXPECT_NE(first.find("Type=\"Meter\""), std::string::npos) << kind;
        std::unique_ptr<ZCParamExtensionMeter> back;
        if (kind == 0)
            back = Make<ZCParamExtensionMeter>(first.c_str());
        else if (kind == 1)
            back = Make<ZCParamExtensionAttenuationMeter>(first.c_str());
        else
            back = Make<ZCParamExtensionBoostAttenMeter>(first.c_str());
        zxZefraV9_7::XML::CXMLElement out2("ExtensionClass");
        back->WriteToXML(&out2);
        EXPECT_EQ(tq_test::WriteXML(out2), first) << kind;
    }
}

TEST_F(Extensions, CopiesKeepFieldsAndShareData)
{
    auto meter = Make<ZCParamExtensionMeterWithClip>(
        "<E><Range><Min>-3</Min></Range><Clip><ClipLevel>0.5</ClipLevel></Clip></E>");
    // 0.7 is over the clip level of 0.5 and sets the latch, so the copy can show that it takes
    // over running state as well as settings.
    meter->SetValue(0.7);
    // CreateCopy hands over a raw pointer that the caller has to own.
    std::unique_ptr<ZCParamExtension> copy(meter->CreateCopy());
    auto* clip = dynamic_cast<ZCParamExtensionMeterWithClip*>(copy.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->GetClip());
    EXPECT_EQ(clip->GetClipLevel(), 0.5);
    EXPECT_EQ(clip->GetRangeMin(), -3);

    ZCParamExtensionMenu menu(m_Container, nullptr);
    // The test keeps ownership of the data; the menu only points to it. Copying the menu copies
    // that pointer, so both menus work on one data object.
    std::unique_ptr<ZCParamExtension::Data> data(menu.CreateData());
    menu.SetDataPtr(data.get());
    std::unique_ptr<ZCParamExtension> menuCopy(menu.CreateCopy());
    EXPECT_EQ(menuCopy->GetDataPtr(), data.get());
    EXPECT_EQ(menu.GetCurrentState(), -1);
    EXPECT_EQ(menu.GetZCMenuRef(), 0);
    bool check = false;
    ZSMenuItemInfo item;
    menu.PreActivate(item, check);
    EXPECT_TRUE(check);

    // Data of another kind is left alone.
    ZCParamExtensionDynamicMarkers markers(m_Container, nullptr);
    std::unique_ptr<ZCParamExtension::Data> markerData(markers.CreateData());
    // CopyContent copies into its argument. The source gets a state other than -1, and the marker
    // data must still hold its own -1 afterwards.
    static_cast<ZCParamExtensionMenu::Data*>(data.get())->currentState = 4;
    data->CopyContent(markerData.get());
    EXPECT_EQ(static_cast<ZCParamExtensionDynamicMarkers::Data*>(markerData.get())->masterVertex, -1);

    ZCParamExtensionMatrix matrix(m_Container, nullptr);
    matrix.m_Values = {1, 2};
    std::unique_ptr<ZCParamExtension> matrixCopy(matrix.CreateCopy());
    EXPECT_EQ(static_cast<ZCParamExtensionMatrix*>(matrixCopy.get())->m_Values, matrix.m_Values);
    zxZefraV9_7::XML::CXMLElement out("ExtensionClass");
    matrix.WriteToXML(&out);
    // The matrix values are copied with the object but not written to XML; only the type is.
    EXPECT_EQ(tq_test::WriteXML(out), "<ExtensionClass Type=\"Matrix\"/>");
}

TEST_F(Extensions, TheTextureRegistryIsHandedOnAndCopied)
{
    // The address is only passed on and compared, so no real object has to stand behind it.
    auto* master = reinterpret_cast<zxOGL::Draw::ZCNonSharedTexturesMaster*>(0x1000);
    ZCParamExtensionMenu menu(m_Container, master);
    EXPECT_TRUE(menu.IsNonSharedTextures());
    EXPECT_EQ(menu.TexturesMaster(), master);
    std::unique_ptr<ZCParamExtension> copy(menu.CreateCopy());
    EXPECT_EQ(copy->TexturesMaster(), master);
    EXPECT_EQ(&copy->ResourceContainer(), &m_Container);
    // The copy has its own pointer: clearing it turns non-shared textures off there and leaves the
    // original as it was.
    copy->SetTexturesMaster(nullptr);
    EXPECT_FALSE(copy->IsNonSharedTextures());
    EXPECT_EQ(menu.TexturesMaster(), master);
}

// Counts refresh requests, so the test can check that creating three vertices asks for three.
class CountingRefresh : public ZCParamRefreshTargetInterface
{
public:
    void SetRefresh() override { ++count; }
    int count = 0;
};

TEST_F(Extensions, DynamicMarkers)
{
    auto element = tq_test::ParseXML("<E Type=\"DynamicMarkers\"><TemplateControl Name=\"Handle\"/></E>");
    ZCParamExtensionDynamicMarkers markers(m_Container, nullptr);
    markers.ReadFromXML(element.get());
    EXPECT_EQ(markers.GetTemplateControlName(), "Handle");
    // Without data nothing happens.
    markers.CreateVertex({1, 1});
    EXPECT_EQ(markers.size(), 0u);

    std::unique_ptr<ZCParamExtension::Data> data(markers.CreateData());
    markers.SetDataPtr(data.get());
    CountingRefresh refresh;
    markers.SetRefcon(&refresh);
    // Created out of order on purpose. Vertices are kept sorted by h, so index 0 ends up as the
    // one at 100.
    markers.CreateVertex({300, 30});
    markers.CreateVertex({100, 10});
    markers.CreateVertex({200, 20});
    EXPECT_EQ(refresh.count, 3);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.GetEnvelopePoint(0), ZCPoint2D<double>(100, 10));

    // A vertex cannot pass its neighbour, which keeps the order and so the indices stable. Moved
    // to 350, the middle one stops 1e-10 short of the next at 300, and its v is cut from 2000 to
    // 1000.
    markers.UpdateVertex(1, {350, 2000});
    EXPECT_EQ(markers.GetEnvelopePoint(1), ZCPoint2D<double>(300 - 1e-10, 1000));
    // The last vertex has no right neighbour, so the upper limit of 1000 applies; v stops at 0.
    markers.UpdateVertex(2, {2000, -5});
    EXPECT_EQ(markers.GetEnvelopePoint(2), ZCPoint2D<double>(1000, 0));
    markers.UpdateVertex(0, {-50, 5});
    EXPECT_EQ(markers.GetEnvelopePoint(0).h, 0);
    // The first flag freezes h and the second v: the update to (50, 7) changes only v.
    markers.LockVertex(0, true, false);
    markers.UpdateVertex(0, {50, 7});
    EXPECT_EQ(markers.GetEnvelopePoint(0), ZCPoint2D<double>(0, 7));
    markers.UpdateVertex(9, {50, 7}); // out of range: nothing

    // A point is found only by an exact match, and a miss returns size(), here 3.
    EXPECT_EQ(markers.find({1000, 0}), 2u);
    EXPECT_EQ(markers.find({1, 2}), 3u);

    // A vertex marked as not deletable makes DisposeVertex do nothing, without an error.
    markers.SetDeletable(1, false);
    markers.DisposeVertex(1);
    EXPECT_EQ(markers.size(), 3u);
    markers.DisposeVertex(2);
    EXPECT_EQ(markers.size(), 2u);

    markers.SetMasterVertex(1);
    EXPECT_EQ(markers.GetMasterVertex(), 1);
    // Taken before clear, which drops both the vertices and the master index.
    std::unique_ptr<ZCParamExtension::Data> copy(data->CreateCopy());
    markers.clear();
    EXPECT_EQ(markers.size(), 0u);
    EXPECT_EQ(markers.GetMasterVertex(), -1);
    // Writes back into the data object that the markers still point to, so they see the restored
    // vertices without another SetDataPtr.
    copy->CopyContent(data.get());
    EXPECT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers.GetMasterVertex(), 1);

    zxZefraV9_7::XML::CXMLElement out("ExtensionClass");
    markers.WriteToXML(&out);
    // Only the template control name is written; vertices and master index stay in the data.
    EXPECT_EQ(tq_test::WriteXML(out),
              "<ExtensionClass Type=\"DynamicMarkers\"><TemplateControl Name=\"Handle\"/></ExtensionClass>");
}

} // namespace
