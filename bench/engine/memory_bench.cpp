// What the engine holds resident: the program before the engine starts (the floor: the same
// libraries loaded, nothing of the engine's made), the engine idle on the loopback device with no
// rack, and with 64 stereo racks of 8 stand-in gains (per rack: the difference over 64). For each
// the resident set, its anonymous part and the heap; and the shared audio buffer's resident part
// (its descriptor table and channel rings), idle and with the racks.
// Goal: the idle engine's resident set at most 120 MB (the program's goal, Mesa's share aside; the
// GUI adds its toolkit's own). Reads /proc/self/smaps; no display.
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "engineapi/TQCApi.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engineshared/mixmatrix/MemoryManager.h"
#include "engineshared/mixmatrix/MixMatrixLocation.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

unsigned Notify(void*, void*, int, void*)
{
    return 0;
}

struct Map
{
    uintptr_t begin = 0, end = 0;
    std::string name;
    long rssKB = 0, anonymousKB = 0;
};

std::vector<Map> ReadMaps()
{
    std::vector<Map> maps;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);)
    {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        const size_t dash = first.find('-');
        if (dash != std::string::npos && first.find(':') == std::string::npos && dash > 0)
        {
            Map m;
            m.begin = std::stoull(first.substr(0, dash), nullptr, 16);
            m.end = std::stoull(first.substr(dash + 1), nullptr, 16);
            std::string perms, offset, device, inode;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, m.name);
            maps.push_back(m);
        }
        else if (!maps.empty() && first == "Rss:")
            fields >> maps.back().rssKB;
        else if (!maps.empty() && first == "Anonymous:")
            fields >> maps.back().anonymousKB;
    }
    return maps;
}

struct Figures
{
    double residentMB = 0, anonymousMB = 0, heapMB = 0;
};

Figures Measure()
{
    Figures f;
    for (const Map& m : ReadMaps())
    {
        f.residentMB += double(m.rssKB) / 1024.0;
        f.anonymousMB += double(m.anonymousKB) / 1024.0;
        if (m.name == "[heap]")
            f.heapMB += double(m.rssKB) / 1024.0;
    }
    return f;
}

// Idle passes over a while, as the GUI's timer runs them, so that what the first blocks make is made.
void Settle(void* engine)
{
    for (int pass = 0; pass < 20; ++pass)
    {
        TQCDoIdle(engine, nullptr, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

void PrintRow(const char* name, const Figures& f, const char* goal)
{
    std::printf("%-40s %10.1f %10.1f %10.1f   %s\n", name, f.residentMB, f.anonymousMB, f.heapMB, goal);
}

} // namespace

int main()
{
    tq_test::TQTempFolder folder("tq_memory_bench");
    tq_bench::PrepareEngineFolders(folder);
    const Figures bare = Measure();

    tq_bench::ShellEngine e;
    if (!tq_bench::StartShellEngine(&Notify, &folder, e))
        return 1;
    Settle(e.engine);
    const Figures idle = Measure();

    // The shared audio buffer's part of it: the descriptor table's pages written (smaps) and the
    // channel rings' pages touched (mincore).
    const ZCTrelliqCore* core = static_cast<ZCTrelliqCore*>(e.engine);
    const MixMatrix::MemoryManager& memory = core->BufferMemory();
    auto bufferFigures = [&](double& tableMB, double& ringsMB, int& ringsUsed)
    {
        const uintptr_t table = reinterpret_cast<uintptr_t>(memory.get_soundbufs());
        const size_t bytes = memory.get_soundbuf_allocator().get_table_bytes();
        tableMB = 0.0;
        for (const Map& m : ReadMaps())
            if (m.begin >= table && m.end <= table + bytes)
                tableMB += double(m.rssKB) / 1024.0;
        ringsMB = 0.0;
        ringsUsed = 0;
        const long page = sysconf(_SC_PAGESIZE);
        for (unsigned slot = 0; slot < MixMatrix::kChannelSlotCount; ++slot)
        {
            const vrb::ring_buffer_allocator_type& ring = memory.get_ring(slot);
            if (!ring.has_memory())
                continue;
            std::vector<unsigned char> resident(ring.get_size() / size_t(page));
            char* block = reinterpret_cast<char*>(ring.get_sample_area()) - ring.get_sample_area_offset();
            if (mincore(block, ring.get_size(), resident.data()) != 0)
                continue;
            const long pages =
                std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
            ringsMB += double(pages * page) / 1048576.0;
            ringsUsed += pages > 0;
        }
    };
    double idleTable = 0, idleRings = 0;
    int idleRingsUsed = 0;
    bufferFigures(idleTable, idleRings, idleRingsUsed);

    std::vector<void*> racks;
    std::vector<int> instances;
    const int kRacks = 64;
    if (!tq_bench::MakeGainRacks(e, kRacks, 8, &Notify, &folder, racks, instances))
    {
        std::fprintf(stderr, "the racks were not made\n");
        return 1;
    }
    Settle(e.engine);
    const Figures show = Measure();
    Figures perRack;
    perRack.residentMB = (show.residentMB - idle.residentMB) / kRacks;
    perRack.anonymousMB = (show.anonymousMB - idle.anonymousMB) / kRacks;
    perRack.heapMB = (show.heapMB - idle.heapMB) / kRacks;

    std::printf("%-40s %10s %10s %10s   %s\n", "MB resident", "all", "anonymous", "heap", "goal");
    PrintRow("the program before the engine (floor)", bare, "floor");
    char goal[64];
    std::snprintf(goal, sizeof goal, "<= 120 (%.1f above the floor)", idle.residentMB - bare.residentMB);
    PrintRow("engine idle, streaming, no rack", idle, goal);
    PrintRow("engine with 64 racks x 8 gains", show, "");
    PrintRow("per rack", perRack, "");
    double showTable = 0, showRings = 0;
    int showRingsUsed = 0;
    bufferFigures(showTable, showRings, showRingsUsed);
    std::printf("\nthe shared audio buffer (%zu MB of descriptors, %d rings of 32 KB allocated):\n",
                memory.get_soundbuf_allocator().get_table_bytes() >> 20,
                [&]
                {
                    int n = 0;
                    for (unsigned s = 0; s < MixMatrix::kChannelSlotCount; ++s)
                        n += memory.get_ring(s).has_memory();
                    return n;
                }());
    std::printf("  idle:          descriptors %.1f MB resident, rings %.1f MB (%d rings touched)\n",
                idleTable, idleRings, idleRingsUsed);
    std::printf("  with the show: descriptors %.1f MB resident, rings %.1f MB (%d rings touched)\n",
                showTable, showRings, showRingsUsed);
    std::fflush(stdout);
    TQCRelease(e.engine);
    _exit(0); // the engine's threads go with the program
}
