// An algorithm against the hosting library's process memory and host callback (no audio thread, so
// a bank switch is taken at once):
// - one parameter change to coefficient words: UpdateParamState -> UpdateParamSelf -> one
//   coefficient buffer created, filled, executed and freed. Goal: under 5 us, and no heap allocation
//   beyond the host's headers. Floor: a memcpy of the same word into the bank, in the same run.
// - a 64-control gesture: 64 changes chained and sent once. Goal: under 320 us.
// - one meter pass of 128 meters: ReadFromDSP and UpdateDisplay. Goal: under 0.5 ms (a 24 Hz pass).
#include <benchmark/benchmark.h>

#include "bench/framework_model/BenchAlgorithm.h"
#include "bench/process/AllocationCounter.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/extensions/ZCParamExtensionMeter.h"
#include "hosting/callback/CPluginInterface.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstring>
#include <memory>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// Also the number of coefficient words requested, since BenchAlgorithm writes parameter i into
// word i. A higher count here raises both together.
constexpr int kParams = 64;
constexpr int kMeters = 128;
constexpr int kChanges = 10000;

struct Rig
{
    // The order matters: parameters first, then FinishCreate, then the callback, whose address
    // ConnectToProcessMemory hands to the algorithm before it sizes the memory and makes the
    // process active.
    Rig()
    {
        ZefraComponentInfo info;
        info.m_ComponentType = kNativeCompType4CC;
        algorithm = std::make_unique<BenchAlgorithm>(info, container);
        // The controls go in before the meters, so they hold indices 0 to 63 and match coefficient
        // words 0 to 63. The meters follow at 64 to 191.
        for (int i = 0; i < kParams; ++i)
        {
            sCONTROL_PARAM param;
            param.SetScale(-60, 12, 0.01, 1001, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
            algorithm->GetParams().push_back(param);
        }
        for (int i = 0; i < kMeters; ++i)
        {
            // Each meter gets its state word and range through XML. Meter 0 reads word 16 and
            // meter 127 word 143, which is why 16 + kMeters = 144 state words are requested below.
            auto meter = std::make_unique<ZCParamExtensionMeter>(container, nullptr);
            const std::string xml =
                "<ExtensionClass><Dsp><StateOffset>" + std::to_string(16 + i) +
                "</StateOffset></Dsp><Range><Min>0</Min><Max>8</Max></Range></ExtensionClass>";
            XML::CXMLElement root;
            XML::CXMLTreeBuilder(root).BuildFromSingleBuffer(xml.data(), xml.size());
            meter->ReadFromXML(&root);
            sCONTROL_PARAM param;
            param.SetScale(-144, 0, 0.1, 1001, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
            // release() ends the unique_ptr's ownership, so the meter is not deleted at the end of
            // this loop pass.
            param.SetParamExtension(meter.release());
            algorithm->GetParams().push_back(param);
        }
        algorithm->FinishCreate();
        callback = std::make_unique<ZCCallBackNativeProxy>(memory, &listener);
        ConnectToProcessMemory(*algorithm, memory, *callback, kParams, 16 + kMeters);
    }

    // Members are destroyed in reverse order: the algorithm goes first, then the callback it
    // points to, then the listener and memory the callback was built with. Keep this order.
    ZTResContainerType container = nullptr;
    ZCProcessMemoryNative memory;
    CPluginInterface::CListener listener;
    std::unique_ptr<ZCCallBackNativeProxy> callback;
    std::unique_ptr<BenchAlgorithm> algorithm;
};

// Built on the first call and shared by the benchmarks below, so each one starts from the
// parameter states the previous one left.
Rig& TheRig()
{
    static Rig rig;
    return rig;
}

void BM_ParameterChangeToCoefficientWords(benchmark::State& state)
{
    Rig& rig = TheRig();
    long allocations = 0;
    long changes = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        for (int i = 0; i < kChanges; ++i)
        {
            // The state flips after each round of 64 controls: i = 0 to 63 sends 750, i = 64 to
            // 127 sends 250. Within an iteration a control therefore never gets the same state
            // twice in a row.
            ZPAPI_1::BUFFER_HEADER* chain =
                rig.algorithm->UpdateParamState(i % kParams, ((i / kParams) & 1) ? 250 : 750);
            rig.algorithm->SendAndFreeBuffers(chain, 0, true);
        }
        allocations += AllocationCounter::Stop();
        changes += kChanges;
    }
    // A rate that is inverted gives seconds per change: 10000 changes in 0.02 s show as 2e-6, or 2
    // us, to hold against the 5 us goal.
    state.counters["s_per_change"] =
        benchmark::Counter(double(changes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_change"] = double(allocations) / double(changes);
}
BENCHMARK(BM_ParameterChangeToCoefficientWords)->Unit(benchmark::kMillisecond);

// The floor: the same word copied into the passive bank.
void BM_Floor_MemcpyOfTheWord(benchmark::State& state)
{
    Rig& rig = TheRig();
    // Both pointers are fetched once, outside the timing; nothing in the loop switches banks, so
    // they stay right.
    char* bank = rig.memory.GetPassiveCoefsPtr();
    const char* word = rig.algorithm->GetPointerToCoef(eActiveSetup, 0);
    long copies = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kChanges; ++i)
        {
            // Words are 4 bytes, so the copies cycle through the first 256 bytes of the bank.
            // ClobberMemory keeps the compiler from dropping or merging them.
            std::memcpy(bank + 4 * (i % kParams), word, 4);
            benchmark::ClobberMemory();
        }
        copies += kChanges;
    }
    state.counters["s_per_change"] =
        benchmark::Counter(double(copies), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_MemcpyOfTheWord)->Unit(benchmark::kMillisecond);

void BM_Gesture64ChainedAndSentOnce(benchmark::State& state)
{
    Rig& rig = TheRig();
    long gestures = 0;
    int flip = 0;
    for (auto _ : state)
    {
        ZPAPI_1::BUFFER_HEADER* chain = nullptr;
        // Alternates 300 and 600 between gestures, so each control really changes every time.
        flip ^= 1;
        for (int i = 0; i < kParams; ++i)
        {
            ZPAPI_1::BUFFER_HEADER* one = rig.algorithm->UpdateParamState(i, flip ? 300 : 600);
            // The first buffer starts the chain; after that ChainBufs returns the head to carry on
            // with. Only that head is sent and freed, once for all 64 changes.
            chain = chain == nullptr ? one : rig.algorithm->ChainBufs(chain, one);
        }
        rig.algorithm->SendAndFreeBuffers(chain, 0, true);
        ++gestures;
    }
    state.counters["s_per_gesture"] =
        benchmark::Counter(double(gestures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Gesture64ChainedAndSentOnce)->Unit(benchmark::kMicrosecond);

void BM_MeterPass128(benchmark::State& state)
{
    Rig& rig = TheRig();
    // Seen as 32-bit words, so states + 16 + i is the word named by meter i's StateOffset. The
    // values run from 0 to 0.999 and shift by one step per pass: pass 5, meter 10 gets 0.015.
    int32_t* states = reinterpret_cast<int32_t*>(rig.memory.GetStatesPtr());
    long passes = 0;
    long allocations = 0;
    for (auto _ : state)
    {
        // What the audio side left since the last pass.
        for (int i = 0; i < kMeters; ++i)
            rig.algorithm->GetConverters().fFracToDSP(0.001 * double((passes + i) % 1000), states + 16 + i);
        // Counting starts after the state words are written, but the benchmark's timer does not:
        // s_per_pass includes those 128 conversions.
        AllocationCounter::Start();
        // The read comes first, so that the display update works on this pass's values.
        rig.algorithm->GetMeterManager().ReadFromDSP();
        rig.algorithm->GetMeterManager().UpdateDisplay();
        allocations += AllocationCounter::Stop();
        ++passes;
    }
    state.counters["s_per_pass"] =
        benchmark::Counter(double(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_pass"] = double(allocations) / double(passes);
}
BENCHMARK(BM_MeterPass128)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
