// The main of the application's benches: the benchmark library's flags, the application in-process
// under its own display (tests/app/TQAppBench.h), the benchmarks, and the engine released at the end.
#pragma once

#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

namespace tq_app_test
{

// beforeEngine runs once the toolkit is up, before any benchmark starts an engine.
inline int RunAppBenchmarks(int argc, char** argv, AppEnvironment*& env, void (*beforeEngine)() = nullptr)
{
    benchmark::Initialize(&argc, argv);
    env = new AppEnvironment;
    env->SetUp();
    if (env->ok())
    {
        if (beforeEngine != nullptr)
            beforeEngine();
        benchmark::RunSpecifiedBenchmarks();
    }
    TQTestFrame::StopEngine(env->App());
    env->TearDown();
    delete env;
    return 0;
}

} // namespace tq_app_test
