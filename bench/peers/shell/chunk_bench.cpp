// The chainer's chunk: SetPreset and GetPreset of a full chain (about 25 KB), beside plain expat
// parsing the same bytes with no handlers, the floor any reader of the text stands on.
#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRegistry.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/memory/ZCStMemObj.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// An installation with the test plug-ins, and a chain of compressors in both setups.
struct FullChain
{
    FullChain()
    {
        const std::string installation = folder.path() + "/ZPAPI/Bench";
        tq_test::WriteFile(installation + "/Installation.xml",
                           "<Installation><Description>Bench</Description><Version>9.7.0.0</Version>"
                           "<Vendor>Zefra</Vendor></Installation>");
        std::filesystem::copy(TQ_SHELL_TEST_PLUGINS, installation + "/Plug-Ins",
                              std::filesystem::copy_options::recursive);
        ZCShellRegistry::Get().Rescan(folder.path() + "/ZPAPI");
        for (int setup = 0; setup < 2; ++setup)
        {
            chainer.SetActiveSetup(setup ? 0x73657442 : 0x73657441); // 'setB', 'setA'
            for (int slot = 0; slot < ZCShellChainer::kSlots; ++slot)
                if (setup == 0 || slot < 2)
                    chainer.Insert(slot, "TCMP");
        }
        chainer.SetActiveSetup(0x73657441);
        zxZefraV9_7::Utils::ZCStMemObj block;
        chainer.GetPreset(block);
        chunk.assign(block.GetPtr(), block.GetPtrSize());
    }

    tq_test::TQTempFolder folder{"tq_shell_bench"};
    ZCShellChainer chainer{0x54514353}; // 'TQCS'
    std::string chunk;
};

FullChain& Chain()
{
    static FullChain chain;
    return chain;
}

void BM_SetPreset(benchmark::State& state)
{
    FullChain& chain = Chain();
    ZCShellChainer target(0x54514353);
    for (auto _ : state)
        if (target.SetPreset(chain.chunk.data(), static_cast<unsigned long>(chain.chunk.size())) != 0)
            state.SkipWithError("SetPreset failed");
    state.counters["bytes"] = double(chain.chunk.size());
}
BENCHMARK(BM_SetPreset)->Unit(benchmark::kMicrosecond);

void BM_GetPreset(benchmark::State& state)
{
    FullChain& chain = Chain();
    zxZefraV9_7::Utils::ZCStMemObj block;
    block.ReservePtr(25600);
    for (auto _ : state)
    {
        chain.chainer.GetPreset(block);
        benchmark::DoNotOptimize(block.GetPtr());
    }
    state.counters["bytes"] = double(chain.chunk.size());
}
BENCHMARK(BM_GetPreset)->Unit(benchmark::kMicrosecond);

// The floor: expat over the same bytes, no handlers.
void BM_PlainExpat(benchmark::State& state)
{
    FullChain& chain = Chain();
    for (auto _ : state)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        if (XML_Parse(parser, chain.chunk.data(), int(chain.chunk.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("expat failed");
        XML_ParserFree(parser);
    }
    state.counters["bytes"] = double(chain.chunk.size());
}
BENCHMARK(BM_PlainExpat)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
