// Answers of the snapshot and path functions that the GUI relies on, through the TQC functions only:
// where a pasted snapshot goes, null out pointers, the last index, the hot-snapshot argument order and
// the buffer sizes of the two path functions.
#include "TQSnapshotFixture.h"

#include <functional>

using namespace tq_engine_test;

// All rows run in order on one engine, so each starts from what the earlier ones left, such as
// snapshot 4 from the first row. A failed ASSERT leaves only its own lambda, and the loop goes on
// with the next row.
TEST_F(SnapshotTest, AnswersTheGUIReliesOn)
{
    struct Row
    {
        const char* what;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"a pasted snapshot reaches the GUI as 1000, the paste position",
         [&]
         {
             ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 4, "Verse", "", false), 0);
             int numbers[1] = {4};
             ASSERT_EQ(TQCCopySnapshotsToClipboard(m_Engine, 1, numbers), 0);
             std::vector<int> indexes;
             m_GUI.script = [&indexes](void*, int reason, void* data, unsigned& answer)
             {
                 // The cast below is valid only for reason 37, since other reasons pass other
                 // data.
                 if (reason != 37)
                     return false;
                 indexes.push_back(static_cast<const ZCTQ_SNAPSHOT_INFO*>(data)->index);
                 answer = 0;
                 return true;
             };
             EXPECT_EQ(TQCPasteSnapshotsFromClipboard(m_Engine), 0);
             // The script holds a reference to the local vector, so it must go before this lambda
             // returns, or a later callback would write to a dead object.
             m_GUI.script = nullptr;
             EXPECT_EQ(indexes, std::vector<int>{1000});
         }},
        {"null out pointers go to the engine, which answers 1",
         [&]
         {
             EXPECT_EQ(TQCGetCurrentSnapshot(m_Engine, nullptr, nullptr), 1);
             EXPECT_EQ(TQCGetLastSnapshotIndex(m_Engine, nullptr), 1);
             EXPECT_EQ(TQCIsSnapshotInUse(m_Engine, 0, nullptr), 1);
             // The handle still comes first.
             EXPECT_EQ(TQCGetCurrentSnapshot(nullptr, nullptr, nullptr), 3);
         }},
        {"the last index is 1000 after 999, and -1 with 0 when the store cannot say",
         [&]
         {
             ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 999, "Last", "", false), 0);
             int last = 0;
             EXPECT_EQ(TQCGetLastSnapshotIndex(m_Engine, &last), 0);
             // The answer is one past the highest used number: 999 + 1.
             EXPECT_EQ(last, 1000);
             ASSERT_EQ(TQCClearSession(m_Engine, false), 0); // closes the session database
             EXPECT_EQ(TQCGetLastSnapshotIndex(m_Engine, &last), 0);
             // The variable still held 1000, so -1 proves that the call wrote it even without a
             // session.
             EXPECT_EQ(last, -1);
             // The rows after this one add snapshots and need an open session again.
             ASSERT_EQ(TQCCreateNewSession(m_Engine, false, true), 0);
         }},
        {"hot snapshots take the hot slot first, then the snapshot",
         [&]
         {
             ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 12, "Chorus", "", false), 0);
             ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 2, 12), 0);
             int number = 0;
             EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 2, &number), 0);
             EXPECT_EQ(number, 12);
             // Slot 2 and snapshot 12 differ so that swapped arguments show: 12 read as a slot is
             // refused with 1.
             EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 12, &number), 1);
             // Slot -1 takes the snapshot off every slot.
             ASSERT_EQ(TQCSetHotSnapshot(m_Engine, -1, 12), 0);
             EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 2, &number), 0);
             EXPECT_EQ(number, -1);
         }},
        {"the two path functions read their length as the buffer's size",
         [&]
         {
             char text[512];
             // The fill makes any write past the given size visible. With size 8, seven characters
             // and the terminator take indexes 0 to 7, so index 8 must still be 'x'. A path cut
             // short still answers 0.
             std::memset(text, 'x', sizeof text);
             EXPECT_EQ(TQCGetUntitledSessionFilePath(m_Engine, text, 8), 0);
             EXPECT_EQ(std::string(text), WorkingFile().substr(0, 7));
             EXPECT_EQ(text[8], 'x');
             std::memset(text, 'x', sizeof text);
             EXPECT_EQ(TQCGetRecoveryFile(m_Engine, text, 5), 0);
             EXPECT_EQ(std::string(text), WorkingFile().substr(0, 4));
             EXPECT_EQ(text[5], 'x');
             // Given the whole buffer, the same function returns the full path.
             EXPECT_EQ(TQCGetRecoveryFile(m_Engine, text, 512), 0);
             EXPECT_EQ(std::string(text), WorkingFile());
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.check();
    }
}
