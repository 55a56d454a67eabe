// Files the editor writes and reads, through the engine's MIDI and keyboard readers: a file made from
// the 46 slots passes both whole, and the names where the two vocabularies differ side by side.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "tests/rceditor/TQEditorCommands.h"
#include "tests/remote/TQMappingReaders.h"
#include "tests/support/TQTempFolder.h"

namespace
{

typedef std::vector<std::pair<int, std::string>> Problems;

Problems Of(const ZCTQ_RC_FAILED_PARAMS& record)
{
    Problems problems;
    for (int i = 0; i < record.count && i < 64; ++i)
        problems.push_back({record.entries[i].code, record.entries[i].name});
    return problems;
}

class EngineReaders : public tq_test::TQMappingReaders
{
protected:
    tq_test::TQTempFolder folder{"tq_rceditor_engine"};
};

} // namespace

TEST_F(EngineReaders, EveryFileOfTheSlotsPassesWhole)
{
    ZCCommandManager manager;
    tq_test::FillAllSlots(manager);
    const std::string path = folder / "Slots.tqrc";
    ASSERT_EQ(ZCTQRCFile(path).Write(manager, true), 0);
    Apply(path);
    EXPECT_EQ(midiResult, 0);
    EXPECT_EQ(keyResult, 0);
    EXPECT_EQ(Of(midiProblems), Problems());
    EXPECT_EQ(Of(keyProblems), Problems());
}

TEST_F(EngineReaders, WhereTheVocabulariesDiffer)
{
    const std::string path = std::string(TQ_RCEDITOR_FIXTURES) + "/vocabulary_rows.tqrc";
    ZCCommandManager manager;
    ZCTQ_RC_FAILED_PARAMS editorMIDI, editorKeys;
    memset(&editorMIDI, 0, sizeof editorMIDI);
    memset(&editorKeys, 0, sizeof editorKeys);
    bool fourteen = false;
    EXPECT_EQ(ZCTQRCFile(path).Read(manager, &editorMIDI, &editorKeys, fourteen), -1);
    Apply(path);

    // The editor gives the engine's own names no kind, and takes the racks above 64.
    EXPECT_EQ(Of(editorMIDI), (Problems{{23, "Store Snapshot"},
                                        {23, "Tab Key Navigation"},
                                        {23, "MessageBox Default Button Selection"},
                                        {23, "Input Gain Rack #1"}}));
    EXPECT_EQ(Of(editorKeys), Problems());
    EXPECT_EQ(manager.GetCommandCount(), 6u); // all kept, to be written back as they were
    EXPECT_EQ(Of(midiProblems), (Problems{{23, "Output Gain Rack #65"}, {23, "Mute On/Off Rack #128"}}));
    EXPECT_EQ(Of(keyProblems), Problems());
    EXPECT_NE(midiResult, 0);
    EXPECT_EQ(keyResult, 0);
}
