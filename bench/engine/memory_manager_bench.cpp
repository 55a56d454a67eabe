// Laying out the shared audio buffer as the engine does once per start (MemoryManager::init and set
// with the engine's requirement), beside its floor: one posix_memalign and memset of the same bytes.
// Goal: under 150 ms, and no more resident memory than the descriptor table and the rings.
#include "engineshared/mixmatrix/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{

using namespace MixMatrix;

const SystemRequirement kEngineSystem(AppRequirement(256, 256, 256, 2, 256));
// The descriptor table and 1,026 rings of 32,768 bytes.
constexpr size_t kLayoutBytes = size_t(100663296) + size_t(1026) * 32768;

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(statm);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_MemoryManagerInitAndSet(benchmark::State& state)
{
    double grown = 0;
    for (auto _ : state)
    {
        const double before = ResidentMegabytes();
        auto manager = std::make_unique<MemoryManager>();
        if (!manager->init() || !manager->set(kEngineSystem))
        {
            state.SkipWithError("the layout could not be allocated");
            return;
        }
        benchmark::DoNotOptimize(manager->get_soundbufs());
        grown = ResidentMegabytes() - before;
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = grown;
    state.counters["layout_MB"] = double(kLayoutBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MemoryManagerInitAndSet)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: the same bytes in one page-aligned block, written once.
void BM_Floor_PosixMemalignAndMemset(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* block = nullptr;
        if (posix_memalign(&block, size_t(sysconf(_SC_PAGESIZE)), kLayoutBytes) != 0)
        {
            state.SkipWithError("no memory");
            return;
        }
        std::memset(block, 0, kLayoutBytes);
        benchmark::DoNotOptimize(block);
        state.PauseTiming();
        std::free(block);
        state.ResumeTiming();
    }
    state.counters["layout_MB"] = double(kLayoutBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Floor_PosixMemalignAndMemset)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
