// A full TMX8 preset set through the automixer bundle's ZP_SetChunk, the bundle loaded from disk by the
// engine's loader and connected to the framework tests' fake host (the coefficient update that follows
// a loaded chunk included). Goal: under 2 ms. Floor: a plain expat parse of the same chunk text, in
// the same run.
#include <benchmark/benchmark.h>

#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/plugins/automixer/bundle/TQTamselLifecycle.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using namespace tq_tamsel_test;
using namespace zxZefraV9_7;

struct Rig
{
    Rig() : bundle((PrepareHostProcess(TQDictionaryModuleFolder()), TQ_TAMSEL_BUNDLE))
    {
        std::string failure;
        if (bundle.Status() != 0 || CreateConnected(bundle, instance, host, failure) != 0)
        {
            std::fprintf(stderr, "the automixer did not start: %s\n", failure.c_str());
            std::exit(1);
        }
        // Every channel set apart from its start, so the chunk holds a full preset.
        for (unsigned c = 0; c < 64; ++c)
        {
            ChangeParam(bundle, instance, host, 80 + c, int(300 + 5 * c));
            ChangeParam(bundle, instance, host, 336 + c, int(c % 3) * 500);
        }
        host.ClearCalls();
        Utils::ZCStMemObj chunk;
        bundle.Call(F::eZP_GetChunk, &instance, kPresetChunk, &chunk, true);
        text.assign(static_cast<const char*>(chunk.GetPtr()), chunk.GetPtrSize());
    }

    TQTamselBundle bundle;
    tq_framework_test::TQFakeFrameworkHost host{512};
    PluginInstance instance;
    std::string text;
};

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

void BM_SetChunkOfAFullTMX8Preset(benchmark::State& state)
{
    Rig& rig = TheRig();
    const Utils::ZCStConstMemObj chunk(rig.text.data(), rig.text.size());
    for (auto _ : state)
    {
        if (rig.bundle.Call(F::eZP_SetChunk, &rig.instance, kPresetChunk, &chunk) != 0)
            state.SkipWithError("ZP_SetChunk failed");
        rig.host.ClearCalls();
    }
    state.SetLabel("goal < 2 ms; " + std::to_string(rig.text.size()) + " bytes");
}
BENCHMARK(BM_SetChunkOfAFullTMX8Preset)->Unit(benchmark::kMicrosecond);

void BM_Floor_PlainExpatParseOfTheChunk(benchmark::State& state)
{
    const std::string& text = TheRig().text;
    for (auto _ : state)
    {
        long elements = 0;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        if (XML_Parse(parser, text.data(), int(text.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("expat refused the chunk");
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
    state.SetLabel("floor");
}
BENCHMARK(BM_Floor_PlainExpatParseOfTheChunk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
