// The rack-preset rewrites of the slot events, undo and the clipboard, and the numbered names of
// copied racks.
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using zxZefraV9_7::Utils::ZCStMemObj;
using zxZefraV9_7::XML::CXMLElement;
using zxZefraV9_7::XML::CXMLTreeBuilder;

// The plug-in and the marks are independent: a slot can carry both marks without any slot_data, so
// a marked slot is not necessarily an occupied one. The hot number is index + 1, so slot 0 gets 1.
std::string Slot(int index, bool occupied, bool marks)
{
    std::string text = "<slot index=\"" + std::to_string(index) + "\">";
    if (occupied)
        text += "<slot_data><plugin_name>P" + std::to_string(index) + "</plugin_name></slot_data>";
    if (marks)
        text += "<slot_recall_safe>true</slot_recall_safe><slot_hot_plugin>" + std::to_string(index + 1) +
                "</slot_hot_plugin>";
    return text + "</slot>";
}

// A chain preset with plug-ins in slots 0 to occupiedA - 1 of setup A and 0 to occupiedB - 1 of B.
std::string Preset(int occupiedA, int occupiedB, bool marks, const std::string& rackState = "")
{
    std::string text = "<PresetChunkXMLTree><PresetHeader><PluginName>Chainer</PluginName></PresetHeader>";
    for (int setup = 0; setup < 2; ++setup)
    {
        text += std::string("<PresetData Setup=\"") + (setup == 0 ? "SETUP_A" : "SETUP_B") +
                "\"><PluginSpecificXMLData>" + rackState;
        // Each setup gets eight slot elements, empty ones included. Marks go only into slots 0 to
        // 2 of setup A, whatever is occupied, which makes 3 * 2 = 6 marks per preset.
        for (int i = 0; i < 8; ++i)
            text += Slot(i, i < (setup == 0 ? occupiedA : occupiedB), marks && setup == 0 && i < 3);
        text += "</PluginSpecificXMLData></PresetData>";
    }
    return text + "</PresetChunkXMLTree>";
}

// Parses the memory and writes the tree out again, so two presets passed through here compare by
// content and not by how their text was laid out.
std::string Written(const ZCStMemObj& memory)
{
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    EXPECT_EQ(builder.BuildFromSingleBuffer(memory.GetPtr(), memory.GetPtrSize()), 0);
    std::string text;
    builder.WriteToString(text);
    return text;
}

// The size excludes the string's terminating null, so an empty text gives a size of 0.
ZCStMemObj Memory(const std::string& text)
{
    return ZCStMemObj(text.data(), text.size());
}

// Counts descendants at any depth by recursion; the root's own name is not compared.
size_t Count(const CXMLElement& root, const std::string& name)
{
    size_t n = 0;
    for (const CXMLElement* e : root.GetSubElements())
        n += (name == e->GetName().c_str() ? 1 : 0) + Count(*e, name);
    return n;
}

// Covers both overloads, the one on raw memory and the one on a parsed tree.
TEST(SlotPresets, RemovingSlotMarksTakesTheSixMarksAndNothingElse)
{
    ZCStMemObj marked = Memory(Preset(3, 2, true));
    ASSERT_EQ(ZCTrelliqCore::RemoveRackSlotAttributes(marked), 0);
    EXPECT_EQ(Written(marked), Written(Memory(Preset(3, 2, false))));

    CXMLElement root;
    CXMLTreeBuilder builder(root);
    const std::string text = Preset(3, 2, true);
    ASSERT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), 0);
    EXPECT_EQ(Count(root, "slot_recall_safe") + Count(root, "slot_hot_plugin"), 6u);
    EXPECT_EQ(ZCTrelliqCore::RemoveRackSlotAttributes(root), 0);
    EXPECT_EQ(Count(root, "slot_recall_safe") + Count(root, "slot_hot_plugin"), 0u);
    // The slots themselves must survive: 2 setups * 8 slots = 16, with 3 + 2 = 5 plug-ins.
    EXPECT_EQ(Count(root, "slot"), 16u);
    EXPECT_EQ(Count(root, "slot_data"), 5u);
}

// The inputs are an unclosed tree, plain text and nothing at all. Only the bytes are compared; the
// return value is not checked.
TEST(SlotPresets, APresetThatDoesNotParseIsLeftAsItIs)
{
    for (const std::string& text :
         {std::string("<PresetChunkXMLTree><slot>"), std::string("not xml"), std::string()})
    {
        ZCStMemObj memory = Memory(text);
        ZCTrelliqCore::RemoveRackSlotAttributes(memory);
        // Constructing a std::string from a null pointer is invalid, so a null buffer is read as
        // "".
        EXPECT_EQ(std::string(memory.GetPtr() ? memory.GetPtr() : "", memory.GetPtrSize()), text);
    }
}

TEST(SlotPresets, TheLastPlugInIsCountedInSetupA)
{
    // Setup B holds more plug-ins in the first two rows and must not count. In {0, 4, 0} slots 0
    // to 2 of setup A still carry marks, so marks alone do not make a plug-in.
    struct Row
    {
        int a, b, expected;
    } rows[] = {{3, 5, 3}, {0, 4, 0}, {8, 0, 8}};
    for (const Row& row : rows)
    {
        CXMLElement root;
        CXMLTreeBuilder builder(root);
        const std::string text = Preset(row.a, row.b, true);
        ASSERT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), 0);
        EXPECT_EQ(ZCTrelliqCore::GetLastPlugInRack(root), row.expected) << row.a << " " << row.b;
    }
    // A tree without any setup or slot gives 0.
    CXMLElement empty("PresetChunkXMLTree");
    EXPECT_EQ(ZCTrelliqCore::GetLastPlugInRack(empty), 0);
}

// The empty string passes because it has no character that is not a digit; null is refused.
TEST(SlotPresets, DigitsOnlyAreValidForDuplicate)
{
    EXPECT_TRUE(ZCTrelliqCore::IsStringValidForDuplicate(""));
    EXPECT_TRUE(ZCTrelliqCore::IsStringValidForDuplicate("0123"));
    EXPECT_FALSE(ZCTrelliqCore::IsStringValidForDuplicate(" 1"));
    EXPECT_FALSE(ZCTrelliqCore::IsStringValidForDuplicate("1a"));
    EXPECT_FALSE(ZCTrelliqCore::IsStringValidForDuplicate(nullptr));
}

// Numbering continues from the highest number found for the same base name, not from the first
// free one: with "Vocals copy2" present the next is copy3, although copy1 is unused. "Kick" and
// "Kick copy1" share the base "Kick", so after copy2 they become copy3 and copy4. A suffix
// followed by something other than digits is part of the name, as in "Vocals copy A", and
// "Bass.dupx9" does not raise the number.
TEST(SlotPresets, CopiedRacksGetNumberedNames)
{
    typedef std::vector<std::string> Names;
    const std::string sixty(60, 'x');
    struct Row
    {
        Names copied;
        Names existing;
        const char* suffix;
        Names expected;
    } rows[] = {
        {{"Kick", "Kick copy1"}, {"Kick", "Kick copy1", "Kick copy2"}, " copy", {"Kick copy3", "Kick copy4"}},
        {{"Vocals"}, {"Vocals"}, " copy", {"Vocals copy1"}},
        {{"Vocals"}, {"Vocals", "Vocals copy2"}, " copy", {"Vocals copy3"}},
        {{"Vocals copy1"}, {"Vocals copy1"}, " copy", {"Vocals copy2"}},
        {{"Vocals copy A"}, {"Vocals copy A"}, " copy", {"Vocals copy A copy1"}},
        {{"Vocals copy"}, {"Vocals copy"}, " copy", {"Vocals copy1"}},
        {{"Bass"}, {"Bass", "Bass.dup7", "Bass.dupx9"}, ".dup", {"Bass.dup8"}},
        {{sixty}, {sixty}, " copy", {sixty}},
        {{"Kick", "Kick"}, {"Kick"}, " copy", {"Kick copy1", "Kick copy2"}},
        // A huge number saturates rather than wrapping.
        {{"Pad"}, {"Pad copy99999999999999999999"}, " copy", {"Pad copy1000000000000"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZCTrelliqCore::NumberedNames(row.copied, row.existing, row.suffix), row.expected)
            << row.copied[0];
    // 58 characters and the suffix: kept to 63.
    const Names cut = ZCTrelliqCore::NumberedNames({std::string(58, 'y')}, {}, " copy");
    // 58 + 5 characters of suffix fill the 63 exactly, so no room is left for the digit.
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], std::string(58, 'y') + " copy");
}

} // namespace
