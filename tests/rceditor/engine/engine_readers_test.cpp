// Files the editor writes and reads, through the engine's MIDI and keyboard readers: a file made from
// the 46 slots passes both whole, and the names where the two vocabularies differ side by side.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/midi/ZCMIDIRemoteControlInterface.h"
#include "tests/rceditor/TQEditorCommands.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/support/TQTempFolder.h"

namespace
{

// Sets the editor's judgement of a mapping file beside that of the engine's two readers. The
// fixture installs the loopback MIDI layer and makes a MIDI and a keyboard reader that share one
// recording client; Apply gives both the same settings and each its own problem record. Of turns a
// record into pairs of code and name, so one comparison covers the number, order and content of
// the problems. One test writes its file with the editor's classes, the other takes a fixture file
// through both sides.
typedef std::vector<std::pair<int, std::string>> Problems;

Problems Of(const ZCTQ_RC_FAILED_PARAMS& record)
{
    Problems problems;
    // The second bound stops at 64 entries even when the record counts more problems.
    for (int i = 0; i < record.count && i < 64; ++i)
        problems.push_back({record.entries[i].code, record.entries[i].name});
    return problems;
}

class EngineReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loopback goes in before the readers exist, and TearDown drops both readers before it
        // is removed, so neither reader outlives it.
        TQPortMidiLoopback::Install();
        midi.reset(new ZCMIDIRemoteControlInterface(&client));
        keyboard.reset(new ZCKeyboardRemoteControlInterface(&client));
    }
    void TearDown() override
    {
        midi.reset();
        keyboard.reset();
        TQPortMidiLoopback::Uninstall();
    }
    // Both engine readers on the file; their problems.
    void Apply(const std::string& path, Problems& midiProblems, Problems& keyProblems, int& midiResult,
               int& keyResult)
    {
        ZCTQ_RC_FAILED_PARAMS m, k;
        // Zeroed first, so that a reader which reports nothing leaves a count of 0 for Of.
        memset(&m, 0, sizeof m);
        memset(&k, 0, sizeof k);
        ZCTQ_REMOTECONTROL_PREFERENCES s = tq_test::RemoteSettings(path);
        midiResult = midi->SetRemoteControlParams(&s, &m);
        keyResult = keyboard->SetRemoteControlParams(&s, &k);
        midiProblems = Of(m);
        keyProblems = Of(k);
    }

    // Declared before the readers, which were given its address: members are destroyed in reverse
    // order, so the client goes last.
    tq_test::TQRecordingRemoteClient client;
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    std::unique_ptr<ZCKeyboardRemoteControlInterface> keyboard;
    tq_test::TQTempFolder folder{"tq_rceditor_engine"};
};

} // namespace

TEST_F(EngineReaders, EveryFileOfTheSlotsPassesWhole)
{
    ZCCommandManager manager;
    tq_test::FillAllSlots(manager);
    const std::string path = folder / "Slots.tqrc";
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, true), 0);
    Problems m, k;
    // Neither result starts at the expected 0, so a pass must come from the readers.
    int midiResult = -9, keyResult = -9;
    Apply(path, m, k, midiResult, keyResult);
    EXPECT_EQ(midiResult, 0);
    EXPECT_EQ(keyResult, 0);
    EXPECT_EQ(m, Problems());
    EXPECT_EQ(k, Problems());
}

TEST_F(EngineReaders, WhereTheVocabulariesDiffer)
{
    const std::string path = std::string(TQ_RCEDITOR_FIXTURES) + "/vocabulary_rows.tqrc";
    ZCCommandManager manager;
    ZCTQ_RC_FAILED_PARAMS editorMIDI, editorKeys;
    memset(&editorMIDI, 0, sizeof editorMIDI);
    memset(&editorKeys, 0, sizeof editorKeys);
    bool fourteen = false;
    // A result of -1 does not mean an empty list: the problems are recorded and the commands are
    // still loaded, as the count below shows.
    EXPECT_EQ(ZCTQRCFile(path).Read(manager, &editorMIDI, &editorKeys, fourteen), -1);
    Problems engineMIDI, engineKeys;
    int midiResult = 0, keyResult = 0;
    Apply(path, engineMIDI, engineKeys, midiResult, keyResult);

    // The editor gives the engine's own names no kind, and takes the racks above 64.
    EXPECT_EQ(Of(editorMIDI), (Problems{{23, "Store Snapshot"},
                                        {23, "Tab Key Navigation"},
                                        {23, "MessageBox Default Button Selection"},
                                        {23, "Input Gain Rack #1"}}));
    EXPECT_EQ(Of(editorKeys), Problems());
    EXPECT_EQ(manager.GetCommandCount(), 6u); // all kept, to be written back as they were
    // The engine objects to two names the editor accepts, and accepts the four the editor objects
    // to; together these are the six commands read.
    EXPECT_EQ(engineMIDI, (Problems{{23, "Output Gain Rack #65"}, {23, "Mute On/Off Rack #128"}}));
    EXPECT_EQ(engineKeys, Problems());
    EXPECT_NE(midiResult, 0);
    EXPECT_EQ(keyResult, 0);
}
