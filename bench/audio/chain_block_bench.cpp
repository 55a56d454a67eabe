// One block of 64 frames through sine source -> process chain element (an empty process function,
// 2 inputs, 2 side-chain channels, 100 MIDI events waiting) -> sink of a native connection on the
// None device, beside the floor: calling the same process function directly on the same buffers.
// The host's overhead per block is the difference, against the 1333 µs period of 64 frames at
// 48 kHz (goal under 1 %); heap allocations per block (goal 0).
#include "audio/chain/ZCSinSampleSource.h"
#include "audio/chain/ZCZefraProcessChainElement.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/native/ZCTQNativeAudioConnection.h"
#include "audio/native/ZCTQNativeAudioNoneDevice.h"
#include "bench/support/TQLatencySamples.h"
#include "bench/process/AllocationCounter.h"
#include "audio/blocks/ZCSampleSink.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "tests/audio/TQProcessUnit.h"

#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

using namespace ZPAPI_1;

namespace
{

const unsigned kFrames = 64;
const double kPeriodMicroseconds = kFrames * 1000000.0 / 48000.0;
const int kBlocks = 200000;

void EmptyProcess(ZefraSoundBuf*, int32_t, int32_t, ZefraSoundBuf*, int32_t, int32_t* result, char*, char*,
                  ExternStruct*, sNativeShellInfo*)
{
    *result = 0;
    benchmark::ClobberMemory();
}

struct Rig
{
    Rig() : device(new ZCTQNativeAudioNoneDevice(nullptr)), ring(ZCZefraProcChainElemBase::kMidiRingSize)
    {
        device->SetCurrentBufferSize(kFrames);
        TQAllocateProcessUnit(memory, 16, 16);
        element = new ZCZefraProcessChainElement(kFrames, &EmptyProcess, &memory, 0, kZefraStem_Stereo,
                                                 kZefraStem_Stereo, nullptr, 1, ring.data(), &readIndex,
                                                 &writeIndex);
        connection = static_cast<ZCTQNativeAudioConnection*>(
            device->CreateConnection({0, 1}, {0, 1}, {2, 3}, element));
        if (connection != nullptr)
        {
            connection->SetSource(new ZCSinSampleSource(48000.0, 1000.0));
            connection->Enable();
        }
        // The device's workers start on their own threads (and allocate while they do): one pass
        // makes sure they all run before anything is counted. The blocks below are pulled here.
        device->ErrandManager()->StartErrands();
        device->ErrandManager()->WaitForErrandsToComplete();
    }
    ~Rig()
    {
        if (connection != nullptr)
            connection->DestroyConnection();
        delete element;
        device->Release();
    }
    // 100 events wait in the ring before every block.
    void QueueEvents() { writeIndex = (readIndex + 101) % ZCZefraProcChainElemBase::kMidiRingSize; }

    ZCTQNativeAudioNoneDevice* device;
    zxZefraV9_7::ZCProcessMemoryBackEnd memory;
    std::vector<zxZefraV9_7::zxMIDI::ZefraMidiEvent> ring;
    unsigned readIndex = ZCZefraProcChainElemBase::kMidiRingSize - 1;
    unsigned writeIndex = 0;
    ZCZefraProcessChainElement* element = nullptr;
    ZCTQNativeAudioConnection* connection = nullptr;
};

// The process call as a host without a chain makes it: two stereo inputs, a stereo side chain and
// a stereo output, interleaved, with the process memory's bracket.
struct Direct
{
    Direct() : in(kFrames * 2), side(kFrames * 2), out(kFrames * 2)
    {
        inputs[0] = {in.data(), 2, 1, 0, 0};
        inputs[1] = {in.data() + 1, 2, 1, 0, 0};
        inputs[2] = {side.data(), 2, 1, 0, 0};
        inputs[3] = {side.data() + 1, 2, 1, 0, 0};
        outputs[0] = {out.data(), 2, 1, 0, 0};
        outputs[1] = {out.data() + 1, 2, 1, 0, 0};
    }
    void Call(zxZefraV9_7::ZCProcessMemoryBackEnd& memory)
    {
        int32_t result = 0;
        memory.PreProcess();
        EmptyProcess(inputs, 4, kFrames, outputs, 2, &result, memory.GetActiveCoefsPtr(),
                     memory.GetStatesPtr(), memory.GetExternsPtr(0), &shell);
        memory.PostProcess();
    }
    std::vector<float> in, side, out;
    ZefraSoundBuf inputs[4];
    ZefraSoundBuf outputs[2];
    sNativeShellInfo shell;
};

// The block through the chain, and in the same loop the direct call on buffers of the same shape:
// overhead_pct_of_period is the difference of the medians against the period.
void BM_ChainBlock(benchmark::State& state)
{
    Rig rig;
    if (rig.connection == nullptr)
    {
        state.SkipWithError("no connection");
        return;
    }
    ZCSampleSink* sink = rig.connection->Sink();
    ZSStreamInfo info;
    Direct direct;
    TQLatencySamples samples(kBlocks), directSamples(kBlocks);
    long allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        rig.QueueEvents();
        const auto start = std::chrono::steady_clock::now();
        sink->GetSampleData(info);
        const auto middle = std::chrono::steady_clock::now();
        direct.Call(rig.memory);
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Stop();
        samples.Add(middle - start);
        directSamples.Add(end - middle);
    }
    state.counters["allocs_per_block"] = double(allocations) / double(state.iterations());
    state.counters["events_last_block"] = rig.element->ShellInfo().fNumMIDIEvents;
    const double chain = samples.Report(state, kPeriodMicroseconds);
    const double floor = directSamples.Report(state, kPeriodMicroseconds, "direct_");
    state.counters["overhead_pct_of_period"] = 100.0 * (chain - floor) / kPeriodMicroseconds;
}

// The floor alone: the same function on the same kind of buffers, called straight.
void BM_DirectCall(benchmark::State& state)
{
    Rig rig;
    Direct direct;
    TQLatencySamples samples(kBlocks);
    long allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        const auto start = std::chrono::steady_clock::now();
        direct.Call(rig.memory);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocations += AllocationCounter::Stop();
        samples.Add(elapsed);
    }
    state.counters["allocs_per_block"] = double(allocations) / double(state.iterations());
    samples.Report(state, kPeriodMicroseconds);
}

} // namespace

BENCHMARK(BM_DirectCall)->Iterations(kBlocks)->UseRealTime();
BENCHMARK(BM_ChainBlock)->Iterations(kBlocks)->UseRealTime();

BENCHMARK_MAIN();
