// Snapshots and latency alignment with racks of the chainer stand-in on a streaming virtual device:
// two snapshots stored through the API switch a rack's gain on every recall (also one set from the
// controller strip), recalls reload only the changed racks (never a recall-safe one) on the
// preset-loading threads, each with its own record, and racks aligned all together or by group
// take the right latencies and line up sample for sample.
#include "tests/engine/core/undo/TQUndoRackFixture.h"

#include <cmath>
#include <functional>

using namespace tq_rack_audio_test;

namespace
{
const double kMinus6dB = std::pow(10.0, -6.0 / 20.0);

class SnapshotRecallRacksTest : public tq_undo_test::UndoRackTest
{
protected:
    void SetUp() override
    {
        UndoRackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(SelectDevice(), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    }

    // A stereo rack on device inputs 0-1 and the outputs from `output` on.
    void* Stereo(int output)
    {
        void* rack = CreateRack(2);
        EXPECT_NE(rack, nullptr);
        if (rack == nullptr)
            return nullptr;
        EXPECT_EQ(TQCSetRackActive(rack, true, false, false), 0);
        EXPECT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, output), 0);
        return rack;
    }

    // The same with 'TGAN' in slot 0.
    void* GainRack(int output)
    {
        void* rack = Stereo(output);
        if (rack != nullptr)
            Run(rack, "insert 0 TGAN");
        return rack;
    }

    // Enough idle passes for the racks' deferred chain and slot preset writes.
    void Settle()
    {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    }
};

TEST_F(SnapshotRecallRacksTest, TwoStoredGainsSwitchTheOutputOnEveryRecall)
{
    void* rack = GainRack(2);
    ASSERT_NE(rack, nullptr);
    Run(rack, "param 0 0 500"); // 0 dB
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Unity", "", false), 0);
    Run(rack, "param 0 0 250"); // -6 dB
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 1, "Down", "", false), 0);
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        for (int number : {0, 1})
        {
            ASSERT_EQ(TQCRecallSnapshot(m_Engine, number), 0);
            EXPECT_EQ(m_Core->LastRecallReloads(), 1);
            Stream(4);
            const Streamed s = Stream(8);
            EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2, 3), 0, number == 0 ? 1.0 : kMinus6dB, 1e-6), 0u)
                << Dump(rack);
        }
    }
    // Recalling what is already live reloads nothing, yet makes it current.
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 1), 0);
    EXPECT_EQ(m_Core->LastRecallReloads(), 0);
    int current = -1;
    ASSERT_EQ(TQCGetCurrentSnapshot(m_Engine, &current, nullptr), 0);
    EXPECT_EQ(current, 1);
}

// A gain moved from the controller strip (the MIDI and keyboard way, not the plug-in's own panel)
// is part of the live state: the snapshot reads dirty, the next one stored holds it, and recalls
// bring either back.
TEST_F(SnapshotRecallRacksTest, AGainSetFromTheStripIsStoredAndRecalled)
{
    void* rack = GainRack(2);
    ASSERT_NE(rack, nullptr);
    Run(rack, "param 0 0 500"); // 0 dB
    Run(rack, "select 0");
    Run(rack, "notify 12"); // the strip names the selected plug-in's controls
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Unity", "", false), 0);
    ASSERT_FALSE(m_Core->IsSnapshotDirty());
    const auto gain = [&] { return tq_undo_test::DumpValue(Dump(rack), "slot A 0:", "values"); };
    const std::string unity = gain();
    struct Case
    {
        const char* how;
        std::function<int()> set;
    };
    const Case cases[] = {
        {"MIDI data", [&] { return TQCSetControllerValue(rack, 0, 4096, false); }},
        {"a step down", [&] { return TQCSetControllerValue(rack, 0, 0x4001, false); }},
        {"the keyboard", [&] { return TQCSetControlValueByKeyboard(rack, 0); }},
    };
    int number = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(TQCRecallSnapshot(m_Engine, 0), 0);
        ASSERT_EQ(gain(), unity);
        ASSERT_EQ(c.set(), 0);
        const std::string moved = gain();
        ASSERT_NE(moved, unity) << "the strip did not move the gain";
        EXPECT_TRUE(m_Core->IsSnapshotDirty());
        Settle();
        ASSERT_EQ(TQCAddNewSnapshot(m_Engine, number, c.how, "", false), 0);
        ASSERT_EQ(TQCRecallSnapshot(m_Engine, 0), 0);
        EXPECT_EQ(gain(), unity);
        ASSERT_EQ(TQCRecallSnapshot(m_Engine, number), 0);
        EXPECT_EQ(gain(), moved) << "the stored snapshot lost the strip's gain";
        ++number;
    }
}

TEST_F(SnapshotRecallRacksTest, OnlyChangedRacksReloadAndRecallSafeOnesStay)
{
    std::vector<void*> racks;
    for (int i = 0; i < 4; ++i)
    {
        racks.push_back(GainRack(2 + 2 * i));
        ASSERT_NE(racks.back(), nullptr);
        Run(racks.back(), "param 0 0 500");
    }
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 3, "All unity", "", false), 0);
    for (int i : {0, 2, 3})
        Run(racks[size_t(i)], "param 0 0 250");
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 4, "Three down", "", false), 0);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 3), 0);
    EXPECT_EQ(m_Core->LastRecallReloads(), 3);
    Stream(4);
    Streamed s = Stream(8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2 + 2 * i, 3 + 2 * i), 0, 1.0, 1e-6), 0u) << i;
    // Rack 2 recall safe: the recall leaves it at unity and reloads the two others.
    ASSERT_EQ(TQCSetRackRecallSafe(racks[2], true), 0);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 4), 0);
    EXPECT_EQ(m_Core->LastRecallReloads(), 2);
    Stream(4);
    s = Stream(8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2 + 2 * i, 3 + 2 * i), 0,
                                          i == 0 || i == 3 ? kMinus6dB : 1.0, 1e-6),
                  0u)
            << i;
}

TEST_F(SnapshotRecallRacksTest, RecordsGoToTheirOwnRacksWhenARackNumberHasNoRows)
{
    std::vector<void*> racks;
    for (int i = 0; i < 4; ++i)
    {
        racks.push_back(GainRack(2 + 2 * i));
        ASSERT_NE(racks.back(), nullptr);
        Run(racks.back(), "param 0 0 500");
    }
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 5, "Unity", "", false), 0);
    const int values[4] = {250, 500, 375, 125}; // -6, 0, -3, -9 dB
    for (int i : {0, 2, 3})
        Run(racks[size_t(i)], "param 0 0 " + std::to_string(values[i]));
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 6, "Spread", "", false), 0);
    // The stored rows lack rack 1: the records run 0, 2, 3.
    // (Deleting a row renumbers the ones above it: racks 2 and 3 get their numbers back.)
    tq_session::TQSession& session = *m_Core->Session();
    ASSERT_TRUE(session.i_delete_rack(1).ok());
    for (int number : {2, 1})
    {
        int access = -1;
        ASSERT_TRUE(session.i_get_rack_access_id(number, access).ok());
        ASSERT_TRUE(session.i_update_rack_index(access, number + 1).ok());
    }
    tq_session::VecZSTQChainer rows;
    ASSERT_TRUE(session.i_get_racks(rows, -1).ok());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].m_number, 2);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 5), 0);
    EXPECT_EQ(m_Core->LastRecallReloads(), 3);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 6), 0);
    EXPECT_EQ(m_Core->LastRecallReloads(), 3);
    Stream(4);
    const Streamed s = Stream(8);
    for (int i = 0; i < 4; ++i)
    {
        const double gain = std::pow(10.0, (values[i] - 500) * 12.0 / 500.0 / 20.0);
        EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2 + 2 * i, 3 + 2 * i), 0, gain, 1e-6), 0u) << i;
    }
}

TEST_F(SnapshotRecallRacksTest, AllAlignsEveryRackToTheLargestLatencyAndGroupsRestore)
{
    void* delayed = Stereo(2);
    void* plain = Stereo(4);
    ASSERT_NE(delayed, nullptr);
    ASSERT_NE(plain, nullptr);
    Run(delayed, "insert 5 TDLY");
    int largest = 0;
    ASSERT_EQ(TQCGetGroupMaxPluginLatency(m_Engine, -1, &largest), 0);
    EXPECT_EQ(largest, 64);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 1, 0, 0), 0);
    EXPECT_EQ(Rack(delayed)->GetLatency(), 64);
    EXPECT_EQ(Rack(plain)->GetLatency(), 64);
    // The aligned rack's output lines up with the delaying rack's sample for sample.
    Stream(8);
    const Streamed s = Stream(8);
    EXPECT_GT(ShellLoopbackRig::Peak(s.out[2], 512), 0.4f) << Dump(delayed);
    for (size_t k = 0; k < s.out[2].size(); ++k)
        ASSERT_EQ(s.out[2][k], s.out[4][k]) << k;
    // Back to per-group alignment: racks without a group get their own latency.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 0, 0, 0), 0);
    EXPECT_EQ(Rack(delayed)->GetLatency(), 64);
    EXPECT_EQ(Rack(plain)->GetLatency(), 0);
    // A fixed 10 ms for group 3 at 48 kHz: 480 samples for its racks, which then exceed nothing.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 1, 100), 0);
    ASSERT_EQ(TQCSetRackGroup(plain, 3), 0);
    EXPECT_EQ(Rack(plain)->GetLatency(), 480);
    EXPECT_EQ(Rack(delayed)->GetLatency(), 64);
    bool exceeds = true;
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), 3, &exceeds), 0);
    EXPECT_FALSE(exceeds);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 0, 100), 0); // 10 samples
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), 3, &exceeds), 0);
    EXPECT_TRUE(exceeds);
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), -1, &exceeds), 0);
    EXPECT_FALSE(exceeds);
}

} // namespace

TEST_F(SnapshotRecallRacksTest, AStoreRightAfterAnEditorChangeHoldsTheNewValue)
{
    // The user drags the gain in the rack's editor and stores at once, before the idle passes that
    // write the slot's preset back: each snapshot still holds what the editor showed.
    void* rack = GainRack(2);
    ASSERT_NE(rack, nullptr);
    auto press = [rack](int x, int y, bool doubleClick)
    {
        ZCTQ_MOUSEEVENT event = {};
        event.x = x;
        event.y = y;
        event.mouseDown = true;
        event.doubleClick = doubleClick;
        event.leftButton = true;
        return TQCHandleRackMouseEvent(rack, event);
    };
    // Slot 0's box spans 10 to 82 across; the editor's gain slider runs from 200 to 480 on its
    // first row, over 0 to 1000 (500 is 0 dB, 250 is -6 dB).
    ASSERT_EQ(press(46, 48, true), 0);
    ASSERT_EQ(press(200 + 140, 130, false), 0);
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 1, "Unity", "", false), 0);
    ASSERT_EQ(press(200 + 70, 130, false), 0);
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 2, "Down", "", false), 0);
    ASSERT_EQ(press(200 + 35, 130, false), 0);
    ASSERT_EQ(TQCStoreSnapshot(m_Engine, 2), 0) << "stored over, again before any idle pass";
    const double kMinus9dB = std::pow(10.0, -9.0 / 20.0);
    for (int number : {1, 2, 1})
    {
        SCOPED_TRACE(number);
        ASSERT_EQ(TQCRecallSnapshot(m_Engine, number), 0);
        Settle();
        Stream(4);
        const Streamed s = Stream(8);
        EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2, 3), 0, number == 1 ? 1.0 : kMinus9dB, 1e-6), 0u)
            << Dump(rack);
    }
}
