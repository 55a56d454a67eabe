// The application benchmarks' common parts: each iteration timed on its own, so the report can give
// the median and the p99 beside Google Benchmark's mean, and the program's main around the
// application environment.
#pragma once

#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace tq_app_bench
{

// Milliseconds since start.
inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median and the 99th percentile of the times; 0 for none.
inline double MedianOf(std::vector<double> ms)
{
    if (ms.empty())
        return 0.0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
inline double P99Of(std::vector<double> ms)
{
    if (ms.empty())
        return 0.0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, (ms.size() * 99) / 100)];
}

inline void Percentiles(benchmark::State& state, const std::vector<double>& ms)
{
    if (ms.empty())
        return;
    state.counters["median_ms"] = MedianOf(ms);
    state.counters["p99_ms"] = P99Of(ms);
}

template <typename Work> void Timed(benchmark::State& state, Work work)
{
    std::vector<double> ms;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(MsSince(start));
    }
    Percentiles(state, ms);
}

// An application benchmark's main: the environment set up in `env`; when it is usable `run` runs the
// benchmarks; then the engine a frame started is released and the environment torn down.
template <typename Run>
int AppBenchmarkMain(int argc, char** argv, tq_app_test::AppEnvironment*& env, Run run)
{
    benchmark::Initialize(&argc, argv);
    env = new tq_app_test::AppEnvironment;
    env->SetUp();
    if (env->ok())
        run();
    tq_app_test::TQTestFrame::StopEngine(env->App());
    env->TearDown();
    delete env;
    return 0;
}

} // namespace tq_app_bench
