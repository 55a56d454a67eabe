// State -> real-world value -> value text, one parameter after another over every scale kind and a
// mix of display functions (what each parameter change and display update runs; a 64-channel
// automixer preset load runs about 2000). Goal: under 0.5 us a conversion and no heap allocation.
// Floor: snprintf("%.2f") of the same real-world values into a stack buffer, in the same run.
#include <benchmark/benchmark.h>

#include "bench/process/AllocationCounter.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/params/sCONTROL_PARAM.h"

#include <cstdio>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

constexpr int kConversions = 1000000;

// One row of the test table: the arguments for SetScale and the name of the display function.
// Scales defined by lists leave min and max at 0.
struct Spec
{
    const char* kind;
    double min, max, resolution;
    int32_t states;
    std::vector<double> stateList, realWorldList;
    const char* display;
};

// Fills the table on the first call and returns the same vector afterwards. Display functions are
// created with the address of their element, so the vector must not grow or be reordered once it
// is filled.
std::vector<sCONTROL_PARAM>& Params()
{
    static std::vector<sCONTROL_PARAM> params;
    if (!params.empty())
        return params;
    ZTDisplayFunctionsMap table;
    AddFrameworkDisplayFunctions(table);
    const Spec specs[] = {
        {"linear", -60, 12, 0.5, 1001, {}, {}, "DisplayGainWithDB"},
        {"linear", 0, 1000, 5, 1001, {}, {}, "DisplayFloat0"},
        {"logarithmic", 20, 20000, 1, 1001, {}, {}, "DisplayFloat2"},
        {"logarithmic", 20, 20000, 10, 1001, {}, {}, "DisplayFloat1"},
        {"toggle", 0, 0, 4, 4, {}, {}, "DisplayOnOff"},
        {"toggleRanges", 0, 0, 1, 0, {}, {0.5, 1, 2, 4, 8}, "DisplayRatioFloat2"},
        {"toggleMap", 0, 0, 1, 0, {0, 1, 2}, {0, 1, 3}, "DisplayRealWorldString"},
        {"linearRanges", 0, 0, 0.1, 1001, {0, 500, 1000}, {-144, -20, 12}, "DisplayVuHold"},
    };
    // Sized in one step before any address is taken; push_back in the loop could move elements
    // already handed to a display function.
    params.resize(sizeof specs / sizeof specs[0]);
    for (size_t i = 0; i < params.size(); ++i)
    {
        const Spec& s = specs[i];
        sCONTROL_PARAM& p = params[i];
        p.SetScale(s.min, s.max, s.resolution, s.states, 0, ZCFixedString<127>(s.kind), nullptr, nullptr,
                   s.stateList, s.realWorldList);
        p.displayStrings = {"Sine", "Square", "Saw", "Noise"};
        p.SetDisplayFunc(table[ZCFixedString<127>(s.display)].CreateDisplayFunction(&p));
    }
    return params;
}

// Discrete scales cycle through states 0 to 4, the others through 0 to 1000. As 37 and 1001 share
// no factor, the steps reach every state before repeating: i = 32 gives 1184 % 1001 = 183. The
// largest product, about 37 million, fits an int.
double StateOf(int i, const sCONTROL_PARAM& p)
{
    return p.IsDiscrete() ? static_cast<double>(i % 5) : static_cast<double>((i * 37) % 1001);
}

void BM_StateToValueText(benchmark::State& state)
{
    // Fetched before the timed loop, so building the parameters counts neither as time nor as
    // allocations.
    std::vector<sCONTROL_PARAM>& params = Params();
    long allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        for (int i = 0; i < kConversions; ++i)
        {
            // Neighbouring conversions use different parameters. Eight shares no factor with 5 or
            // 1001, so each parameter still meets all the states StateOf can give it.
            const sCONTROL_PARAM& p = params[static_cast<size_t>(i) % params.size()];
            const double s = StateOf(i, p);
            ZCFixedString<127> text;
            p.displayFunc(s, p.StateToRealWorld(s), text);
            benchmark::DoNotOptimize(text.c_str());
        }
        allocations += AllocationCounter::Stop();
    }
    // The value is in seconds: one million conversions in 0.2 s give 2e-7, which is 200 ns.
    state.counters["ns_per_conversion"] =
        benchmark::Counter(static_cast<double>(kConversions) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // A total over all iterations, not a figure per conversion, so even a single allocation shows.
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_StateToValueText)->Unit(benchmark::kMillisecond);

// The floor: the same real-world values (computed before timing) formatted with snprintf("%.2f").
void BM_Floor_Snprintf2f(benchmark::State& state)
{
    std::vector<sCONTROL_PARAM>& params = Params();
    // Holds one value per conversion, from the same parameter and state sequence as
    // BM_StateToValueText, so that only the formatting is timed here.
    std::vector<double> values(kConversions);
    for (int i = 0; i < kConversions; ++i)
    {
        const sCONTROL_PARAM& p = params[static_cast<size_t>(i) % params.size()];
        values[static_cast<size_t>(i)] = p.StateToRealWorld(StateOf(i, p));
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kConversions; ++i)
        {
            // The largest value in the table, 20000.00, needs 8 characters and the terminator;
            // snprintf would cut anything beyond 31.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", values[static_cast<size_t>(i)]);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.counters["ns_per_conversion"] =
        benchmark::Counter(static_cast<double>(kConversions) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_Snprintf2f)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
