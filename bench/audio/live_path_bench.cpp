// The path of every show: 64 process units (one gain process library per rack, 32 in each of the
// two processing groups) on all workers, the loopback device clocked by its real-time thread at 48
// kHz. Each block is timed from the device's audio callback (entered by the I/O procedure once the
// inputs are rendered) to its return after the last group's completion doorbell, over 10,000
// blocks, beside the floor: the same 64 calls one after another on one thread (and, as a second
// floor, the same calls once a period, when the rest of the machine has had the caches and the
// CPU in between). Goals: the median at
// most twice the floor's plus one measured wake of a worker, p99 under a third of the period, and no
// allocation on the I/O thread or the workers. The load average at the start and the end and the
// machine's wake round trip are printed beside them.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"
#include "audio/mixer/ZCMixerNativeProcessingGroupErrand.h"
#include "audio/mixer/ZSProcessUnit.h"
#include "audio/mixer/ZSProcessingGroup.h"
#include "bench/support/TQLatencySamples.h"
#include "bench/audio/TQMachineNoise.h"
#include "bench/process/AllocationCounter.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"
#include "tests/audio/TQWorkerMarks.h"

#include <benchmark/benchmark.h>

#include <stdio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{

const int kBlocks = 10000;
const int kUnitsPerGroup = 32;

// The loopback device, timing its audio callbacks on the I/O thread (into reserved storage).
class TimedDevice : public ZCTQCoreAudioDevice
{
public:
    TimedDevice(AudioDeviceID id) : ZCTQCoreAudioDevice(nullptr, id, false, true), samples(kBlocks) {}

    bool AudioCallback(float* output, unsigned long frames) override
    {
        AllocationCounter::MarkThisThread();
        const auto start = std::chrono::steady_clock::now();
        const bool stopped = ZCTQCoreAudioDevice::AudioCallback(output, frames);
        if (recording.load(std::memory_order_acquire))
        {
            samples.Add(std::chrono::steady_clock::now() - start);
            recorded.fetch_add(1, std::memory_order_release);
        }
        return stopped;
    }

    TQLatencySamples samples;
    std::atomic<bool> recording{false};
    std::atomic<int> recorded{0};
};

void BM_LivePath(benchmark::State& state)
{
    const int frames = int(state.range(0));
    const double period = frames * 1000000.0 / 48000.0;
    const double loadStart = tq_bench::LoadAverage();
    const tq_bench::WakeRoundTrip roundTrip = tq_bench::MeasureWakeRoundTrip();
    const double wake = double(ZCErrandThread::MeasuredWakeNanos()) / 1000.0;
    tq_coreaudio::ResetVirtualDevices();
    const AudioDeviceID loop = tq_coreaudio::LoopbackDeviceID();
    tq_test::TQMatrix matrix;
    if (!matrix.Init(4 * kUnitsPerGroup + 2, 2))
    {
        state.SkipWithError("no matrix");
        return;
    }
    TimedDevice* device = new TimedDevice(loop);
    device->SetCurrentBufferSize(frames);
    tq_test::TQMixerPath path;
    std::vector<std::unique_ptr<tq_test::TQGainUnit>> units;
    if (device->SetActive(true) != 0 || !path.Make(device, matrix))
    {
        state.SkipWithError("the loopback device did not start");
        device->Release();
        return;
    }
    // Group 0: device inputs -> internal pairs; group 1: each pair -> another internal pair, the
    // last one to the device outputs.
    for (int group = 0; group < 2; ++group)
        for (int u = 0; u < kUnitsPerGroup; ++u)
        {
            const unsigned pair = matrix.firstInternal + 2u * unsigned(u);
            const unsigned from = group == 0 ? matrix.firstInput : pair;
            unsigned to = group == 0 ? pair : pair + 2u * kUnitsPerGroup;
            if (group == 1 && u == kUnitsPerGroup - 1)
                to = matrix.firstOutput;
            units.emplace_back(new tq_test::TQGainUnit);
            if (!units.back()->Load(from, to, 2, 0.9f) ||
                path.connection->AddProcessUnit(&units.back()->pair, group) != 0)
            {
                state.SkipWithError("a unit did not load");
                return;
            }
        }
    tq_test::MarkWorkers(*path.element);
    path.connection->AddInputChannel(-1);
    path.connection->AddOutputChannel(-1);

    // The floor: the same calls in a row on this thread, over the phase-0 descriptors.
    TQLatencySamples floor(kBlocks);
    std::vector<ZSProcessUnit> records(units.size());
    for (size_t k = 0; k < units.size(); ++k)
        records[k].unit = &units[k]->pair;
    ZPAPI_1::sNativeShellInfo shell;
    shell.fBlockSize = frames;
    for (int block = 0; block < kBlocks; ++block)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const ZSProcessUnit& record : records)
            ZCMixerNativeProcessingGroupErrand::RunUnit(record, matrix.memory.get_soundbufs(), &shell);
        floor.Add(std::chrono::steady_clock::now() - start);
    }

    // The same calls once a period, as the device makes them: what caches and clocks left cold by
    // the rest of the machine between two blocks cost.
    const int coldBlocks = 2000;
    TQLatencySamples cold(coldBlocks);
    for (int block = 0; block < coldBlocks; ++block)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(int(period)));
        const auto start = std::chrono::steady_clock::now();
        for (const ZSProcessUnit& record : records)
            ZCMixerNativeProcessingGroupErrand::RunUnit(record, matrix.memory.get_soundbufs(), &shell);
        cold.Add(std::chrono::steady_clock::now() - start);
    }

    if (device->SetStreaming(true) != 0)
    {
        state.SkipWithError("streaming did not start");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // workers marked, everything warm
    long allocations = 0;
    const auto passes = [&]
    {
        uint64_t sum = 0;
        for (unsigned g = 0; g < 2; ++g)
            for (size_t w = 0; w < path.element->Group(g)->workers->WorkerCount(); ++w)
                sum += path.element->Group(g)->workers->Worker(w)->PassCount();
        return sum;
    };
    const uint64_t passesBefore = passes();
    for (auto _ : state)
    {
        AllocationCounter::StartOnMarkedThreads();
        device->recording.store(true, std::memory_order_release);
        while (device->recorded.load(std::memory_order_acquire) < kBlocks)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->recording.store(false, std::memory_order_release);
        allocations = AllocationCounter::Stop();
    }
    device->SetStreaming(false);
    const int blocks = device->recorded.load();
    // Workers woken a block, over both groups: none while the units cost less than a wake.
    state.counters["worker_passes_per_block"] =
        double(passes() - passesBefore) / double(blocks > 0 ? blocks : 1);
    state.counters["blocks"] = blocks;
    state.counters["period_us"] = period;
    state.counters["allocs_per_block"] = double(allocations) / double(blocks > 0 ? blocks : 1);
    device->samples.Report(state, period);
    const double serial = floor.Report(state, period, "serial_");
    cold.Report(state, period, "serial_once_a_period_");
    state.counters["wake_us"] = wake; // one wake of a sleeping worker, as the groups measure it
    state.counters["goal_median_us"] = 2.0 * serial + wake;
    state.counters["goal_p99_us"] = period / 3.0;
    // Other work on the machine moves the wake-ups of the workers.
    state.counters["load_avg_start"] = loadStart;
    state.counters["load_avg_end"] = tq_bench::LoadAverage();
    state.counters["wake_round_trip_p50_us"] = roundTrip.p50Micros;
    state.counters["wake_round_trip_p99_us"] = roundTrip.p99Micros;
    path.Destroy(device);
    device->Release();
    units.clear();
    tq_coreaudio::ResetVirtualDevices();
}

} // namespace

BENCHMARK(BM_LivePath)->Arg(64)->Arg(256)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
