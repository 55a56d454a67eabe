// The preferences file read at start-up and written by TQCSetApplicationPrefs and the release:
// its edge cases as one table, and a failed write that keeps the old file.
#include "tests/engine/core/TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"

#include "tests/engine/core/TQFileSizeLimit.h"

using namespace tq_engine_test;

namespace
{

std::string Prefs(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<Preferences>" + body + "</Preferences>\n";
}

// Key and value are put in as they are, without escaping, so they must not contain characters that
// XML reserves.
std::string Element(const std::string& key, const std::string& value)
{
    return "<" + key + ">" + value + "</" + key + ">";
}

// The text of one key in a preferences file, or "(absent)".
std::string KeyText(const std::string& file, const std::string& key)
{
    // The closing bracket belongs to the text searched for, so a key ending in _1 is not found
    // inside one ending in _10. An element written as "<key/>" gives an empty text, which differs
    // from "(absent)".
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    const size_t begin = file.find(open);
    if (begin == std::string::npos)
        return file.find("<" + key + "/>") != std::string::npos ? "" : "(absent)";
    const size_t end = file.find(close, begin);
    // For "<Extra>dropped</Extra>" begin is 0, the opening tag has 7 characters and the closing
    // one starts at 14, so 14 - 0 - 7 leaves the 7 characters of "dropped".
    return file.substr(begin + open.size(), end - begin - open.size());
}

} // namespace

// The file mixes values out of range, missing keys and an unknown key. The test follows them
// through the start, a write from Show mode and a second read by the same engine.
TEST_F(EngineTest, PreferenceFileEdgeCases)
{
    const std::string app = MakeApp();
    std::string ports;
    // Twenty ports are four more than the 16 that are kept, so both the count and the names have
    // to stop at the limit.
    for (int i = 0; i < 20; ++i)
        ports += Element("MidiActivePortsToUse_" + std::to_string(i), "Port " + std::to_string(i));
    tq_test::WriteFile(Config("Trelliq.preferences"),
                       Prefs(Element("RecoveryType", "5") + Element("MidiPickupMode", "2") +
                             Element("NumOfMidiActivePortsToUse", "20") + ports +
                             Element("NumOfMidiActiveOutPortsToUse", "-4") + Element("Extra", "dropped") +
                             Element("LastYPosition", "17") + Element("SamplingRate", "48000")));
    ASSERT_EQ(Start(app), 0);
    EXPECT_TRUE(m_PrefsRead);
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    struct Row
    {
        const char* what;
        int got, want;
    } rows[] = {
        {"MidiPickupMode 2 reads as 0", prefs.RemoteControl.MidiPickupMode, 0},
        {"20 ports read as 16", prefs.RemoteControl.NumOfMidiActivePortsToUse, 16},
        {"a negative port count reads as 0", prefs.RemoteControl.NumOfMidiActiveOutPortsToUse, 0},
        {"a missing LastXPosition keeps -1", prefs.LastXPosition, -1},
        {"LastYPosition read", prefs.LastYPosition, 17},
        {"a missing ControllerStripX gives -1", prefs.ControllerStripX, -1},
        {"a missing HotPluginPanelY gives -1", prefs.HotPluginPanelY, -1},
        {"a missing MidiCtrlMsgForSnapshotGroupNo keeps -1",
         prefs.RemoteControl.MidiCtrlMsgForSnapshotGroupNo[3], -1},
        {"the audio rate read", static_cast<ZCTrelliqCore*>(m_Engine)->GetAudioParams().SamplingRate, 48000},
        {"RecoveryType 5 reads as 1", static_cast<ZCTrelliqCore*>(m_Engine)->GetAudioParams().RecoveryType,
         1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.what;
    // Index 15 is the last of the 16 kept, and it holds its own name: the surplus ports 16 to 19
    // replaced nothing.
    EXPECT_STREQ(prefs.RemoteControl.MidiActivePortsToUse[15], "Port 15");
    EXPECT_STREQ(prefs.RemoteControl.MidiActivePortsToUse[0], "Port 0");
    EXPECT_FALSE(prefs.RemoteControl.MidiActiveInPortsVirtualStatus[3]);

    // A 40-character port name is written cut to 31 characters; Show mode's SetApplicationPrefs
    // succeeds whatever its flag says.
    EXPECT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    const std::string longName(40, 'p');
    std::strcpy(prefs.RemoteControl.MidiActivePortsToUse[0], longName.c_str());
    // This value reaches the engine's record with the calls below. The later read of a file
    // without the key must then replace 99 with -1.
    prefs.ControllerStripX = 99;
    EXPECT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, false), 0);
    EXPECT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, true), 0);
    const std::string written = tq_test::ReadFile(Config("Trelliq.preferences"));
    EXPECT_EQ(KeyText(written, "MidiActivePortsToUse_0"), std::string(31, 'p'));
    EXPECT_EQ(KeyText(written, "Extra"), "(absent)");
    // The file first said 5. The corrected value is what gets written, so the bad one does not
    // survive a save.
    EXPECT_EQ(KeyText(written, "RecoveryType"), "1");
    EXPECT_EQ(KeyText(written, "LastOperationMode"), "1");
    EXPECT_EQ(KeyText(written, "ControllerStripX"), "99");

    // Read again by an engine whose record holds another value: an absent ControllerStripX is -1.
    tq_test::WriteFile(Config("Trelliq.preferences"),
                       Prefs(Element("RecoveryType", "-3") +
                             Element("MidiActivePortsToUse_0", std::string(31, 'p')) +
                             Element("NumOfMidiActivePortsToUse", "1")));
    auto* engine = static_cast<ZCTrelliqCore*>(m_Engine);
    EXPECT_EQ(engine->ReadApplicationPrefs(false), 0);
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    EXPECT_EQ(prefs.ControllerStripX, -1);
    EXPECT_EQ(std::string(prefs.RemoteControl.MidiActivePortsToUse[0]), std::string(31, 'p'));
    // The file says -3 this time. A value below the range ends as 1, just as the 5 above it did.
    EXPECT_EQ(engine->GetAudioParams().RecoveryType, 1);
    EXPECT_EQ(Stop(), 0);
}

// A failed write must be reported at once, leave the earlier file whole and keep the new value in
// the engine, so that the write at the release can still store it.
TEST_F(EngineTest, AFailedPreferencesWriteReportsAndKeepsTheOldFile)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    prefs.LastSizeWidth = 800;
    // This write has to succeed, because it creates the old file that the failed one is compared
    // with.
    ASSERT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, false), 0);
    const std::string before = tq_test::ReadFile(Config("Trelliq.preferences"));
    ASSERT_FALSE(before.empty());

    int result = 0;
    {
        // The limit holds for this block. It must be gone before Stop, whose own write would
        // otherwise fail too.
        TQFileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        prefs.LastSizeWidth = 1024;
        result = TQCSetApplicationPrefs(m_Engine, &prefs, false);
    }

    EXPECT_EQ(result, 1);
    EXPECT_EQ(tq_test::ReadFile(Config("Trelliq.preferences")), before);
    EXPECT_EQ(Stop(), 0);
    // 1024 was refused a place in the file but stayed in the engine's record, and the release
    // wrote it.
    EXPECT_NE(tq_test::ReadFile(Config("Trelliq.preferences")).find("<LastSizeWidth>1024</LastSizeWidth>"),
              std::string::npos);
}

TEST_F(EngineTest, TheDebugFileSetsTheSnapshotLoadMeasurement)
{
    const std::string app = MakeApp();
    // "0" turns the measurement off, and "3" shows that a value other than 1 turns it on as well.
    for (const char* value : {"0", "3"})
    {
        // The file must be there before Start, which reads it. Each value therefore gets a start
        // and a stop of its own.
        tq_test::WriteFile(Config("Trelliq.debug"), Prefs(Element("DebugMeasureSnapshotLoads", value)));
        ASSERT_EQ(Start(app), 0);
        EXPECT_EQ(static_cast<ZCTrelliqCore*>(m_Engine)->MeasureSnapshotLoads(), std::string(value) != "0");
        EXPECT_EQ(Stop(), 0);
    }
    // The engine never writes the debug file.
    EXPECT_EQ(tq_test::ReadFile(Config("Trelliq.debug")), Prefs(Element("DebugMeasureSnapshotLoads", "3")));
}
