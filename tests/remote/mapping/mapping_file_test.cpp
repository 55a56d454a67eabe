// Both mapping readers (MIDI and keyboard) over the fixture files: the problem codes each records,
// and what their tables hold afterwards.
#include <gtest/gtest.h>

#include <string.h>

#include "tests/remote/TQMappingReaders.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

using tq_test::Codes;
using tq_test::RemoteSettings;

namespace
{

// Runs fixture files through the MIDI and the keyboard reader together and compares what the two
// report. Apply reads one file with both readers and leaves a result, a problem record and a
// filled table for each; the tests look at all three, because a rejected command can leave other
// entries in place. The numbers expected in the problem records are written out as literals, which
// pins them for callers.
std::string Fixture(const char* name)
{
    return std::string(TQ_REMOTE_FIXTURES) + "/" + name;
}

typedef tq_test::TQMappingReaders MappingFile;

} // namespace

TEST_F(MappingFile, FileLevelProblemsInBothRecords)
{
    // A file that is missing gives 20, one with the wrong root or broken XML gives 21, and a wrong
    // version gives 22. Such a problem concerns the whole file, so both readers must record it.
    const struct
    {
        const char* file;
        int code; // 0: accepted
    } cases[] = {
        {"skeleton.tqrc", 0},    {"other_version.tqrc", 22}, {"missing.tqrc", 20},
        {"other_root.tqrc", 21}, {"not_xml.tqrc", 21},       {"truncated.tqrc", 21},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        Apply(Fixture(c.file));
        // An accepted file expects an empty list, so a stray problem fails the test as well.
        const std::vector<int> expected = c.code == 0 ? std::vector<int>{} : std::vector<int>{c.code};
        EXPECT_EQ(expected, Codes(midiProblems));
        EXPECT_EQ(expected, Codes(keyProblems));
        EXPECT_EQ(c.code == 0 ? 0 : -1, midiResult);
        EXPECT_EQ(c.code == 0 ? 0 : -1, keyResult);
        // Zero holds for the accepted skeleton too, as it maps nothing.
        EXPECT_EQ(0u, midi->ShortMessageEntries() + midi->SysExEntries() + midi->RPNEntries());
        EXPECT_EQ(0u, keyboard->Entries());
    }
}

TEST_F(MappingFile, RejectedMIDICommands)
{
    // Each file holds one fault, so exactly one code is expected and a second problem caused by
    // the first would fail the comparison.
    const struct
    {
        const char* file;
        int code;
    } cases[] = {
        {"param_200.tqrc", 23},          {"param_20000.tqrc", 26},         {"param_minus3.tqrc", 26},
        {"channel_16.tqrc", 24},         {"channel_minus1.tqrc", 24},      {"continuous_9.tqrc", 23},
        {"input_gain_rack_65.tqrc", 23}, {"sysex_above_highest.tqrc", 26},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        Apply(Fixture(c.file));
        EXPECT_EQ(std::vector<int>{c.code}, Codes(midiProblems));
        EXPECT_EQ(-1, midiResult);
        EXPECT_EQ(0u, midi->ShortMessageEntries() + midi->SysExEntries());
        // The keyboard reader sees no "KEYBOARD" part in these: nothing to say.
        EXPECT_EQ(0, keyProblems.count);
        EXPECT_EQ(0, keyResult);
    }
}

TEST_F(MappingFile, SysExNumberIsSixtyFourBits)
{
    // The counterpart of sysex_above_highest.tqrc, which is rejected with 26: the highest number
    // itself must still be entered.
    Apply(Fixture("sysex_highest.tqrc"));
    EXPECT_EQ(0, midiResult);
    EXPECT_EQ(1u, midi->SysExEntries());
}

TEST_F(MappingFile, ProgramChangeOnTheRecallChannelCollides)
{
    // The second argument sets the recall channel, for which 128 entries are generated, one for
    // each program number. The file's own command then lands on a program that is already taken:
    // it is reported under its name, with the generated entry as second name.
    Apply(Fixture("program_on_recall_channel.tqrc"), 3);
    ASSERT_EQ(1, midiProblems.count);
    EXPECT_EQ(28, midiProblems.entries[0].code);
    EXPECT_STREQ("Store Snapshot", midiProblems.entries[0].name);
    EXPECT_STREQ("Recall Snapshot 5", midiProblems.entries[0].secondName);
    EXPECT_EQ(128u, midi->ShortMessageEntries()); // the generated entries stay
}

TEST_F(MappingFile, KeyboardProblems)
{
    Apply(Fixture("rack_name_on_keyboard.tqrc"));
    EXPECT_EQ(std::vector<int>{23}, Codes(keyProblems));
    EXPECT_EQ(-1, keyResult);

    // The later command for the same key is the one reported, as name; the earlier one appears as
    // secondName and keeps the key.
    Apply(Fixture("duplicate_key.tqrc"));
    ASSERT_EQ(1, keyProblems.count);
    EXPECT_EQ(28, keyProblems.entries[0].code);
    EXPECT_STREQ("Next Rack Navigation", keyProblems.entries[0].name);
    EXPECT_STREQ("Store Snapshot", keyProblems.entries[0].secondName);
    ASSERT_EQ(1u, keyboard->Entries());
    ZCTQ_KEYEVENT key = {70, true, false, {false, false, false, false}};
    ZCTQ_REMOTECONTROL_COMMAND command;
    ASSERT_EQ(0, keyboard->ParseKeyboardEventIntoCommand(key, command));
    EXPECT_EQ(TQRC_STORE_SNAPSHOT, command.commandCode); // the first stays
}

TEST_F(MappingFile, CommandCountIsNotUsedAndBothPartsAreEntered)
{
    // Two commands are entered whatever count the file states, because the commands themselves are
    // read.
    Apply(Fixture("wrong_number_of_commands.tqrc"));
    EXPECT_EQ(0, midiResult);
    EXPECT_EQ(2u, midi->ShortMessageEntries());

    Apply(Fixture("both_parts.tqrc"));
    EXPECT_EQ(0, midiResult);
    EXPECT_EQ(0, keyResult);
    EXPECT_EQ(1u, midi->ShortMessageEntries());
    EXPECT_EQ(1u, keyboard->Entries());
}

TEST_F(MappingFile, SeventyBadCommandsFillSixtyFourEntries)
{
    // The record has room for 64 problems. Those after that are dropped without replacing earlier
    // ones, so the last slot holds the 64th bad command and not the 70th.
    Apply(Fixture("seventy_bad.tqrc"));
    EXPECT_EQ(64, midiProblems.count);
    EXPECT_EQ(-1, midiResult);
    for (const ZCTQ_RC_FAILED_PARAM& e : midiProblems.entries)
        EXPECT_EQ(23, e.code);
    EXPECT_STREQ("Bad Command 64", midiProblems.entries[63].name);
}

TEST_F(MappingFile, TablesAreClearedAtEveryRead)
{
    Apply(Fixture("wrong_number_of_commands.tqrc"));
    ASSERT_EQ(2u, midi->ShortMessageEntries());
    // This file is refused for its version, so the zero below shows that the old entries go even
    // when nothing new can be read.
    Apply(Fixture("other_version.tqrc"));
    EXPECT_EQ(0u, midi->ShortMessageEntries());
    // A long command name is cut to 63 characters in the template and in the problem record.
    tq_test::TQTempFolder folder("tq_rc_names");
    // One character over the limit, the shortest name that is cut. It matches no command, which
    // brings it into the problem record under code 23.
    const std::string name(64, 'Q');
    ASSERT_TRUE(tq_test::WriteFile(
        folder / "long.tqrc", "<TrelliqRemoteControl><FileVersion>1.0.0.0</FileVersion><Commands><Command>"
                              "<Name>" +
                                  name +
                                  "</Name><KEYBOARD><KeyCode>40</KeyCode></KEYBOARD>"
                                  "</Command></Commands></TrelliqRemoteControl>"));
    Apply(folder / "long.tqrc");
    ASSERT_EQ(1, keyProblems.count);
    EXPECT_EQ(23, keyProblems.entries[0].code);
    EXPECT_EQ(std::string(63, 'Q'), keyProblems.entries[0].name);
}

TEST_F(MappingFile, EmptyPathReadsNothing)
{
    // An empty path is no error, unlike a path to a missing file, which gives -1 and code 20.
    Apply("");
    EXPECT_EQ(0, midiResult);
    EXPECT_EQ(0, keyResult);
    EXPECT_EQ(0, midiProblems.count + keyProblems.count);
}
