// How a processing group shares a block between the audio thread and its workers, on the loopback
// device stepped one buffer at a time: cheap groups run on the audio thread alone, expensive ones
// wake workers (also when a unit's cost jumps), and removing a unit while blocks run holds no block
// up for longer than the unit itself takes, with block times read on the loopback's host clock.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"
#include "audio/mixer/ZSProcessingGroup.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "process/common/CZefraDenormalizer.h"
#include "tests/audio/TQHookUnit.h"
#include "tests/audio/TQMixerRig.h"

#include <CoreAudio/HostTime.h>

#include <sched.h>
#include <xmmintrin.h>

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

    // Returns once no worker is in a pass: one rung late in a block before has finished it.
    void WaitForIdleWorkers()
    {
        for (unsigned g = 0; g < 2; ++g)
            for (size_t w = 0; w < Workers(g).WorkerCount(); ++w)
                while (!Workers(g).Worker(w)->IsPassDone())
                    std::this_thread::yield();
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

// The work the units cost decides the workers woken: none while a worker's share is worth less than
// its wake, more than one (where the machine has the CPUs) for units that cost milliseconds, and a
// unit that suddenly costs ten times more, or far more, is re-measured within a few blocks. The
// wake is taken to cost a millisecond (a slow machine's), so the units' costs are far from it on
// any machine and build.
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
        {"half a wake for two threads, then ten times dearer", 120000, 1200000, true},
        {"cheap, then ten thousand times dearer", 200, 2000000, true},
        {"expensive", 2000000, 2000000, true},
    };
    const unsigned limit = path.element->Group(0)->WakeLimit();
    std::atomic<uint64_t> cost(0);
    AddHooks(8, &Busy, &cost);
    ASSERT_EQ(0, device->SetStreaming(true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case from the same slow wake: what the workers measured in the case before is not
        // this machine's slow one.
        for (unsigned g = 0; g < 2; ++g)
            for (size_t w = 0; w < Workers(g).WorkerCount(); ++w)
                Workers(g).Worker(w)->SeedWakeNanos(1000000);
        cost = c.costBefore;
        ASSERT_TRUE(StepAndCheck(3));
        WaitForIdleWorkers();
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

// A unit of the held-worker test: one unit's time on the host clock, and a little real time, so
// that its share is worth a worker's wake. Armed at the start, every worker that starts its share
// waits at the gate; armed in a unit, the first call on a worker thread does.
struct HeldBlock
{
    ClockedBlocks* device = nullptr;
    std::atomic<std::thread::id> audioThread{};
    std::atomic<bool> armed{false};
    std::atomic<bool> inside{false};
    std::atomic<bool> open{false};
    std::atomic<bool> atStart{false}; // the gate is where a worker starts its share, else in a unit

    bool Hold(bool once)
    {
        bool expected = true;
        if (!(once ? armed.compare_exchange_strong(expected, false) : armed.load()))
            return false;
        inside = true;
        while (!open.load())
            std::this_thread::yield();
        return true;
    }
};

void StepClockOrHold(void* context)
{
    HeldBlock* h = static_cast<HeldBlock*>(context);
    if (!h->atStart.load() && std::this_thread::get_id() != h->audioThread.load() && h->Hold(true))
    {
        // Held inside the unit: the unit is in flight, and so is its time.
    }
    h->device->calls.fetch_add(1);
    tq_coreaudio::AdvanceHostClock(kUnitNanos);
    const uint64_t until = ZCErrandThread::NowNanos() + 100000;
    while (ZCErrandThread::NowNanos() < until)
    {
    }
}

void HoldAtStart(void* context, int)
{
    HeldBlock* h = static_cast<HeldBlock*>(context);
    if (h->atStart.load())
        h->Hold(false);
}

// A device that also tells the test which thread its callbacks run on.
class ClockedHeldBlocks : public ClockedBlocks
{
public:
    ClockedHeldBlocks(AudioDeviceID id, HeldBlock* h) : ClockedBlocks(id), held(h) {}
    bool AudioCallback(float* output, unsigned long frames) override
    {
        held->audioThread = std::this_thread::get_id();
        return ClockedBlocks::AudioCallback(output, frames);
    }
    HeldBlock* held;
};

// Workers held off their CPUs before they take a unit do not hold the block: the audio thread runs
// their slices. A worker held inside a unit holds the block no longer than that one unit: the rest
// of the block's units, its own slice's too, are run by the others while it is held.
TEST(ProcessingGroupHeldWorker, AHeldWorkerHoldsTheBlockNoLongerThanItsOneUnit)
{
    HeldBlock held; // outlives the rig, whose workers call it
    TQLoopbackRig rig;
    const AudioDeviceID loop = rig.Reset();
    ClockedHeldBlocks* device = new ClockedHeldBlocks(loop, &held);
    held.device = device;
    ASSERT_TRUE(rig.Open(64, true, device));
    TQMixerPath& path = rig.path;
    ZSProcessingGroup* group = path.element->Group(0);
    const int kUnits = 8;
    std::vector<std::unique_ptr<TQHookUnit>> units;
    for (int i = 0; i < kUnits; ++i)
    {
        units.emplace_back(new TQHookUnit);
        ASSERT_TRUE(units.back()->Load(&StepClockOrHold, &held));
        ASSERT_EQ(0, path.connection->AddProcessUnit(&units.back()->pair, 0));
    }
    if (group->WakeLimit() == 0)
    {
        rig.Close();
        GTEST_SKIP() << "one CPU: no worker to hold";
    }
    group->SetWorkerStartHook(&HoldAtStart, &held);
    device->lengths.reserve(1000);
    device->unitsRun.reserve(1000);
    ASSERT_EQ(0, device->SetStreaming(true));

    for (bool atStart : {true, false})
    {
        SCOPED_TRACE(atStart ? "every worker held before its first unit" : "a worker held inside a unit");
        held.atStart = atStart;
        held.inside = false;
        bool wasHeld = false;
        for (int attempt = 0; attempt < 300 && !wasHeld; ++attempt)
        {
            held.open = false;
            held.armed = true;
            for (size_t w = 0; w < group->workers->WorkerCount(); ++w)
                group->workers->Worker(w)->SeedWakeNanos(1000); // every share pays for a wake
            const size_t before = device->lengths.size();
            std::atomic<bool> done(false);
            std::thread block(
                [&]
                {
                    EXPECT_TRUE(tq_coreaudio::Step(loop));
                    done = true;
                });
            // The block ends with the worker still held: all but the held unit run meanwhile.
            // (Should it wait for the worker, the gate opens after a long while, so that the test
            // fails instead of hanging.)
            const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            const int others = atStart ? kUnits : kUnits - 1;
            while (!done.load() && std::chrono::steady_clock::now() < guard)
            {
                if (!atStart && held.inside.load() && device->calls.load() >= others)
                    break;
                std::this_thread::yield();
            }
            wasHeld = held.inside.load();
            if (wasHeld)
            {
                if (atStart)
                    EXPECT_TRUE(done.load()) << "the block waited for a worker that had not begun";
                else
                    EXPECT_EQ(others, device->calls.load()) << "units waited behind the held one";
            }
            held.armed = false;
            held.open = true;
            block.join();
            ASSERT_EQ(before + 1, device->lengths.size());
            EXPECT_EQ(kUnits, device->unitsRun.back());
            EXPECT_LE(device->lengths.back(), UInt64(kUnits + 1) * kUnitNanos);
        }
        EXPECT_TRUE(wasHeld) << "no worker came in 300 blocks";
    }
    device->SetStreaming(false);
    group->SetWorkerStartHook(nullptr, nullptr);
    rig.Close();
}

// A unit that notes whether it ran with both bits on, and costs enough that a block's units are
// shared out to the workers a wake pays for.
struct FlushNotingUnit
{
    std::atomic<int> calls{0}, flushed{0};
};

void NoteFlush(void* unit)
{
    FlushNotingUnit* u = static_cast<FlushNotingUnit*>(unit);
    if ((_mm_getcsr() & CZefraDenormalizer::kGuardedMask) == CZefraDenormalizer::kGuardedMask)
        u->flushed.fetch_add(1);
    u->calls.fetch_add(1);
    const uint64_t until = ZCErrandThread::NowNanos() + 50000;
    while (ZCErrandThread::NowNanos() < until)
    {
    }
}

// Every unit runs with denormals flushed, whichever thread takes it (the audio thread or a worker), whatever
// control word the audio thread comes with; the audio thread gets its two bits back after the block.
TEST(ProcessingGroupDenormals, UnitsRunFlushedAndTheCallerGetsItsBitsBack)
{
    ZPAPI_1::sNativeShellInfo shell;
    shell.fBlockSize = 64;
    ZPAPI_1::ZefraSoundBuf* table = nullptr;
    ZSProcessingGroup group(0, &shell, &table, 64, 48000);
    for (size_t w = 0; w < group.workers->WorkerCount(); ++w)
        group.workers->Worker(w)->SeedWakeNanos(1); // a wake always pays: the workers take units too
    FlushNotingUnit noted;
    std::vector<std::unique_ptr<TQHookUnit>> units;
    for (int i = 0; i < 6; ++i)
    {
        units.emplace_back(new TQHookUnit);
        ASSERT_TRUE(units.back()->Load(&NoteFlush, &noted));
        ASSERT_EQ(0, group.AddProcess(&units.back()->pair));
    }
    const unsigned saved = _mm_getcsr();
    const unsigned base = 0x1f80; // exceptions masked, round to nearest
    for (unsigned bits :
         {0u, unsigned(CZefraDenormalizer::kFlushToZeroMask),
          unsigned(CZefraDenormalizer::kDenormalsAreZeroMask), CZefraDenormalizer::kGuardedMask})
    {
        SCOPED_TRACE(testing::Message() << "control word " << std::hex << (base | bits));
        noted.calls = 0;
        noted.flushed = 0;
        _mm_setcsr(base | bits);
        for (int b = 0; b < 20; ++b)
            group.RunBlock(true);
        const unsigned after = _mm_getcsr();
        _mm_setcsr(saved);
        EXPECT_EQ(after & CZefraDenormalizer::kGuardedMask, bits);
        EXPECT_EQ(noted.calls.load(), 6 * 20);
        EXPECT_EQ(noted.flushed.load(), 6 * 20);
    }
    for (auto& unit : units)
        EXPECT_EQ(0, group.RemoveProcess(&unit->pair));
}

// With one CPU the audio thread runs everything: expensive units wake no worker, and every unit
// runs once a block on the audio thread.
TEST(ProcessingGroupOneCPU, AMachineWithOneCPURunsEverythingOnTheAudioThread)
{
    cpu_set_t saved, one;
    ASSERT_EQ(0, sched_getaffinity(0, sizeof saved, &saved));
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &saved))
        ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(0, sched_setaffinity(0, sizeof one, &one)); // what is made from here on sees one CPU
    {
        HeldBlock held; // never armed
        TQLoopbackRig rig;
        const AudioDeviceID loop = rig.Reset();
        ClockedHeldBlocks* device = new ClockedHeldBlocks(loop, &held);
        held.device = device;
        ASSERT_TRUE(rig.Open(64, true, device));
        std::vector<std::unique_ptr<TQHookUnit>> units;
        for (int i = 0; i < 6; ++i)
        {
            units.emplace_back(new TQHookUnit);
            ASSERT_TRUE(units.back()->Load(&StepClockOrHold, &held));
            ASSERT_EQ(0, rig.path.connection->AddProcessUnit(&units.back()->pair, 0));
        }
        ZSProcessingGroup* group = rig.path.element->Group(0);
        EXPECT_EQ(0u, group->WakeLimit());
        std::vector<uint64_t> before;
        for (size_t w = 0; w < group->workers->WorkerCount(); ++w)
        {
            group->workers->Worker(w)->SeedWakeNanos(1); // a wake would always pay
            before.push_back(group->workers->Worker(w)->PassCount());
        }
        ASSERT_EQ(0, device->SetStreaming(true));
        for (int b = 0; b < 100; ++b)
            ASSERT_TRUE(tq_coreaudio::Step(loop));
        device->SetStreaming(false);
        for (size_t w = 0; w < before.size(); ++w)
            EXPECT_EQ(before[w], group->workers->Worker(w)->PassCount()) << "worker " << w;
        for (int run : device->unitsRun)
            EXPECT_EQ(6, run);
        rig.Close();
    }
    EXPECT_EQ(0, sched_setaffinity(0, sizeof saved, &saved));
}

} // namespace
