// The command table against its readers: the editor's slots and the mapping readers' vocabulary name
// every code alike, every named row is in both or says why not, and the API's code constants are rows.
#include <gtest/gtest.h>

#include <ctype.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rceditor/model/ZURCCommandVocabulary.h"
#include "remote/mapping/ZURemoteCommandNames.h"
#include "remote/mapping/ZURemoteCommandTable.h"
#include "tests/support/TQTestFiles.h"

namespace
{

// The mapping file's names of the row with their n (0 for a fixed name).
std::vector<std::pair<std::string, int>> NamesOf(const ZSRemoteCommandRow& row)
{
    // A fixed name counts as number 0, the same number its slot and the name lookup must carry.
    if (row.naming == TQC_NAME_FIXED)
        return {{row.text, 0}};
    std::vector<std::pair<std::string, int>> names;
    // Numbers start at 1 and are put straight after the row's text: a highest number of 3 gives
    // three names, ending in 1, 2 and 3.
    for (int n = 1; n <= HighestRemoteCommandNumber(row.naming); ++n)
        names.push_back({row.text + std::to_string(n), n});
    return names;
}

// The letters of a name, upper case: TQRC_RECALL_NEXT_SNAPSHOT's words are RecallNextSnapshot's.
std::string Letters(const std::string& name)
{
    std::string letters;
    for (char c : name)
        if (c != '_')
            letters += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return letters;
}

} // namespace

TEST(CommandTable, EverySlotNamesItsCommandAsTheMappingReadersDo)
{
    // Numbered names of one row share its code, so only code and number together identify a
    // command.
    std::set<std::pair<uint32_t, int>> slotted;
    for (const ZSCommandSlotDescription& s : kCommandSlots)
    {
        const ZSRemoteCommandRow* row = FindRemoteCommandRow(s.code);
        ASSERT_NE(row, nullptr) << s.commandName;
        EXPECT_EQ(row->editor, TQC_EDITOR_BUTTON) << s.commandName;
        // The insertion fails when two slots stand for the same command and number.
        EXPECT_TRUE(slotted.insert({s.code, s.number}).second) << s.commandName;
        for (bool midi : {true, false})
        {
            // The number starts at -1, which no slot or name has, so a lookup that leaves it unset
            // cannot pass.
            ZSRemoteCommandName found{0, -1, false};
            ASSERT_TRUE(LookUpRemoteCommandName(s.commandName, midi, found)) << s.commandName;
            EXPECT_EQ(found.code, s.code) << s.commandName;
            EXPECT_EQ(found.number, s.number) << s.commandName;
        }
    }
    // Every name of a row with buttons has its slot.
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
    {
        if (row.editor != TQC_EDITOR_BUTTON)
            continue;
        // This is the other direction: the loop above proves that each slot has a row, this one
        // that no name of a button row lacks its slot.
        for (const auto& name : NamesOf(row))
            EXPECT_EQ(slotted.count({row.code, name.second}), 1u) << name.first;
    }
}

TEST(CommandTable, EveryNamedRowIsInBothVocabulariesOrSaysWhyNot)
{
    ZSCommandSlot slots[kCommandSlotCount];
    InitializeCommandName(slots);
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
    {
        // A row without a name is there for its code alone; it must say so in the editor column
        // and have an empty text, and there is nothing to look up.
        if (row.naming == TQC_NAME_NONE)
        {
            EXPECT_EQ(row.editor, TQC_EDITOR_NO_NAME) << row.name;
            EXPECT_STREQ(row.text, "") << row.name;
            continue;
        }
        EXPECT_NE(row.editor, TQC_EDITOR_NO_NAME) << row.name;
        // Rack names belong to the MIDI vocabulary only, so for them the keyboard lookup below has
        // to fail, while other names must be known to both.
        const bool midiOnly = row.naming == TQC_NAME_RACK;
        for (const auto& name : NamesOf(row))
        {
            for (bool midi : {true, false})
            {
                ZSRemoteCommandName found{0, -1, false};
                const bool known = LookUpRemoteCommandName(name.first, midi, found);
                EXPECT_EQ(known, midi || !midiOnly) << name.first << (midi ? " (MIDI)" : " (keyboard)");
                if (known)
                {
                    EXPECT_EQ(found.code, row.code) << name.first;
                    EXPECT_EQ(found.number, name.second) << name.first;
                }
            }
            // 99 would count as found, so a name without a slot passes only when the call itself
            // sets a negative value.
            int slot = 99;
            GetDisplayCommandName(slots, name.first, slot);
            // Comparing two truths checks both ways: a button row must have a slot, and any other
            // row must have none.
            EXPECT_EQ(slot >= 0, row.editor == TQC_EDITOR_BUTTON) << name.first;
            EXPECT_EQ(IsSysExCommand(name.first), row.editor == TQC_EDITOR_SYSEX) << name.first;
        }
        // The number runs no further than the row says.
        if (row.naming != TQC_NAME_FIXED)
        {
            ZSRemoteCommandName found{0, -1, false};
            // For a row that ends at 64 this is the name ending in 65.
            const std::string beyond = row.text + std::to_string(HighestRemoteCommandNumber(row.naming) + 1);
            EXPECT_FALSE(LookUpRemoteCommandName(beyond, true, found)) << beyond;
        }
    }
}

TEST(CommandTable, EveryCodeConstantOfTheApiIsTheRowOfItsWords)
{
    // The header is read as text, so a constant added there is checked without being listed here.
    const std::string header = tq_test::ReadFile(tq_test::SourcePath("engineapi/TQCTypes.h"));
    // The groups catch the name after TQRC_ and the hexadecimal value without its closing u.
    // Definitions written in another form are passed over.
    const std::regex constant(R"(#define TQRC_(\w+) (0x[0-9A-Fa-f]+)u)");
    int constants = 0;
    for (std::sregex_iterator m(header.begin(), header.end(), constant), end; m != end; ++m, ++constants)
    {
        const std::string name = "TQRC_" + (*m)[1].str();
        // With base 16, stoul accepts the leading 0x.
        const ZSRemoteCommandRow* row = FindRemoteCommandRow(std::stoul((*m)[2].str(), nullptr, 16));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(Letters(row->name), Letters((*m)[1].str())) << name;
    }
    // Without this check the test would pass with nothing compared if the pattern no longer
    // matched the header.
    EXPECT_GT(constants, 0) << "no TQRC_ constant found in engineapi/TQCTypes.h";
}
