// Display functions, their table proxies, time code and drop-frame numbering, random numbers.
#include "framework/model/display/DisplayFunctionProxy.h"
#include "framework/model/params/DisplayRealWorldString.h"
#include "framework/model/display/ZURandom.h"
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/display/ZUTimeCode.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/params/sCONTROL_PARAM.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// One row of a display test: the value goes in and the text must come out. The name selects the
// function in the table; tests that already hold their function leave it empty.
struct DisplayCase
{
    const char* name;
    double value;
    const char* expected;
};

TEST(DisplayFunctions, TextsByName)
{
    ZTDisplayFunctionsMap table;
    AddFrameworkDisplayFunctions(table);
    // The count covers every function the framework adds, so a new one has to be counted here too.
    ASSERT_EQ(table.size(), 16u);
    const DisplayCase cases[] = {
        {"DisplayFloat0", 2.5, "2"}, // "%.*f" rounds half to even
        {"DisplayFloat1", -3.26, "-3.3"},
        {"DisplayFloat2", 1.005, "1.00"},
        {"DisplayFloat3", 3.14159, "3.142"},
        {"DisplayFloat4", 0.00005, "0.0001"},
        {"DisplayVuHold", -99.9, "-Inf"},
        {"DisplayVuHold", -120, "-Inf"},
        {"DisplayVuHold", -99.8, "-99.8"},
        {"DisplayOnOff", 0.5, "On"},
        {"DisplayOnOff", 0, "Off"},
        {"DisplayOnOff", -1, "Off"},
        {"DisplayInOut", 0, "Out"},
        {"DisplayInOut", 0.1, "In"},
        {"DisplayGainWithDB", -3.26, "-3.3 dB"},
        {"DisplayInOutDefaultOut", 0.5, "Out"},
        {"DisplayInOutDefaultOut", 1, "In"},
        {"DisplayInOutDefaultOut", -1.5, "In"},
        {"DisplayInOutDefaultIn", 0.5, "In"},
        {"DisplayInOutDefaultIn", 2, "Out"},
        {"DisplayRatioFloat2", 4, "4.00:1"},
        {"DisplayPhaseDefaultPlus", 1.9, "-"},
        {"DisplayPhaseDefaultPlus", 2, "+"},
        {"DisplayPhaseDefaultPlus", 0.9, "+"},
        {"DisplayNothing", 12, ""},
        {"DisplayTheSame", 12, "kept"},
        {"DisplayFloat1", 1e300, ""}, // 31 characters of it: checked below
    };
    for (const DisplayCase& c : cases)
    {
        // Starts with a known text so that a function that clears it (DisplayNothing) can be told
        // from one that leaves it alone (DisplayTheSame).
        ZCFixedString<127> text("kept");
        auto found = table.find(ZCFixedString<127>(c.name));
        ASSERT_NE(found, table.end()) << c.name;
        // These functions need no parameter record, so null is enough. The one that does need a
        // record has its own test below.
        ZTDisplayFunction f = found->second.CreateDisplayFunction(nullptr);
        f(0, c.value, text);
        // The value comes from the same literal, so the exact comparison is reliable. The expected
        // text of that row is not used.
        if (c.value == 1e300)
            EXPECT_EQ(text.length(), 31u); // the 32-character buffer cuts it
        else
            EXPECT_EQ(std::string(text.c_str()), c.expected) << c.name << " " << c.value;
    }
}

TEST(DisplayFunctions, TextIsCutAtItsCapacity)
{
    ZCFixedString<3> text;
    // The full text would be "-12.2 dB"; the capacity of 3 keeps the first three characters, and
    // nothing is written beyond them.
    DisplayGainWithDB(0, -12.25, text);
    EXPECT_EQ(std::string(text.c_str()), "-12");
}

TEST(DisplayFunctions, RealWorldStringFromTheRecordsStrings)
{
    sCONTROL_PARAM record;
    record.displayStrings = {"Low", "Mid", "High"};
    ZTDisplayFunctionsMap table;
    AddFrameworkDisplayFunctions(table);
    const DisplayFunctionProxy& proxy = table[ZCFixedString<127>("DisplayRealWorldString")];
    EXPECT_TRUE(proxy.IsFactory());
    ZTDisplayFunction f = proxy.CreateDisplayFunction(&record);
    // The value is cut to an index: 2.7 gives 2, "High". An index past the last string gives an
    // empty text, and so does -0.5, which plain truncation would have turned into index 0.
    const DisplayCase cases[] = {
        {"", 2.7, "High"}, {"", 0, "Low"}, {"", 3, ""}, {"", -1, ""}, {"", -0.5, ""}};
    for (const DisplayCase& c : cases)
    {
        ZCFixedString<127> text("x");
        f(0, c.value, text);
        EXPECT_EQ(std::string(text.c_str()), c.expected) << c.value;
    }
    ZCFixedString<127> text("x");
    // Without a record there are no strings to choose from, and the text is cleared.
    DisplayRealWorldString(nullptr)(0, 0, text);
    EXPECT_TRUE(text.empty());
}

TEST(DisplayFunctions, CopiedRecordsShowTheirOwnStrings)
{
    ZTDisplayFunctionsMap table;
    AddFrameworkDisplayFunctions(table);
    auto original = std::make_unique<sCONTROL_PARAM>();
    original->displayStrings = {"A", "B"};
    original->SetDisplayFunc(
        table[ZCFixedString<127>("DisplayRealWorldString")].CreateDisplayFunction(original.get()));
    // The display function was created for the original record. The copy has to bind its own
    // function to its own strings, because the original is destroyed before the call.
    sCONTROL_PARAM copy(*original);
    original.reset();
    ZCFixedString<127> text;
    copy.displayFunc(0, 1, text);
    EXPECT_EQ(text, "B");
}

TEST(DisplayFunctions, FactoryProxyWithoutFactoryThrows)
{
    // An empty factory is accepted here; the error appears when the proxy first has to call it.
    DisplayFunctionProxy proxy = DisplayFunctionProxy::FromFactory(ZTDisplayFunctionFactory());
    EXPECT_THROW(proxy.CreateDisplayFunction(nullptr), std::bad_function_call);
}

TEST(TimeCode, FrameRates)
{
    EXPECT_EQ(ZUFrameRateToFloat(kZefraFrameRate_24), 24.0f);
    EXPECT_EQ(ZUFrameRateToFloat(kZefraFrameRate_25), 25.0f);
    // This is 30000/1001 rounded to float, not the float nearest to 29.97, which would be
    // 29.9699993.
    EXPECT_EQ(static_cast<double>(ZUFrameRateToFloat(kZefraFrameRate_2997)), 29.970029830932617);
    EXPECT_EQ(ZUFrameRateToFloat(kZefraFrameRate_2997Drop), ZUFrameRateToFloat(kZefraFrameRate_2997));
    EXPECT_EQ(ZUFrameRateToFloat(kZefraFrameRate_30Drop), 30.0f);
    // A value outside the enumeration gives 0, the rate that the conversions below answer with 0
    // instead of dividing by it.
    EXPECT_EQ(ZUFrameRateToFloat(static_cast<EZefraFrameRate>(9)), 0.0f);
}

TEST(TimeCode, SamplesAndSubFrames)
{
    // A frame has 100 sub-frames: 150 of them are 1.5 frames, which at 30 frames per second is
    // 0.05 s, or 2400 samples at 48000.
    EXPECT_EQ(ZUSubFramesToSamples(150, 30, 48000), 2400);
    EXPECT_EQ(ZUSubFramesToSamples(150, 0, 48000), 0);
    EXPECT_EQ(ZUSubFramesToSamples(-1, 30, 48000), 0);
    EXPECT_EQ(ZUSubFramesToSamples(1, 30, 48000), 16); // 16.0
    // Samples are rounded to the nearest, 14.7 to 15.
    EXPECT_EQ(ZUSubFramesToSamples(1, 30, 44100), 15); // 14.7
    EXPECT_EQ(ZUSamplesToSubFrames(2400, 30, 48000), 150);
    EXPECT_EQ(ZUSamplesToSubFrames(-2400, 30, 48000), 0);
    EXPECT_EQ(ZUSamplesToSubFrames(2400, 30, 0), 0);
    EXPECT_EQ(ZUMilisecToSubFrames(1000, 30), 3000);
    // Here the fraction is dropped instead: 33.3 ms at 30 frames is 99.9 sub-frames and gives 99.
    EXPECT_EQ(ZUMilisecToSubFrames(33.3, 30), 99);
}

TEST(TimeCode, DropFrameNumbering)
{
    const struct
    {
        int shown, real;
    } pairs[] = {{0, 0},         {1799, 1799},   {1802, 1800},    {3602, 3598},
                 {17999, 17981}, {18000, 17982}, {108000, 107892}};
    for (const auto& p : pairs)
    {
        EXPECT_EQ(ZUDropFrames(p.shown), p.real) << p.shown;
        EXPECT_EQ(ZUUnDropFrames(p.real), p.shown) << p.real;
    }
    // The loop below goes from real to shown and back. The other direction would not hold for
    // every number, since the shown numbers 1800 and 1801 do not exist.
    EXPECT_EQ(ZUUnDropFrames(1800), 1802);
    // Every real count maps to a shown number that maps back.
    for (int n = 0; n < 40000; n += 7)
        ASSERT_EQ(ZUDropFrames(ZUUnDropFrames(n)), n) << n;
}

TEST(TimeCode, FramesToText)
{
    const struct
    {
        int frames;
        bool sub;
        EZefraFrameRate rate;
        const char* expected;
    } cases[] = {
        {107892, false, kZefraFrameRate_30Drop, "1:00:00;00"},
        {1800, false, kZefraFrameRate_2997Drop, "0:01:00;02"},
        {90000, false, kZefraFrameRate_25, "1:00:00:00"},
        {27 * 108000, false, kZefraFrameRate_30, "3:00:00:00"},
        {86400 + 24 * 61 + 5, false, kZefraFrameRate_24, "1:01:01:05"},
        {12345, true, kZefraFrameRate_30, "0:00:04:03.45"},
        {29, false, kZefraFrameRate_2997, "0:00:00:29"},
    };
    for (const auto& c : cases)
    {
        ZCFixedString<63> text("TC ");
        // The text is appended, so the prefix already in the string has to survive.
        ZUFramesToSMPTEString(c.frames, c.sub, text, c.rate);
        EXPECT_EQ(std::string(text.c_str()), std::string("TC ") + c.expected) << c.frames;
    }
}

TEST(TimeCode, TextToFrames)
{
    const struct
    {
        const char* text;
        bool sub;
        EZefraFrameRate rate;
        int expected;
    } cases[] = {
        {"01:00:00:00.00", false, kZefraFrameRate_30, 108000},
        {"01:00:00:00.00", true, kZefraFrameRate_30, 10800000},
        {"1:00:00:00", false, kZefraFrameRate_25, 90000},
        {"0:00:01:05", false, kZefraFrameRate_24, 29},
        {"0:01:00;02", false, kZefraFrameRate_30Drop, 1800},
        {"0:01:00;02.50", true, kZefraFrameRate_30Drop, 180050},
        {"00:00:04:03.45", true, kZefraFrameRate_30, 12345},
        {"1", false, kZefraFrameRate_30, 108000}, // missing fields count as 0
        {"", false, kZefraFrameRate_30, 0},
        {"x:y", false, kZefraFrameRate_30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUSMPTEStringToFrames(c.text, c.sub, c.rate), c.expected) << c.text;
    // Null is treated like an empty text.
    EXPECT_EQ(ZUSMPTEStringToFrames(nullptr, false, kZefraFrameRate_30), 0);
}

TEST(TimeCode, TextRoundTrip)
{
    // The highest count stays far below 24 hours at each of these rates. Beyond that the hours
    // would wrap and the text could not give the count back.
    for (EZefraFrameRate rate :
         {kZefraFrameRate_24, kZefraFrameRate_25, kZefraFrameRate_30, kZefraFrameRate_30Drop})
        for (int frames = 0; frames < 200000; frames += 997)
        {
            ZCFixedString<63> text;
            ZUFramesToSMPTEString(frames, false, text, rate);
            ASSERT_EQ(ZUSMPTEStringToFrames(text.c_str(), false, rate), frames) << text.c_str();
        }
}

TEST(RandomNumbers, SeededDrawsRepeat)
{
    // An argument sets the seed, and a call without one continues from the last draw. Both draws
    // are repeated in the same order, because any call in between would shift the sequence.
    const uint32_t first = ZURand(1234);
    const uint32_t second = ZURand();
    EXPECT_EQ(ZURand(1234), first);
    EXPECT_EQ(ZURand(), second);
    EXPECT_EQ(rand_gen_formula(0), 1u);
    // The step is x * 11863283 + 1 in unsigned 32-bit arithmetic: 2 gives 23726566 + 1. For -1 the
    // result wraps around modulo 2^32, which the unsigned expression below reproduces.
    EXPECT_EQ(rand_gen_formula(2), 23726567u);
    EXPECT_EQ(rand_gen_formula(-1), 0u - 11863283u + 1u);
}

} // namespace
