// The 64-channel automixer algorithm on the framework tests' fake host (buffers made, filled,
// executed and freed through its callback):
// - a full coefficient update: UpdateAlgSelf, then the whole 393-word block in one buffer.
//   Goal: under 0.5 ms. Floor: a memcpy of the block, in the same run.
// - one meter poll: ReadGainVUs with three buffers of 64 state words on stand-by (meter mode 1).
//   Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include "plugins/automixer/cTamselMixer_AlgT.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"
#include "tests/plugins/automixer/TamselParams.h"

#include "foundation/resources/manager/ZUResourceManager.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using tq_framework_test::TQFakeFrameworkHost;

namespace
{

struct Rig
{
    Rig()
    {
        RM::Init(RM::eInit_RM, "automixer bench");
        ZefraComponentInfo info;
        info.m_ComponentSubType = ZCFourCC::stored_from_iter("TMX8");
        algorithm = std::make_unique<cTamselMixer_TMX8>(info, container);
        tq_automixer_test::ConnectAutomixer(*algorithm, host, &TQFakeFrameworkHost::CallBack);
        for (int c = 0; c < 64; ++c)
        {
            algorithm->SetParamValueString(cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockName, c),
                                           ZCFixedString<127>(("Ch " + std::to_string(c + 1)).c_str()));
            algorithm->GetParams()[cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockMode, c)]
                .realWorld[0] = 1;
        }
        algorithm->GetParams()[cTamselMixer_ALG::kOn].realWorld[0] = 1;
        algorithm->GetParams()[cTamselMixer_ALG::kMeterMode].realWorld[0] = 1;
    }

    ZTResContainerType container = nullptr;
    TQFakeFrameworkHost host{64};
    std::unique_ptr<cTamselMixer_TMX8> algorithm;
};

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

void BM_FullCoefficientUpdate(benchmark::State& state)
{
    Rig& rig = TheRig();
    for (auto _ : state)
    {
        rig.algorithm->UpdateDSPCoefs(true);
        rig.host.ClearCalls();
    }
    state.SetLabel("goal < 0.5 ms");
}
BENCHMARK(BM_FullCoefficientUpdate)->Unit(benchmark::kMicrosecond);

void BM_MeterPoll(benchmark::State& state)
{
    Rig& rig = TheRig();
    const unsigned long trigger = cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockActivity, 0);
    for (auto _ : state)
    {
        rig.algorithm->ReadGainVUs();
        rig.host.ClearCalls();
    }
    benchmark::DoNotOptimize(rig.algorithm->GetParamRealWorld(trigger));
    state.SetLabel("goal < 0.5 ms");
}
BENCHMARK(BM_MeterPoll)->Unit(benchmark::kMicrosecond);

void BM_Floor_MemcpyOfTheBlock(benchmark::State& state)
{
    std::vector<char> from(size_t(cTamselMixer_TMX8::kCoefficientWords) * 4, 1);
    std::vector<char> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetLabel("floor");
}
BENCHMARK(BM_Floor_MemcpyOfTheBlock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
