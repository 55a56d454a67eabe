// The engine's rack list: creation through the API up to 64 racks, allocation indexes, release,
// lookups by index and by device channel, and hot plug-ins across racks.
#include "TQRackAudioFixture.h"

using namespace tq_rack_audio_test;

namespace
{

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RackManagementTest : public RackAudioTest
{
};

// Fills the list to its limit, checks that one more creation fails without changing the count,
// then frees one rack in mid-list and expects its allocation index back.
TEST_F(RackManagementTest, SixtyFourRacksAndTheIndexOfADeletedOne)
{
    for (int i = 0; i < 64; ++i)
    {
        // Cycles through the modes 1, 2 and 3, so the index checks hold for a mixed list.
        void* rack = CreateRack(i % 3 + 1);
        ASSERT_NE(rack, nullptr) << i;
        // The two indexes run in opposite directions: allocation indexes are handed out from 63
        // downwards, rack indexes from 0 upwards. For i = 10 they are 53 and 10.
        EXPECT_EQ(Rack(rack)->GetAllocationIndex(), 63 - i);
        EXPECT_EQ(Rack(rack)->GetRackIndex(), i);
    }
    int count = 0;
    ASSERT_EQ(TQCGetRackCount(m_Engine, &count), 0);
    EXPECT_EQ(count, 64);

    int result = 0;
    EXPECT_EQ(CreateRack(2, &result), nullptr);
    EXPECT_EQ(result, 52); // -7: no allocation index left
    ASSERT_EQ(TQCGetRackCount(m_Engine, &count), 0);
    EXPECT_EQ(count, 64);

    void* tenth = m_ApiRacks[10].first;
    // Read before the release, because the rack must not be asked for it afterwards.
    const int freed = Rack(tenth)->GetAllocationIndex();
    ReleaseRack(tenth);
    void* again = CreateRack(1, &result);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(result, 0);
    // With 63 racks left, exactly one allocation index is free, so the new rack has to get that
    // one.
    EXPECT_EQ(Rack(again)->GetAllocationIndex(), freed);
}

TEST_F(RackManagementTest, LookupsByIndexAndByChannel)
{
    void* stereoOut = CreateRack(2); // index 0
    void* monoOut = CreateRack(1);   // index 1
    void* stereoIn = CreateRack(2);  // index 2
    void* monoToStereo = CreateRack(3);
    ASSERT_NE(monoToStereo, nullptr);
    // The arguments after each 0 are the input and the output channel; -1 leaves that side
    // unrouted. Each rack gets only one side, so a match on the wrong side would show.
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereoOut, 0, -1, 0, 5), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(monoOut, 0, -1, 0, 10), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereoIn, 0, 3, 0, -1), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(monoToStereo, 0, 12, 0, -1), 0);

    // A stereo rack set to output 5 also covers 6, while the mono rack at 10 does not cover 11.
    EXPECT_EQ(m_Core->GetRackIndexFromOutputChannel(5), 0);
    EXPECT_EQ(m_Core->GetRackIndexFromOutputChannel(6), 0);
    EXPECT_EQ(m_Core->GetRackIndexFromOutputChannel(10), 1);
    EXPECT_EQ(m_Core->GetRackIndexFromOutputChannel(11), -1);
    struct Input
    {
        int channel;
        std::vector<int> racks;
    };
    // Stereo input 3 covers 4 as well; the mode 3 rack takes input 12 alone, so 13 finds nothing.
    // Channel 5 is in use only as an output and must not match.
    for (const Input& input : {Input{3, {2}}, Input{4, {2}}, Input{12, {3}}, Input{13, {}}, Input{5, {}}})
    {
        std::map<int, ZCTrelliqRack*> found;
        // The return value is 4 for every channel, even when the map stays empty, so it does not
        // tell how many racks matched.
        EXPECT_EQ(m_Core->GetRackIndicesFromInputChannel(input.channel, found), 4);
        std::vector<int> indexes;
        for (const auto& entry : found)
            indexes.push_back(entry.first);
        EXPECT_EQ(indexes, input.racks) << input.channel;
    }

    void* found = &m_FakeView;
    EXPECT_EQ(TQCGetRackByIndex(m_Engine, 2, &found), 0);
    EXPECT_EQ(found, stereoIn);
    for (int index : {-1, 4})
    {
        // Set to a non-null address before each call, so that the null checked below must have
        // been written by the refused lookup.
        found = &m_FakeView;
        EXPECT_EQ(TQCGetRackByIndex(m_Engine, index, &found), 1) << index;
        EXPECT_EQ(found, nullptr);
    }
    EXPECT_EQ(TQCGetRackByIndex(m_Engine, 0, nullptr), 1);
    EXPECT_EQ(TQCGetRackCount(m_Engine, nullptr), 1);
    // The null count alone would give 1, as above; 3 shows that the handle is checked first.
    EXPECT_EQ(TQCGetRackCount(stereoIn, nullptr), 3); // a rack handle is no engine handle
    EXPECT_EQ(TQCReleaseRack(m_Engine, m_Engine), 3);
    EXPECT_EQ(TQCReleaseRack(stereoIn, stereoIn), 3);
}

TEST_F(RackManagementTest, CreationRefusesBadArguments)
{
    void* rack = &m_FakeView;
    const ZCTQ_RECT rect = {0, 0, 10, 10};
    auto notify = &tq_rack_test::RackGUI::Notify;
    // Each of the five calls spoils one argument and keeps the others usable.
    EXPECT_EQ(TQCCreateRack(m_Engine, nullptr, &m_FakeView, rect, 2, notify, &m_RackGUI), 3);
    EXPECT_EQ(TQCCreateRack(m_Engine, &rack, nullptr, rect, 2, notify, &m_RackGUI), 3);
    EXPECT_EQ(TQCCreateRack(m_Engine, &rack, &m_FakeView, rect, 2, nullptr, &m_RackGUI), 3);
    EXPECT_EQ(TQCCreateRack(m_Engine, &rack, &m_FakeView, rect, 2, notify, nullptr), 3);
    EXPECT_EQ(TQCCreateRack(nullptr, &rack, &m_FakeView, rect, 2, notify, &m_RackGUI), 3);
    // A refused creation leaves the caller's handle variable untouched, unlike a failed lookup by
    // index, which sets it to null.
    EXPECT_EQ(rack, &m_FakeView);
    int count = -1;
    ASSERT_EQ(TQCGetRackCount(m_Engine, &count), 0);
    EXPECT_EQ(count, 0);
}

// Hot plug-in numbers count from 1 in the core's calls but from 0 in the API: number 3 is mask bit
// 1 << 2, API index 2 and entries[2].
TEST_F(RackManagementTest, HotPluginsAcrossRacks)
{
    void* a = CreateRack(2);
    void* b = CreateRack(2);
    ASSERT_NE(b, nullptr);
    m_GUI.calls.clear();
    // Number 3 on a slot of rack A, then on a slot of rack B: A's mark is cleared, 68 twice.
    ASSERT_EQ(m_Core->OnRackCmdHotPluginSelected(Rack(a), 1, 3, true), 0);
    EXPECT_EQ(m_GUI.Count(68), 1u);
    EXPECT_EQ(m_Core->HotPluginRack(3), Rack(a));
    m_GUI.calls.clear();
    ASSERT_EQ(m_Core->OnRackCmdHotPluginSelected(Rack(b), 4, 3, true), 0);
    EXPECT_EQ(m_GUI.Count(68), 2u);
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(Rack(b)), 1 << 2);
    EXPECT_EQ(m_Core->HotPluginRack(3), Rack(b));
    // A start value that no call returns, so both the 1 and the later -1 are seen to be written.
    int rackIndex = -5;
    EXPECT_EQ(TQCGetRackIndexOfHotPlugin(m_Engine, 2, &rackIndex), 0);
    EXPECT_EQ(rackIndex, 1);
    EXPECT_EQ(TQCGetRackIndexOfHotPlugin(m_Engine, 0, &rackIndex), 1);
    EXPECT_EQ(rackIndex, -1);
    EXPECT_EQ(TQCGetRackIndexOfHotPlugin(m_Engine, 8, &rackIndex), 1);

    // Clearing with the mask as it is changes nothing and tells nobody.
    m_GUI.calls.clear();
    EXPECT_EQ(m_Core->OnRackCmdClearHotPlugin(Rack(b), 1 << 2), 0);
    EXPECT_TRUE(m_GUI.calls.empty());
    EXPECT_EQ(m_Core->HotPluginRack(3), Rack(b));

    // A number no rack holds leaves the caller's values as they were.
    int index = -1, slot = -1;
    // The result is 0 although nothing was found; only values preset by the caller reveal it.
    EXPECT_EQ(m_Core->GetHotPluginInfo(Rack(a), 5, index, slot), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(slot, -1);

    // Left uninitialised on purpose of the check: the call itself has to write -1 into the entry
    // of a free number.
    ZCTQ_HOT_PLUGINS_INFO info;
    ASSERT_EQ(TQCGetHotPluginsInfo(m_Engine, &info), 0);
    EXPECT_EQ(info.entries[0].rackIndex, -1);
    EXPECT_EQ(info.entries[2].rackIndex, 1);
    EXPECT_STREQ(info.entries[2].rackName, "Untitled");
    EXPECT_EQ(TQCGetHotPluginsInfo(m_Engine, nullptr), 1);

    // Recall: a disabled plug-in with open false gives -1; an open menu of the chainer -8.
    EXPECT_EQ(TQCRecallHotPlugin(m_Engine, 2, false), 1);
    EXPECT_EQ(TQCRecallHotPlugin(m_Engine, 9, false), 1);
    EXPECT_EQ(TQCRecallHotPlugin(m_Engine, 0, false), 13); // no rack holds it: -8
    RackTest::Run(0, "menu 1");
    // The same call gave 1 before the menu opened, so the open menu is tested ahead of the
    // plug-in's state.
    EXPECT_EQ(TQCRecallHotPlugin(m_Engine, 2, false), 13);
    RackTest::Run(0, "menu 0");

    // A deleted rack leaves the table.
    m_GUI.calls.clear();
    ReleaseRack(b);
    EXPECT_EQ(m_Core->HotPluginRack(3), nullptr);
    // Number 3 does not return to rack A, which held it before rack B took it.
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(Rack(a)), 0);
    EXPECT_GE(m_GUI.Count(68), 1u);
}

} // namespace
