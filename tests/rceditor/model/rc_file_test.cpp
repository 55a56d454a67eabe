// The mapping file on real files: written and read back, the fixtures' results and problem records,
// and writes that fail leaving the previous file as it was.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "tests/rceditor/TQEditorCommands.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <signal.h>
#include <sys/resource.h>

namespace
{

std::string Fixture(const std::string& name)
{
    return std::string(TQ_RCEDITOR_FIXTURES) + "/" + name;
}

// The names in list order, copied so that they can still be compared after the manager has been
// read into again or saved.
std::vector<std::string> Names(const ZCCommandManager& manager)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < manager.GetCommandCount(); ++i)
        names.push_back(manager.GetCommand(i)->GetName().c_str());
    return names;
}

// Holds the same three values as an entry of the record, but with strings that own their text, so
// that == compares contents and whole vectors can be compared.
struct Entry
{
    int code;
    std::string name;
    std::string secondName;
    bool operator==(const Entry& o) const
    {
        return code == o.code && name == o.name && secondName == o.secondName;
    }
};

// GoogleTest uses this to show an entry when a comparison fails. It has to stand in the namespace
// of Entry to be found.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.code << ", \"" << e.name << "\", \"" << e.secondName << "\"}";
}

// Stops at 64 entries whatever the count says, so a wrong count shows up as a failed comparison
// and not as a read past the array.
std::vector<Entry> Entries(const ZCTQ_RC_FAILED_PARAMS& record)
{
    std::vector<Entry> entries;
    for (int i = 0; i < record.count && i < 64; ++i)
        entries.push_back({record.entries[i].code, record.entries[i].name, record.entries[i].secondName});
    return entries;
}

// Read leaves the two records, the flag and the host version of the latest file in the members. A
// second Read overwrites them, so they have to be checked before it.
class RCFile : public ::testing::Test
{
protected:
    int Read(const std::string& path, ZCCommandManager& manager)
    {
        // The records are filled with 5A bytes instead of zeros. An empty second name in the
        // expected entries then shows that the reader wrote it, and not that the memory happened
        // to be clear.
        memset(&midi, 0x5A, sizeof midi);
        memset(&keys, 0x5A, sizeof keys);
        // The counts need a real value after the fill, or the records would claim a huge number of
        // entries.
        midi.count = keys.count = 0;
        ZCTQRCFile file(path);
        // Starts as true, so every row that expects false shows that the reader turned it off,
        // even when the file is missing.
        flag = true;
        const int result = file.Read(manager, &midi, &keys, flag);
        hostVersion = file.GetTrelliqVersion().utf8_str().data();
        return result;
    }

    tq_test::TQTempFolder folder{"tq_rceditor"};
    ZCTQ_RC_FAILED_PARAMS midi, keys;
    bool flag = false;
    std::string hostVersion;
};

} // namespace

// Gives each of the 46 slots a MIDI and a key event, then writes and reads them. Names, types and
// both events must come back in the same order, with no problem recorded.
TEST_F(RCFile, AllSlotsRoundTrip)
{
    ZCCommandManager written;
    tq_test::FillAllSlots(written);
    const std::string path = folder / "All.tqrc";
    ZCTQRCFile file(path);
    ASSERT_EQ(file.Write(written, true), 0);
    // The owner may read and write the finished file, and everyone else may read it.
    EXPECT_EQ(tq_test::FileMode(path), 0644u);
    // The version of the test programs' folder (see the tests' CMakeLists.txt), cut at its first blank.
    EXPECT_EQ(file.GetTrelliqVersion(), wxString("9.8.7.6"));

    ZCCommandManager read;
    ASSERT_EQ(Read(path, read), 0);
    EXPECT_EQ(midi.count + keys.count, 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(hostVersion, file.GetTrelliqVersion().utf8_str().data());
    ASSERT_EQ(read.GetCommandCount(), 46u);
    for (size_t i = 0; i < 46; ++i)
    {
        const ZCCommand* a = written.GetCommand(i);
        const ZCCommand* b = read.GetCommand(i);
        EXPECT_STREQ(b->GetName().c_str(), a->GetName().c_str());
        EXPECT_EQ(b->GetCommandType(), a->GetCommandType());
        // An assertion, because the next lines dereference both pointers.
        ASSERT_TRUE(b->GetMIDIEvent() && b->GetKeyEvent()) << i;
        EXPECT_EQ(*b->GetMIDIEvent(), *a->GetMIDIEvent()) << i;
        EXPECT_EQ(*b->GetKeyEvent(), *a->GetKeyEvent()) << i;
    }
    // Saves over the existing file with the flag off. The read that follows goes into a manager
    // that already holds the same 46 commands, and it has to replace them without reporting
    // problems.
    ASSERT_EQ(file.Write(read, false), 0);
    ASSERT_EQ(Read(path, read), 0);
    EXPECT_FALSE(flag);
}

TEST_F(RCFile, WholeTextOfASmallFile)
{
    ZCCommandManager manager;
    // The param goes in as 0 and stands in the file as -1, since adding the event to a relative
    // command replaces it. The number 85 is written as 0x55.
    manager.AddCommand("Recall Next Snapshot", ZCMIDIEvent("Control Change", 85, 0, 0, 0));
    // Only a key event is given, so the command is written without a MIDI part. The letter r is
    // code 114.
    manager.AddCommand("Rack On/Off", ZCKeyEvent('r'));
    const std::string path = folder / "Small.tqrc";
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, false), 0);
    EXPECT_EQ(tq_test::ReadFile(path), "<TrelliqRemoteControl>\n"
                                       "    <FileVersion>1.0.0.0</FileVersion>\n"
                                       "    <TrelliqVersion>9.8.7.6</TrelliqVersion>\n"
                                       "    <Enable14BitCC>0</Enable14BitCC>\n"
                                       "    <Commands>\n"
                                       "        <NumberOfCommands>2</NumberOfCommands>\n"
                                       "        <Command>\n"
                                       "            <Name>Recall Next Snapshot</Name>\n"
                                       "            <MIDI>\n"
                                       "                <MessageType>Control Change</MessageType>\n"
                                       "                <Channel>0x00</Channel>\n"
                                       "                <Number>0x55</Number>\n"
                                       "                <Param>-1</Param>\n"
                                       "                <BigNumber>0x00</BigNumber>\n"
                                       "            </MIDI>\n"
                                       "        </Command>\n"
                                       "        <Command>\n"
                                       "            <Name>Rack On/Off</Name>\n"
                                       "            <KEYBOARD>\n"
                                       "                <KeyCode>114</KeyCode>\n"
                                       "            </KEYBOARD>\n"
                                       "        </Command>\n"
                                       "    </Commands>\n"
                                       "</TrelliqRemoteControl>\n");
}

TEST_F(RCFile, ApplicationVersion)
{
    // Makes a bundle that holds nothing but an Info.plist with the given entries, so each case
    // decides alone whether there is a version and how it reads.
    auto bundleWith = [&](const std::string& name, const std::string& entries)
    {
        std::string path = folder / name;
        tq_test::WriteFile(path + "/Contents/Info.plist", "<plist><dict>" + entries + "</dict></plist>");
        return wxString::FromUTF8(path.c_str());
    };
    EXPECT_EQ(ZCTQRCFile::ApplicationVersionOf(
                  bundleWith("V.app", "<key>CFBundleVersion</key><string>3.4.0.12 native build</string>")),
              wxString("3.4.0.12"));
    // A single number is taken as it is and not filled up to four parts.
    EXPECT_EQ(
        ZCTQRCFile::ApplicationVersionOf(bundleWith("W.app", "<key>CFBundleVersion</key><string>7</string>")),
        wxString("7"));
    EXPECT_EQ(ZCTQRCFile::ApplicationVersionOf(bundleWith("N.app", "")), wxString("1.0.0.0"));
    EXPECT_EQ(ZCTQRCFile::ApplicationVersionOf(
                  bundleWith("B.app", "<key>CFBundleVersion</key><string> 2</string>")),
              wxString("1.0.0.0"));
    EXPECT_EQ(ZCTQRCFile::ApplicationVersionOf(wxString::FromUTF8((folder / "Missing.app").c_str())),
              wxString("1.0.0.0"));
    // An empty path gives the default as well, while the path of the running program must never be
    // empty.
    EXPECT_EQ(ZCTQRCFile::ApplicationVersionOf(wxString()), wxString("1.0.0.0"));
    EXPECT_FALSE(ZCTQRCFile::GetApplicationPath().empty());
}

// The results are -1002 for a file that is not there, 21 for content that is not a mapping, 22 for
// a version that is absent or not accepted, 0 for a full read and -1 for a read with problems.
// After -1 the list has still been replaced by the commands that were kept.
TEST_F(RCFile, ReadingTheFixtures)
{
    // The part before the filler has 22 characters, and 41 more make 63, the most a record's name
    // holds.
    const std::string longName = "Recall Hot Snapshot #1" + std::string(41, 'x');
    // 11 and 51 characters make 62, one less than the limit: a character of several bytes stood
    // across the 63rd and was dropped whole.
    const std::string cutName = "Rack On/Off" + std::string(51, 'z'); // its accents cut away whole
    const struct
    {
        const char* file;
        int result;
        std::vector<Entry> midi;
        std::vector<Entry> keys;
        // no_commands.tqrc belongs here too: it is read with result 0 and leaves the list alone.
        std::vector<std::string> list; // empty: the list as it was before
        bool flag;
        const char* hostVersion;
    } cases[] = {
        {"missing.tqrc", -1002, {}, {}, {}, false, ""},
        {"other_root.tqrc", 21, {}, {}, {}, false, ""},
        {"not_xml.tqrc", 21, {}, {}, {}, false, ""},
        {"empty.tqrc", 21, {}, {}, {}, false, ""},
        {"binary.tqrc", 21, {}, {}, {}, false, ""},
        {"cut_in_third.tqrc", 21, {}, {}, {}, false, ""},
        {"version_1001.tqrc", 22, {}, {}, {}, false, ""},
        {"no_version.tqrc", 22, {}, {}, {}, false, ""},
        {"no_host_version.tqrc", 0, {}, {}, {"Rack On/Off", "Bypass On/Off"}, false, ""},
        {"fourteen_bit_2.tqrc", 0, {}, {}, {"Rack On/Off", "Bypass On/Off"}, true, "2.1.0.0"},
        {"fourteen_bit_empty.tqrc", 0, {}, {}, {"Rack On/Off", "Bypass On/Off"}, false, "2.1.0.0"},
        {"no_commands.tqrc", 0, {}, {}, {}, false, "2.1.0.0"},
        {"problems.tqrc",
         -1,
         {{23, "Bogus Command", ""},
          {24, "Rack On/Off", ""},
          {25, "Bypass On/Off", ""},
          {26, "Rack Mute On/Off", ""},
          {27, "Input Gain", ""},
          {28, "Previous Rack Navigation", "Next Rack Navigation"}},
         {{33, "Output Gain", ""}},
         {"Bogus Command", "Next Rack Navigation"},
         false,
         "2.1.0.0"},
        {"name_after_midi.tqrc", -1, {{24, "", ""}}, {}, {"Rack On/Off"}, false, "2.1.0.0"},
        {"conflict_params.tqrc",
         -1,
         {{28, "Bypass On/Off", "Rack On/Off"}},
         {},
         {"Rack On/Off"},
         false,
         "2.1.0.0"},
        {"both_conflict.tqrc",
         -1,
         {{28, "Bypass On/Off", "Rack On/Off"}},
         {{28, "Bypass On/Off", "Rack On/Off"}},
         {"Rack On/Off"},
         false,
         "2.1.0.0"},
        {"name_only.tqrc", 0, {}, {}, {"Rack On/Off", "Bypass On/Off"}, false, "2.1.0.0"},
        {"overflow.tqrc",
         -1,
         {{26, "Discrete Control #1", ""},
          {25, "Discrete Control #2", ""},
          {24, "Discrete Control #3", ""},
          {23, longName, ""},
          {23, cutName, ""}},
         {{33, "Discrete Control #5", ""}},
         {"Discrete Control #4", longName, cutName},
         false,
         "2.1.0.0"},
    };
    for (const auto& c : cases)
    {
        ZCCommandManager manager;
        // A command that no row expects in its list, so an untouched list can be told from a
        // replaced one.
        manager.AddCommand("Open/Close Plug-in GUI", ZCKeyEvent('x'));
        const std::vector<std::string> before = Names(manager);
        // Has to come first, because it fills the records, the flag and the version that the lines
        // below compare.
        EXPECT_EQ(Read(Fixture(c.file), manager), c.result) << c.file;
        EXPECT_EQ(Entries(midi), c.midi) << c.file;
        EXPECT_EQ(Entries(keys), c.keys) << c.file;
        EXPECT_EQ(Names(manager), c.list.empty() ? before : c.list) << c.file;
        EXPECT_EQ(flag, c.flag) << c.file;
        if (c.result >= 0 && c.result != 21 && c.result != 22)
        {
            EXPECT_EQ(hostVersion, c.hostVersion) << c.file;
        }
    }
}

TEST_F(RCFile, WhatTheReadEventsHold)
{
    ZCCommandManager manager;
    // The result is -1, yet the commands that were kept are in the manager and can be looked at.
    ASSERT_EQ(Read(Fixture("overflow.tqrc"), manager), -1);
    // "zz" reads as 0, "12z" as 0x12, an empty text as 0.
    const ZCMIDIEvent* lenient = manager.GetCommand(0)->GetMIDIEvent();
    ASSERT_NE(lenient, nullptr);
    EXPECT_EQ(lenient->GetChannel(), 0);
    // The digits count as hexadecimal even without 0x, and reading stops at the first character
    // that is not one, so the value is 18 and not 12.
    EXPECT_EQ(lenient->GetNumber(), 0x12);
    EXPECT_EQ(lenient->GetBigNumber(), 0);
    // Names cut to fit are still text: the file written from them reads again.
    const std::string path = folder / "Rows.tqrc";
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, false), 0);
    ZCCommandManager again;
    // Still -1, because names outside the vocabulary are reported again on each read. What matters
    // is that the same names come back.
    EXPECT_EQ(Read(path, again), -1);
    EXPECT_EQ(Names(again), Names(manager));

    // A command the editor gives no kind is kept with its events and written back as it was read.
    ASSERT_EQ(Read(Fixture("vocabulary_rows.tqrc"), manager), -1);
    // This read went into the manager that held the previous fixture, and nothing of that list may
    // be left.
    EXPECT_EQ(Names(manager),
              (std::vector<std::string>{"Store Snapshot", "Tab Key Navigation",
                                        "MessageBox Default Button Selection", "Input Gain Rack #1",
                                        "Output Gain Rack #65", "Mute On/Off Rack #128"}));
    // Store Snapshot has no kind, so nothing replaces its param on the way in.
    EXPECT_EQ(manager.GetCommand(0)->GetMIDIEvent()->GetParam(), -1);
    EXPECT_EQ(manager.GetCommand(4)->GetMIDIEvent()->GetNumber(), 0x7F7F7F7F7F7FLL);
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, false), 0);
    EXPECT_EQ(Read(path, again), -1);
    // An assertion, since the loop below uses one index for both lists.
    ASSERT_EQ(again.GetCommandCount(), manager.GetCommandCount());
    for (size_t i = 0; i < again.GetCommandCount(); ++i)
    {
        const ZCMIDIEvent* a = manager.GetCommand(i)->GetMIDIEvent();
        const ZCMIDIEvent* b = again.GetCommand(i)->GetMIDIEvent();
        // Checks first that both commands have a MIDI event or both lack one. The events are
        // compared only when both exist.
        EXPECT_EQ(a == nullptr, b == nullptr) << i;
        if (a && b)
        {
            EXPECT_EQ(*a, *b) << i;
        }
    }

    // A command with a name alone is kept, and gone after the next save.
    ASSERT_EQ(Read(Fixture("name_only.tqrc"), manager), 0);
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, false), 0);
    // Write changes the manager it is given: the command without events is gone from memory as
    // well as from the file. A caller that shows the list has to expect it to be shorter after a
    // save.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Bypass On/Off"}));
    ASSERT_EQ(Read(path, again), 0);
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Bypass On/Off"}));
}

// Each command has three problems: an unknown name, an unknown message type and key code 127, one
// above the highest allowed. That makes 140 for the MIDI record and 70 for the key record, both
// more than the 64 entries there is room for.
TEST_F(RCFile, SeventyBadCommandsFillTheRecordAndNoMore)
{
    std::string text = "<TrelliqRemoteControl><FileVersion>1.0.0.0</FileVersion><Commands>";
    for (int i = 0; i < 70; ++i)
        text += "<Command><Name>Bad " + std::to_string(i) +
                "</Name><MIDI><MessageType>Pitch Wheel Change"
                "</MessageType></MIDI><KEYBOARD><KeyCode>127</KeyCode></KEYBOARD></Command>";
    text += "</Commands></TrelliqRemoteControl>";
    const std::string path = folder / "Seventy.tqrc";
    ASSERT_TRUE(tq_test::WriteFile(path, text));

    // The records with guard bytes behind them, which nothing may touch.
    struct Guarded
    {
        // Must stay in front of the guard, so that writing past its last entry lands in the guard
        // bytes.
        ZCTQ_RC_FAILED_PARAMS record;
        unsigned char guard[256];
    };
    std::unique_ptr<Guarded> midiRecord(new Guarded), keyRecord(new Guarded);
    for (Guarded* g : {midiRecord.get(), keyRecord.get()})
    {
        // Clears the record alone. The guard gets A5, a value that a stray zero or a piece of a
        // name would change.
        memset(g, 0, sizeof g->record);
        memset(g->guard, 0xA5, sizeof g->guard);
    }
    ZCCommandManager manager;
    bool fourteen = true;
    EXPECT_EQ(ZCTQRCFile(path).Read(manager, &midiRecord->record, &keyRecord->record, fourteen), -1);
    // Both events of each command were refused, so no command is left to keep. The commands beyond
    // the 64th entry are refused too, although there is no room to report them.
    EXPECT_EQ(manager.GetCommandCount(), 0u);
    for (Guarded* g : {midiRecord.get(), keyRecord.get()})
    {
        EXPECT_EQ(g->record.count, 64);
        // An assertion, so that an overrun is reported once and not for each byte behind it.
        for (unsigned char b : g->guard)
            ASSERT_EQ(b, 0xA5);
    }
    // The first 64 of the 140 problems: 23 and 27 of each command in turn.
    EXPECT_EQ(midiRecord->record.entries[0].code, 23);
    EXPECT_EQ(midiRecord->record.entries[1].code, 27);
    // Two entries per command put command n at 2n and 2n + 1, so index 63 is the second problem of
    // Bad 31. The key record gets one entry per command, so its index 63 is Bad 63.
    EXPECT_STREQ(midiRecord->record.entries[63].name, "Bad 31");
    EXPECT_STREQ(keyRecord->record.entries[63].name, "Bad 63");
}

TEST_F(RCFile, WritingIntoAMissingFolderMakesIt)
{
    ZCCommandManager manager;
    manager.AddCommand("Rack On/Off", ZCKeyEvent('r'));
    // Neither a nor a/b exists yet, so Write has to make both levels before the file.
    const std::string path = folder / "a/b/Made.tqrc";
    EXPECT_EQ(ZCTQRCFile(path).Write(manager, false), 0);
    EXPECT_TRUE(tq_test::FileExists(path));
}

TEST_F(RCFile, WritingBelowAFileFails)
{
    ZCCommandManager manager;
    manager.AddCommand("Rack On/Off", ZCKeyEvent('r'));
    ASSERT_TRUE(tq_test::WriteFile(folder / "plain", "x"));
    // plain is a file, so no folder can be made below it and Write returns -1.
    EXPECT_EQ(ZCTQRCFile(folder / "plain/sub/Map.tqrc").Write(manager, false), -1);
    // A failed save may leave nothing behind, neither a folder nor a partly written file, and the
    // file in the way keeps its content.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"plain"}));
    EXPECT_EQ(tq_test::ReadFile(folder / "plain"), "x");
}

// The save that fails is much larger than the file it would replace. Afterwards the old text must
// be unchanged and no partial file may lie beside it.
TEST_F(RCFile, AWriteThatFailsHalfwayLeavesThePreviousFile)
{
    const std::string path = folder / "Watched.tqrc";
    ZCCommandManager small;
    small.AddCommand("Rack On/Off", ZCKeyEvent('r'));
    ASSERT_EQ(ZCTQRCFile(path).Write(small, false), 0);
    // Taken before the child runs. Its size also sets the limit for the child.
    const std::string before = tq_test::ReadFile(path);

    ZCCommandManager large;
    tq_test::FillAllSlots(large);
    // In a child: files may not grow past the old file's size, and the signal that would end the
    // child is ignored, so the write fails part-way.
    const int status = tq_test::InChild(
        [&]
        {
            ::signal(SIGXFSZ, SIG_IGN);
            // Read first, so that the hard limit goes back unchanged and only the soft one is
            // lowered. Limits and signal settings belong to the whole process, and in the child
            // they cannot disturb the other tests.
            struct rlimit limit;
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // 100 bytes more than a file with one key command is far too little for 46 commands
            // with two events each, so the limit is reached in the middle of the text.
            limit.rlim_cur = before.size() + 100;
            // 2 means that the limit could not be set, and 1 that Write did not return -1, so the
            // status tells a failed setup from a wrong result.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            return ZCTQRCFile(path).Write(large, true) == -1 ? 0 : 1;
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tq_test::ReadFile(path), before);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Watched.tqrc"}));
}
