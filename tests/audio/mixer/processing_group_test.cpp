// How a processing group shares a block between the audio thread and its workers, on the loopback
// device stepped one buffer at a time: cheap groups run on the audio thread alone, expensive ones
// wake workers (also when a unit's cost jumps), and removing a unit while blocks run holds no block
// up for longer than the unit itself takes, with block times read on the loopback's host clock.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"
#include "audio/mixer/ZSProcessingGroup.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQHookUnit.h"
#include "tests/audio/TQMixerRig.h"

#include <CoreAudio/HostTime.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_test;

// Busy for the nanoseconds it points at (a plug-in that costs that much).
void Busy(void* nanos)
{
    const uint64_t cost = static_cast<std::atomic<uint64_t>*>(nanos)->load(std::memory_order_relaxed);
    const uint64_t until = ZCErrandThread::NowNanos() + cost;
    while (ZCErrandThread::NowNanos() < until)
    {
    }
}

// The loopback device, stepped by the test, and the mixer path with a gain in each group.
class ProcessingGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Open(256, true));
        ASSERT_TRUE(rig.AddGains(first, 0.5f, second, 3.0f));
    }

    void TearDown() override
    {
        for (auto& unit : hooks)
            path.connection->RemoveProcessUnit(&unit->pair, 0);
        rig.Close();
    }

    void AddHooks(int count, void (*hook)(void*), void* argument)
    {
        for (int i = 0; i < count; ++i)
        {
            hooks.emplace_back(new TQHookUnit);
            ASSERT_TRUE(hooks.back()->Load(hook, argument));
            ASSERT_EQ(0, path.connection->AddProcessUnit(&hooks.back()->pair, 0));
        }
    }

    ZCErrandManager& Workers(unsigned group) { return *path.element->Group(group)->workers; }

    std::vector<uint64_t> Passes(unsigned group)
    {
        std::vector<uint64_t> passes;
        for (size_t w = 0; w < Workers(group).WorkerCount(); ++w)
            passes.push_back(Workers(group).Worker(w)->PassCount());
        return passes;
    }

    // Workers of the group that ran a pass since `before`.
    unsigned WorkersWoken(unsigned group, const std::vector<uint64_t>& before)
    {
        unsigned woken = 0;
        for (size_t w = 0; w < before.size(); ++w)
            if (Workers(group).Worker(w)->PassCount() != before[w])
                ++woken;
        return woken;
    }

    // Blocks of a sine through both groups: whether every output sample is input x 1.5.
    bool StepAndCheck(unsigned blocks)
    {
        std::vector<float> input(size_t(blocks) * 256 * 2);
        for (size_t k = 0; k < input.size(); ++k)
            input[k] = 0.5f * float(k % 97) / 97.0f;
        tq_coreaudio::TakeOutput(loop);
        if (!tq_coreaudio::FeedInput(loop, input) || !tq_coreaudio::Step(loop, blocks))
            return false;
        const std::vector<float> output = tq_coreaudio::TakeOutput(loop);
        if (output.size() != input.size())
            return false;
        for (size_t k = 0; k < input.size(); ++k)
            if (output[k] != input[k] * 0.5f * 3.0f)
                return false;
        return true;
    }

    TQLoopbackRig rig;
    const AudioDeviceID& loop = rig.loop;
    TQMixerPath& path = rig.path;
    ZCTQCoreAudioDevice*& device = rig.device;
    TQGainUnit first, second;
    std::vector<std::unique_ptr<TQHookUnit>> hooks;
};

// The work the units cost decides the workers woken: none below the cost of a wake, more than one
// (where the machine has the CPUs) for units that cost milliseconds, and a unit that suddenly costs
// far more is re-measured within a few blocks. The wake is taken to cost a millisecond (a slow
// machine's), so the units' costs are far from it on any machine and build.
TEST_F(ProcessingGroupTest, WorkersAreWokenAsTheUnitsCostPaysFor)
{
    struct Case
    {
        const char* name;
        uint64_t costBefore; // nanoseconds a unit costs for the first blocks
        uint64_t costAfter;  // and from then on
        bool wakes;
    };
    const Case cases[] = {
        {"cheap", 0, 0, false},
        {"cheap, then ten thousand times dearer", 200, 2000000, true},
        {"expensive", 2000000, 2000000, true},
    };
    const unsigned limit = path.element->Group(0)->WakeLimit();
    for (unsigned g = 0; g < 2; ++g)
        for (size_t w = 0; w < Workers(g).WorkerCount(); ++w)
            Workers(g).Worker(w)->SeedWakeNanos(1000000);
    std::atomic<uint64_t> cost(0);
    AddHooks(8, &Busy, &cost);
    ASSERT_EQ(0, device->SetStreaming(true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cost = c.costBefore;
        ASSERT_TRUE(StepAndCheck(3));
        const std::vector<uint64_t> before0 = Passes(0), before1 = Passes(1);
        ASSERT_TRUE(StepAndCheck(4));
        if (c.costBefore == c.costAfter)
        {
            EXPECT_EQ(0u, WorkersWoken(1, before1)); // two gains: never worth a wake
            if (!c.wakes)
                EXPECT_EQ(0u, WorkersWoken(0, before0));
            else
                EXPECT_GE(WorkersWoken(0, before0), std::min(2u, limit));
            continue;
        }
        EXPECT_EQ(0u, WorkersWoken(0, before0));
        cost = c.costAfter;
        unsigned blocks = 0;
        while (blocks < 6 && WorkersWoken(0, before0) == 0)
        {
            ASSERT_TRUE(StepAndCheck(1));
            ++blocks;
        }
        if (limit > 0)
        {
            EXPECT_GT(WorkersWoken(0, before0), 0u) << "after " << blocks << " blocks";
        }
    }
}

// A unit of a given cost that counts its calls.
struct CountedUnit
{
    uint64_t nanos = 0;
    std::atomic<int> calls{0};
};

void CountAndBusy(void* unit)
{
    CountedUnit* u = static_cast<CountedUnit*>(unit);
    u->calls.fetch_add(1);
    const uint64_t until = ZCErrandThread::NowNanos() + u->nanos;
    while (ZCErrandThread::NowNanos() < until)
    {
    }
}

// However the workers come (woken in time, late, or not at all where the machine has one CPU),
// and whoever takes units from somebody else's slice, every unit runs exactly once a block.
TEST_F(ProcessingGroupTest, EveryUnitRunsOnceABlockWhoeverTakesIt)
{
    for (size_t w = 0; w < Workers(0).WorkerCount(); ++w)
        Workers(0).Worker(w)->SeedWakeNanos(1000); // a wake pays for itself: as many as the limit
    const int kUnits = 13;
    std::vector<std::unique_ptr<CountedUnit>> units;
    for (int i = 0; i < kUnits; ++i)
    {
        units.emplace_back(new CountedUnit);
        units.back()->nanos = uint64_t(i % 4 == 0 ? 400000 : 20000 * (i % 4)); // some slices dearer
        hooks.emplace_back(new TQHookUnit);
        ASSERT_TRUE(hooks.back()->Load(&CountAndBusy, units.back().get()));
        ASSERT_EQ(0, path.connection->AddProcessUnit(&hooks.back()->pair, 0));
    }
    ASSERT_EQ(0, device->SetStreaming(true));
    for (int b = 0; b < 30; ++b)
    {
        ASSERT_TRUE(StepAndCheck(1));
        for (int i = 0; i < kUnits; ++i)
            ASSERT_EQ(b + 1, units[size_t(i)]->calls.load()) << "unit " << i << ", block " << b;
    }
}

// A device that notes the host-clock time of each block and the hook calls in it.
class ClockedBlocks : public ZCTQCoreAudioDevice
{
public:
    explicit ClockedBlocks(AudioDeviceID id) : ZCTQCoreAudioDevice(nullptr, id, false, true) {}

    bool AudioCallback(float* output, unsigned long frames) override
    {
        calls.store(0);
        const UInt64 start = AudioGetCurrentHostTime();
        const bool stopped = ZCTQCoreAudioDevice::AudioCallback(output, frames);
        const UInt64 end = AudioGetCurrentHostTime();
        lengths.push_back(AudioConvertHostTimeToNanos(end - start));
        unitsRun.push_back(calls.load());
        return stopped;
    }

    std::atomic<int> calls{0};
    std::vector<UInt64> lengths; // the I/O thread's, read after it stopped
    std::vector<int> unitsRun;
};

// One unit's time on the loopback's host clock: each unit advances it by this much.
const UInt64 kUnitNanos = 1000000000ull;

void StepClock(void* device)
{
    static_cast<ClockedBlocks*>(device)->calls.fetch_add(1);
    tq_coreaudio::AdvanceHostClock(kUnitNanos);
}

struct Gate
{
    std::atomic<bool> inside{false};
    std::atomic<bool> open{false};
};

void WaitAtGate(void* gate)
{
    Gate* g = static_cast<Gate*>(gate);
    g->inside = true;
    while (!g->open.load())
        std::this_thread::yield();
}

TEST(ProcessingGroupRemoval, RemovingUnitsWhileBlocksRunHoldsNoBlockUpLongerThanAUnit)
{
    TQLoopbackRig rig;
    const AudioDeviceID loop = rig.Reset();
    ClockedBlocks* device = new ClockedBlocks(loop);
    ASSERT_TRUE(rig.Open(64, true, device));
    TQMixerPath& path = rig.path;
    std::vector<std::unique_ptr<TQHookUnit>> units;
    for (int i = 0; i < 6; ++i)
    {
        units.emplace_back(new TQHookUnit);
        ASSERT_TRUE(units.back()->Load(&StepClock, device));
        ASSERT_EQ(0, path.connection->AddProcessUnit(&units.back()->pair, i % 2));
    }
    Gate gate;
    TQHookUnit gated;
    ASSERT_TRUE(gated.Load(&WaitAtGate, &gate));
    ASSERT_EQ(0, path.connection->AddProcessUnit(&gated.pair, 0));
    device->lengths.reserve(1000);
    device->unitsRun.reserve(1000);
    ASSERT_EQ(0, device->SetStreaming(true));

    // A unit taken out while it runs: the removal waits for that call, not the other way round.
    std::thread block([&] { EXPECT_TRUE(tq_coreaudio::Step(loop)); });
    while (!gate.inside.load())
        std::this_thread::yield();
    std::atomic<bool> removed(false);
    std::thread remover(
        [&]
        {
            EXPECT_EQ(0, path.connection->RemoveProcessUnit(&gated.pair, 0));
            removed = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(removed.load()); // the unit's call is still running
    gate.open = true;
    block.join();
    remover.join();
    EXPECT_TRUE(removed.load());

    // Units taken out and put back all the time while blocks run.
    std::atomic<bool> stop(false);
    std::atomic<int> changes(0);
    std::thread editor(
        [&]
        {
            while (!stop.load())
            {
                TQHookUnit& unit = *units[size_t(changes.load() % 6)];
                const int group = changes.load() % 2;
                EXPECT_EQ(0, path.connection->RemoveProcessUnit(&unit.pair, group));
                EXPECT_EQ(0, path.connection->AddProcessUnit(&unit.pair, group));
                ++changes;
            }
        });
    for (int i = 0; i < 300 || changes.load() < 50; ++i)
        ASSERT_TRUE(tq_coreaudio::Step(loop));
    stop = true;
    editor.join();
    device->SetStreaming(false);
    ASSERT_GE(device->lengths.size(), 300u);
    size_t held = 0;
    for (size_t b = 1; b < device->lengths.size(); ++b)
        if (device->lengths[b] > UInt64(device->unitsRun[b] + 1) * kUnitNanos)
            ++held;
    EXPECT_EQ(0u, held);
    rig.Close();
}

} // namespace
