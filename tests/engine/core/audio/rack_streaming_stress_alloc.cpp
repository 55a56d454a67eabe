// The engine under a show's load: eight stereo racks, each the same eight LV2 slots (a live channel
// strip of Debian's swh and x42 plug-ins), stream on a device clocked in real time for ten seconds
// (TQ_STREAMING_SECONDS) while the main thread changes parameters, recalls two snapshots (whose EQ
// states differ, so each recall replaces the EQ's instances), replaces plug-ins by new instances and
// edits the chains (delete, insert, move). The device's I/O thread and the processing groups'
// workers are marked for the allocation counter: they allocate nothing. Every call succeeds and the
// audio keeps flowing, however many blocks the machine's load lets run. Run under ThreadSanitizer too.
#include "tests/engine/core/undo/TQUndoRackFixture.h"

#include "tests/peers/shell/lv2/TQLV2Bundles.h"

#include "peers/shell/lv2/ShellLV2Failures.h"
#include "peers/shell/lv2/ShellLV2Ids.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"
#include "session/api/TQSession.h"
#include "session/records/SnapShotData.h"
#include "tests/audio/TQWorkerMarks.h"
#include "tests/support/TQAllocationCount.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

using namespace tq_rack_audio_test;

namespace
{

constexpr int kRacks = 8;
constexpr int kSlots = 8;
constexpr int kFrames = 64;
constexpr int kEQ = 1; // fil4's slot in the strip

// Buffers run, counted after each on the I/O thread, which is marked for the allocation count then.
// (A buffer in flight when the count stops still counts: the counter outlives the test.)
std::atomic<long> gBlocks{0};

void CountBuffer(void*, uint64_t, uint64_t)
{
    AllocationCounter::MarkThisThread();
    gBlocks.fetch_add(1, std::memory_order_relaxed);
}

// A value inside the control's range: its scale points in turn, its two ends for a toggle, else a
// quarter or three quarters of the way (a whole number for an integer control).
float ValueOf(const ShellLV2Control& c, int round)
{
    if (!c.labels.empty())
        return c.labels[size_t(round) % c.labels.size()].first;
    if (c.toggled)
        return round % 2 ? c.maximum : c.minimum;
    const float v = c.minimum + (c.maximum - c.minimum) * (round % 2 ? 0.75f : 0.25f);
    return c.integer ? std::round(v) : v;
}

class RackStreamingStress : public tq_undo_test::UndoRackTest
{
protected:
    void SetUp() override
    {
        // The strip's bundles on this test's LV2 path, before the stand-in scans it.
        tq_test::MakeFolders(m_Folder / "lv2");
        for (const std::string& bundle : tq_lv2_test::StripBundles())
            std::filesystem::create_directory_symlink("/usr/lib/lv2/" + bundle, m_Folder / ("lv2/" + bundle));
        UndoRackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(SelectDevice(kDeviceName, kFrames), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
        // Audio streams in real time from here on.
        ASSERT_TRUE(tq_coreaudio::SetStepped(m_Device, false));
        for (int r = 0; r < kRacks; ++r)
        {
            void* rack = CreateRack(2);
            ASSERT_NE(rack, nullptr);
            ASSERT_EQ(TQCSetRackActive(rack, true, false, false), 0);
            ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 2 * r, 0, 2 * r), 0);
            m_Strips.push_back(rack);
        }
        // The ids the stand-in pinned for the strip's URIs, and their controls as the scan reads them.
        ShellLV2Ids ids("");
        ids.Read(tq_test::ReadFile(m_Folder / "data/Zefra/LV2/ids"));
        const ShellLV2Failures none("");
        std::map<std::string, std::vector<ShellLV2Control>> controls;
        for (const ShellLV2PlugIn& plugIn : ShellLV2Scanner::Scan("", none).plugIns)
            controls[plugIn.uri] = plugIn.controls;
        for (const char* uri : tq_lv2_test::kStrip)
        {
            m_Ids.push_back(ids.IdOf(uri));
            m_Controls.push_back(controls[uri]);
            ASSERT_FALSE(m_Controls.back().empty()) << uri;
        }
        for (void* rack : m_Strips)
            for (int s = 0; s < kSlots; ++s)
                Run(rack, "insert " + std::to_string(s) + " " + m_Ids[size_t(s)]);
        m_Chains.assign(kRacks, {0, 1, 2, 3, 4, 5, 6, 7});
        Settle();
    }

    // Enough idle passes for the racks' deferred chain and slot preset writes.
    void Settle()
    {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    }

    // Every slot's first control of rack r at its value for the round.
    void ChangeParameters(int r, int round)
    {
        for (int s = 0; s < kSlots; ++s)
        {
            const ShellLV2Control& c = m_Controls[size_t(m_Chains[size_t(r)][size_t(s)])][0];
            Run(m_Strips[size_t(r)],
                "param " + std::to_string(s) + " 0 " + std::to_string(ValueOf(c, round)));
        }
    }

    // The chainer's edits on rack r: a plug-in in mid-chain deleted and inserted there again (a new
    // instance), one moved to a later position and one to an earlier, or the sixth replaced by a new
    // instance of itself. (A move holds in every snapshot: recalls keep the chain's order.)
    void Edit(int r, int round)
    {
        void* rack = m_Strips[size_t(r)];
        std::vector<int>& chain = m_Chains[size_t(r)];
        const auto move = [&](int from, int to)
        {
            Run(rack, "move " + std::to_string(from) + " " + std::to_string(to));
            const int moving = chain[size_t(from)];
            chain.erase(chain.begin() + from);
            chain.insert(chain.begin() + to, moving);
        };
        if (round % 2 == 0)
        {
            const int mid = 2 + (round / 2) % 4;
            Run(rack, "delete " + std::to_string(mid));
            Run(rack, "insert " + std::to_string(mid) + " " + m_Ids[size_t(chain[size_t(mid)])]);
            move(1, 5);
            move(6, 2);
        }
        else
            Run(rack, "replace 5 " + m_Ids[size_t(chain[5])]);
    }

    std::vector<void*> m_Strips;
    std::vector<std::string> m_Ids;                       // by strip slot
    std::vector<std::vector<ShellLV2Control>> m_Controls; // by strip slot
    std::vector<std::vector<int>> m_Chains;               // each rack's slots: the strip slot it holds
};

TEST_F(RackStreamingStress, NoAllocationOnTheAudioThreadsWhileRecallsParametersAndEditsRun)
{
    const char* setting = std::getenv("TQ_STREAMING_SECONDS");
    const double seconds = setting != nullptr ? std::atof(setting) : 10.0;

    // Snapshot 0 as made; snapshot 1 with every first control moved and another EQ state (its
    // keyboard tuning), so that recalling one after the other swaps every rack's EQ instance.
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Made", "", false), 0);
    for (int r = 0; r < kRacks; ++r)
        ChangeParameters(r, 1);
    Settle();
    // The EQ's own presets in the session keep its state through the parameter changes; snapshot 1
    // takes them retuned.
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 1, "Moved", "", false), 0);
    tq_session::SnapShotData moved;
    moved.m_number = 1;
    ASSERT_TRUE(m_Core->Session()->i_get_snapshot_data(moved).ok());
    ASSERT_EQ(moved.m_racks.size(), size_t(kRacks));
    for (const auto& rack : moved.m_racks)
        for (const auto& plug : rack.m_plugs)
            if (plug.m_slot == kEQ)
            {
                std::string text = plug.m_preset;
                const size_t tuning = text.find("&quot;440.0&quot;");
                ASSERT_NE(tuning, std::string::npos) << "rack " << rack.m_number << ":\n" << text;
                text.replace(tuning, 17, "&quot;442.0&quot;");
                ASSERT_TRUE(m_Core->Session()->i_set_plug_preset(rack.m_number, kEQ, text).ok());
            }
    ASSERT_EQ(TQCStoreSnapshot(m_Engine, 1), 0);
    moved.clear();
    moved.m_number = 1;
    ASSERT_TRUE(m_Core->Session()->i_get_snapshot_data(moved).ok());
    size_t retuned = 0;
    for (const auto& rack : moved.m_racks)
        for (const auto& plug : rack.m_plugs)
            retuned += plug.m_slot == kEQ && plug.m_preset.find("&quot;442.0&quot;") != std::string::npos;
    ASSERT_EQ(retuned, size_t(kRacks));

    // The workers are marked at their next pass, the I/O thread after each buffer.
    ASSERT_NE(Connection(), nullptr);
    EXPECT_GT(tq_test::MarkWorkers(*Connection()->ChainElement()), 0u);
    tq_coreaudio::SetBufferTimer(&CountBuffer, nullptr);
    while (gBlocks.load() < 16) // every thread has run a block before the count starts
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    std::vector<float> noise(size_t(kFrames) * 16 * kChannels); // sixteen blocks on every input
    uint32_t seed = 7;
    size_t samples = 0, notFinite = 0;
    int round = 0, recalled = 0;
    AllocationCounter::StartOnMarkedThreads();
    const long blocksBefore = gBlocks.load();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end || round < 20)
    {
        ++round;
        for (float& x : noise)
        {
            seed = seed * 1664525u + 1013904223u;
            x = 0.25f * (float(seed >> 8) / float(1u << 24) - 0.5f);
        }
        ASSERT_TRUE(tq_coreaudio::FeedInput(m_Device, noise));
        ChangeParameters(round % kRacks, round);
        Edit((round + 3) % kRacks, round);
        Settle();
        recalled += TQCRecallSnapshot(m_Engine, round % 2) == 0 ? 1 : 0;
        const std::vector<float> output = tq_coreaudio::TakeOutput(m_Device);
        samples += output.size();
        for (float x : output)
            notFinite += std::isfinite(x) ? 0 : 1;
    }
    const long allocations = AllocationCounter::Stop();
    const long streamed = gBlocks.load() - blocksBefore;
    tq_coreaudio::SetBufferTimer(nullptr, nullptr);

    EXPECT_EQ(allocations, 0) << streamed << " blocks, " << round << " rounds";
    EXPECT_EQ(recalled, round);
    EXPECT_GT(streamed, 0);
    EXPECT_GT(samples, 0u);
    EXPECT_EQ(notFinite, 0u);
    // Every rack runs its whole chain as edited, through all the recalls.
    for (int r = 0; r < kRacks; ++r)
        for (int s = 0; s < kSlots; ++s)
        {
            void* rack = m_Strips[size_t(r)];
            Run(rack, "instance " + std::to_string(s));
            const std::string id = m_Ids[size_t(m_Chains[size_t(r)][size_t(s)])];
            EXPECT_NE(Dump(rack).find("slot A " + std::to_string(s) + ": " + id + " "), std::string::npos)
                << Dump(rack);
        }
}

} // namespace
