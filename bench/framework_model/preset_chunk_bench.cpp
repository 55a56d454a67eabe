// Snapshot recall during a show: the host's 'XPst' chunk of a full 64-channel automixer's size
// (about 2000 real-world values in two setups) loaded into the test plug-in's algorithm, its
// coefficients sent to the fake host (goal: under 2 ms, p50 and p99 reported), and the chunk made
// again (goal: under 2 ms). Floor: a plain expat parse of the same chunk text, in the same run.
#include "tests/framework/model/fixtures/TQTestAlgorithm.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"
#include "tests/support/TQTempFolder.h"

#include "framework/model/params/sCONTROL_PARAM.h"
#include "framework/model/presets/CPresetsManager.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

constexpr int kParams = 1000; // two setups: 2000 values
// The bytes are the ASCII letters of 'XPst'. GetChunk and SetChunk must be given the same ID.
constexpr uint32_t kChunkID = 0x58507374;

struct Instance
{
    Instance()
    {
        // Points the home and XDG folders at the temporary folder before any framework call, so
        // that code looking them up finds that folder instead of the user's own. The change holds
        // for the whole process.
        for (const char* name :
             {"HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR"})
            ::setenv(name, folder.path().c_str(), 1);
        RM::Init(RM::eInit_RM, "chunk bench");
        CPresetsManager::InstallCreationFunctions();
        ZefraComponentInfo info;
        algorithm = std::make_unique<tq_framework_test::TQTestAlgorithm>(info, container);
        for (int i = 0; i < kParams; ++i)
        {
            sCONTROL_PARAM param;
            param.name = ("Param " + std::to_string(i)).c_str();
            // 145 states are the 72 units from -60 to 12 in steps of 0.5, plus one for the end
            // point.
            param.SetScale(-60, 12, 0.5, 145, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
            for (int s = 0; s < 2; ++s)
            {
                // Spreads the values over the scale and shifts the second setup against the first:
                // i = 3, s = 1 gives (21 + 13) % 145 = 34, so -43. The state is derived from it on
                // the next line, which needs the scale set above.
                param.realWorld[s] = -60 + 0.5 * ((i * 7 + s * 13) % 145);
                param.state[s] = param.RealWorldToState(param.realWorld[s]);
            }
            algorithm->GetParams().push_back(param);
        }
        algorithm->SetAlgType(ZCFourCC(0x544D6978)); // 'TMix'
        algorithm->SetAlgName("Automixer 64");
        algorithm->FinishCreate();
        // Leaves room beyond the 1000 coefficients and 32 states requested below, so that they
        // still fit after the offsets of 4.
        host.SetUpMemory(kParams + 16, 64);
        algorithm->SetExecCallBack(&tq_framework_test::TQFakeFrameworkHost::CallBack, host.RefCon());
        algorithm->GetDSPReqResRef().fInternalY = kParams;
        algorithm->GetDSPReqResRef().fInternalX = 32;
        algorithm->InitData();
        algorithm->SetCoefsOfs(4);
        algorithm->SetStatesOfs(4);
        algorithm->SetProcessActive(true);
        // Taken last, when values, type, name and memory are in place. The text is copied into
        // chunk because out ends with the constructor.
        Utils::ZCStMemObj out;
        algorithm->GetChunk(kChunkID, out, true);
        chunk.assign(out.GetPtr(), out.GetPtrSize());
    }
    // Runs before any member is destroyed, so the algorithm is disposed of while the host and the
    // folder still exist.
    ~Instance() { algorithm->Dispose(); }

    // Declared first, so it exists when the constructor body needs its path and is removed last.
    tq_test::TQTempFolder folder{"tq_chunk_bench"};
    ZTResContainerType container = nullptr;
    tq_framework_test::TQFakeFrameworkHost host{256};
    std::unique_ptr<tq_framework_test::TQTestAlgorithm> algorithm;
    std::string chunk;
};

// The benchmarks call this before Timed, which keeps the set-up out of the samples.
Instance& Shared()
{
    static Instance instance;
    return instance;
}

// Each iteration timed on its own; p50 and p99 in microseconds as counters.
template <typename Work> void Timed(benchmark::State& state, Work work)
{
    std::vector<double> samples;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Supplies the time that UseManualTime reports; a benchmark run through Timed must be
        // registered with it. Storing the sample is not part of the measured time.
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty())
    {
        // With 300 samples these are the sorted entries 150 and 297, so two slower samples lie
        // above p99.
        state.counters["p50_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    }
    state.counters["chunk_bytes"] = static_cast<double>(Shared().chunk.size());
}

void BM_ChunkFloor_PlainExpat(benchmark::State& state)
{
    const std::string& text = Shared().chunk;
    Timed(state,
          [&]
          {
              XML_Parser parser = XML_ParserCreate(nullptr);
              // The final 1 marks the text as complete, so a single call parses it all. No
              // handlers are set, which leaves the bare parsing cost, with creating and freeing
              // the parser included.
              XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
              XML_ParserFree(parser);
          });
}

void BM_SetChunk(benchmark::State& state)
{
    Instance& instance = Shared();
    const Utils::ZCStConstMemObj chunk(instance.chunk.data(),
                                       static_cast<unsigned long>(instance.chunk.size()));
    Timed(state,
          [&]
          {
              // Zero means success. Any other result marks the benchmark as failed, so that a
              // rejected chunk does not pass for a fast load.
              if (instance.algorithm->SetChunk(kChunkID, chunk) != 0)
                  state.SkipWithError("SetChunk failed");
              // Runs inside the timed work, so its cost is part of each sample.
              instance.host.ClearCalls();
          });
}

void BM_GetChunk(benchmark::State& state)
{
    Instance& instance = Shared();
    Timed(state,
          [&]
          {
              // Constructed and destroyed within the work, so each sample starts with an empty
              // object and pays for its release too.
              Utils::ZCStMemObj out;
              instance.algorithm->GetChunk(kChunkID, out, true);
              benchmark::DoNotOptimize(out.GetPtr());
          });
}

} // namespace

// The fixed count gives all three benchmarks equally many samples, which keeps their percentiles
// comparable.
BENCHMARK(BM_ChunkFloor_PlainExpat)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_SetChunk)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_GetChunk)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK_MAIN();
