// The engine utilities: control values and 14-bit MIDI data, levels in decibels, hexadecimal text and
// the XML child lookups, on the documented examples and on bad input.
#include "engineshared/utils/CXMLable.h"
#include "engineshared/utils/ZUAudioLevel.h"
#include "engineshared/utils/ZUDebugOutput.h"
#include "engineshared/utils/ZUHexText.h"
#include "engineshared/utils/ZUMidiControlValue.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{

// With 0 steps the value runs from 0 to 1000 and is scaled to 0 to 16383, rounded to nearest: 500
// gives 8191.5, stored as 8192. With more steps the value is a step number: step 2 of 3 gives 2 x
// 16383 / 3 = 10922.
TEST(EngineUtils, ControlValueToMidiData)
{
    struct Row
    {
        int steps, value, data;
    } rows[] = {
        {0, 0, 0},     {0, 1000, 16383}, {0, 500, 8192},
        {3, 2, 10922}, {2, 1, 8192},     {0, 5000, 16383}, // capped
        {4, 9, 16383},                                     // a step past the last one is capped too
        {0, -10, 0},   {-3, 1, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "steps " << r.steps << " value " << r.value);
        int data = -1;
        // Out-of-range input still returns 0; the data is brought into range instead, to 0 or
        // 16383.
        EXPECT_EQ(ConvertControlValueToMidiData(r.steps, r.value, data), 0);
        EXPECT_EQ(data, r.data);
    }
}

// Not the plain inverse of the conversion above: the result is on the 0 to 1000 scale even for
// stepped controls. The rows fit a step number divided by steps - 1, so for 3 steps 10922 is step
// 2 and gives 2 / 2 x 1000 = 1000, while 5461 is step 1 and gives 500.
TEST(EngineUtils, MidiDataToControlValue)
{
    struct Row
    {
        int steps, data;
        double value;
    } rows[] = {
        {0, 0, 0.0},        {0, 16383, 1000.0}, {0, 8192, 500.0}, {2, 8192, 1000.0},
        {3, 10922, 1000.0}, {3, 5461, 500.0},   {1, 16383, 0.0}, // one step: no division by zero
        {0, 16382, 999.0},                                       // integer division rounds toward zero
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "steps " << r.steps << " data " << r.data);
        double value = -1.0;
        EXPECT_EQ(ConvertMidiDataToControlValue(r.steps, r.data, value), 0);
        // Exact comparison works because each expected value is a whole number.
        EXPECT_EQ(value, r.value);
    }
}

// The rows follow 20 x log10 of the absolute level, so 0.5 and -0.5 both give about -6.02.
// Silence, whose logarithm has no finite value, gives the floor of -30.
TEST(EngineUtils, LevelInDecibels)
{
    EXPECT_EQ(GetDbValueFromAudioLevel(0.0), -30.0);
    EXPECT_EQ(GetDbValueFromAudioLevel(-1.0), 0.0);
    EXPECT_NEAR(GetDbValueFromAudioLevel(0.5), -6.0206, 1e-4);
    EXPECT_NEAR(GetDbValueFromAudioLevel(-0.5), -6.0206, 1e-4);
    // NaN compares false with everything, so a simple "below the floor" test would let it through.
    EXPECT_EQ(GetDbValueFromAudioLevel(std::numeric_limits<double>::quiet_NaN()), -30.0);
}

// A newline opens each row of 16 bytes, the first row included, and single spaces stand only
// between the bytes of a row.
TEST(EngineUtils, BytesToHexText)
{
    const uint8_t two[] = {0x0A, 0xFF};
    EXPECT_EQ(VoidBufferToHEXString(two, 2), "\n0a ff");

    // Seventeen bytes is the smallest input that needs a second row.
    uint8_t seventeen[17];
    for (int i = 0; i < 17; ++i)
        seventeen[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(VoidBufferToHEXString(seventeen, 17), "\n00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f\n10");

    EXPECT_EQ(VoidBufferToHEXString(nullptr, 4), "");
    EXPECT_EQ(VoidBufferToHEXString(two, 0), "");
    EXPECT_EQ(VoidBufferToHEXString(two, -1), "");
}

// The length is the buffer's capacity in bytes, and the return value is how many were stored. Each
// word is one hexadecimal number cut to its low byte, so "300" stores 0x00.
TEST(EngineUtils, HexTextToBytes)
{
    struct Row
    {
        const char* text;
        unsigned length;
        unsigned stored;
        uint8_t bytes[4];
    } rows[] = {
        {"1f 2 300", 2, 2, {0x1F, 0x02}},
        {"1f 2 300", 4, 3, {0x1F, 0x02, 0x00}},
        {"\n0a ff", 4, 2, {0x0A, 0xFF}}, // what VoidBufferToHEXString writes reads back
        {"  7\t\n 8  ", 4, 2, {0x07, 0x08}},
        {"123456789abcdef12", 4, 1, {0x12}}, // only the low byte of a long number
        {"01 zz 02", 4, 1, {0x01}},          // stops at a word that is not hexadecimal
        {"01 2g", 4, 1, {0x01}},
        {"", 4, 0, {}},
        {"   ", 4, 0, {}},
        {"01", 0, 0, {}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.text);
        // Larger than any length in the rows, so a write past the capacity lands on filler bytes
        // and is caught by the second loop.
        uint8_t buffer[6];
        std::memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(HEXStringToVoidBuffer(r.text, buffer, r.length), r.stored);
        for (unsigned i = 0; i < r.stored; ++i)
            EXPECT_EQ(buffer[i], r.bytes[i]) << i;
        for (unsigned i = r.stored; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], 0xEE) << "written past the data at " << i;
    }
    uint8_t buffer[2] = {0xEE, 0xEE};
    EXPECT_EQ(HEXStringToVoidBuffer(nullptr, buffer, 2), 0u);
    EXPECT_EQ(HEXStringToVoidBuffer("01", nullptr, 2), 0u);
    EXPECT_EQ(buffer[0], 0xEE);
}

TEST(EngineUtils, XmlChildren)
{
    using namespace zxZefraV9_7;
    using XML::CXMLElement;
    CXMLElement root("Root");
    CXMLElement* gain = new CXMLElement("Gain", "0.5");
    root.push_back(gain);
    // The lookup returns the very child that was added, not a copy.
    EXPECT_EQ(XML::SubElement(&root, "Gain"), gain);
    EXPECT_EQ(XML::SubElementValue(&root, "Gain"), "0.5");
    EXPECT_EQ(XML::SubElement(&root, "Pan"), nullptr);
    // A missing child reads as empty text, so the value alone does not tell it from an empty
    // child.
    EXPECT_EQ(XML::SubElementValue(&root, "Pan"), "");
    EXPECT_EQ(XML::SubElement(nullptr, "Gain"), nullptr);
}

// A reader that overrides one direction keeps the base's empty other one, and is used through the base.
class GainSetting : public CXMLable
{
public:
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override
    {
        value = zxZefraV9_7::XML::SubElementValue(element, "Gain");
    }
    // Differs from both the text read and the empty text of a missing child, so a call that never
    // reached the override would show.
    std::string value = "unset";
};

TEST(EngineUtils, XmlableDispatchesThroughTheBase)
{
    using zxZefraV9_7::XML::CXMLElement;
    CXMLElement root("Setting");
    root.push_back(new CXMLElement("Gain", "-3"));
    GainSetting setting;
    CXMLable& base = setting;
    base.ReadFromXML(&root);
    EXPECT_EQ(setting.value, "-3");
    CXMLElement out("Out");
    base.WriteToXML(&out); // the base writes nothing
    EXPECT_EQ(out.GetSubElement(0), nullptr);
    // The base can be created on its own, and its empty methods accept null.
    CXMLable plain;
    plain.ReadFromXML(nullptr);
    plain.WriteToXML(nullptr);
}

TEST(EngineUtils, DebugOutputCountsWhatItWrites)
{
    testing::internal::CaptureStdout();
    const int written = MyOutputDebugString("rack %d: %s\n", 12, "muted");
    const int none = MyOutputDebugString(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rack 12: muted\n");
    // Counts the characters after formatting, newline included: "rack 12: muted" is 14 and the
    // newline makes 15.
    EXPECT_EQ(written, 15);
    EXPECT_EQ(none, 0);
}

} // namespace
