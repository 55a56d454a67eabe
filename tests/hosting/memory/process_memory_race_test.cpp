// Bank and child switches while a worker runs process calls in a tight loop: every call must see one
// whole bank, and nothing it reaches may be freed under it. Meant to run under ThreadSanitizer and
// AddressSanitizer as well.
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;
using ZPAPI_1::BUFFER_HEADER;

namespace
{
constexpr long kCoefWords = 64;
constexpr long kStateWords = 256;

ZSProcessMemoryRequest Request(long id)
{
    ZSProcessMemoryRequest r;
    std::memset(&r, 0, sizeof r);
    r.fCoefficientWords = kCoefWords;
    r.fStateWords = kStateWords;
    r.fAllocationID = id;
    return r;
}

// True when every word of the bank carries the same generation.
bool WholeBank(const char* coefs)
{
    const int32_t* words = reinterpret_cast<const int32_t*>(coefs);
    for (long i = 1; i < kCoefWords; ++i)
        if (words[i] != words[0])
            return false;
    return true;
}

void WriteGeneration(ZCProcessMemoryNative& unit, long id, int32_t generation)
{
    BUFFER_HEADER pattern;
    std::memset(&pattern, 0, sizeof pattern);
    pattern.memorySpace = 1;
    pattern.switchFlag = 1;
    pattern.allocationID = id;
    pattern.count = kCoefWords;
    BUFFER_HEADER* header = id == unit.GetProcessMemoryRequest().fAllocationID
                                ? unit.CreateNewBuffer(&pattern)
                                : unit.CreateNewBufferForChild(id, &pattern);
    ASSERT_NE(nullptr, header);
    ASSERT_NE(nullptr, header->data);
    for (long i = 0; i < kCoefWords; ++i)
        header->data[i] = generation;
    unit.ExecuteAndSwitchCoefs(header);
    unit.DisposeBufferChain(header);
}
} // namespace

TEST(ProcessMemoryRace, SwitchesNeverTearABankOrFreeAChildInUse)
{
    ZCProcessMemoryNative unit;
    unit.SetProcessMemoryRequest(Request(1));
    ASSERT_EQ(0, unit.AllocateProcessMemory());
    WriteGeneration(unit, 1, 0);

    std::atomic<bool> stop(false);
    std::atomic<long> calls(0), torn(0), lastSeen(0);
    std::thread worker(
        [&]
        {
            while (!stop.load())
            {
                unit.PreProcess();
                const char* coefs = unit.GetActiveCoefsPtr();
                if (!WholeBank(coefs))
                    torn.fetch_add(1);
                lastSeen.store(reinterpret_cast<const int32_t*>(coefs)[0]);
                std::memset(unit.GetStatesPtr(), int(calls.load() & 0x7f), kStateWords * 4);
                for (ZCProcessMemoryBackEnd* child : unit.GetCallChildrenVec())
                {
                    if (!WholeBank(child->GetActiveCoefsPtr()))
                        torn.fetch_add(1);
                    // Long enough on the child's memory that freeing it under the call would show.
                    for (int pass = 0; pass < 16; ++pass)
                        std::memset(child->GetStatesPtr(), pass, kStateWords * 4);
                }
                unit.PostProcess();
                calls.fetch_add(1);
            }
        });

    ZSProcessMemoryAllocationResult result;
    for (int32_t generation = 1; generation <= 10000; ++generation)
    {
        WriteGeneration(unit, 1, generation);
        // Every other generation a child arrives, and leaves with the next one.
        const long childID = 100 + (generation / 2) % 4;
        if (generation % 2 == 0)
        {
            ZSProcessMemoryRequest child = Request(childID);
            ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &result));
            WriteGeneration(unit, childID, generation);
        }
        else
        {
            ASSERT_EQ(0, unit.DeallocateProcessMemoryForChild(childID));
        }
        // Once a switch has returned, a call that starts sees the new bank.
        if (generation % 1000 == 0)
        {
            const long after = calls.load() + 2;
            while (calls.load() < after)
                std::this_thread::yield();
            EXPECT_EQ(generation, lastSeen.load());
        }
    }
    stop.store(true);
    worker.join();
    EXPECT_EQ(0, torn.load());
    EXPECT_GT(calls.load(), 0);
    for (ZCProcessMemoryBackEnd* child : std::vector<ZCProcessMemoryBackEnd*>(unit.GetActiveChildrenVec()))
        unit.DeallocateProcessMemoryForChild(child->GetProcessMemoryRequest().fAllocationID);
}

TEST(ProcessMemoryRace, SwitchWithNoCallRunningReturnsAtOnce)
{
    // Nothing runs the unit: a switch that waited for the audio side would never return.
    ZCProcessMemoryNative unit;
    unit.SetProcessMemoryRequest(Request(1));
    ASSERT_EQ(0, unit.AllocateProcessMemory());
    unit.PreProcess();
    unit.PostProcess();
    WriteGeneration(unit, 1, 5);
    EXPECT_FALSE(unit.IsProcessRunning());
    EXPECT_EQ(5, reinterpret_cast<int32_t*>(unit.GetActiveCoefsPtr())[kCoefWords - 1]);
    ZSProcessMemoryRequest child = Request(9);
    ZSProcessMemoryAllocationResult result;
    EXPECT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &result));
    EXPECT_EQ(0, unit.DeallocateProcessMemoryForChild(9));
}

// The header pool is mapped by the first request: threads that ask for their first headers at the
// same moment all take them from one pool, each header once, and every one of them goes back.
TEST(ProcessMemoryRace, FirstHeadersAskedAtOnceComeFromOnePool)
{
    constexpr int kThreads = 4;
    constexpr int kEach = ZCProcessMemoryNative::kPoolSize / kThreads;
    for (int round = 0; round < 20; ++round)
    {
        ZCProcessMemoryNative unit;
        BUFFER_HEADER pattern;
        std::memset(&pattern, 0, sizeof pattern);
        pattern.memorySpace = 1;
        pattern.accessMode = 4; // fill: the header's own inline words
        pattern.count = 1;
        std::atomic<int> ready{0};
        std::vector<std::vector<BUFFER_HEADER*>> taken(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(
                [&, t]
                {
                    ++ready;
                    while (ready.load() < kThreads)
                        std::this_thread::yield();
                    for (int i = 0; i < kEach; ++i)
                        taken[size_t(t)].push_back(unit.CreateNewBuffer(&pattern));
                });
        for (std::thread& thread : threads)
            thread.join();
        std::set<BUFFER_HEADER*> all;
        for (const auto& mine : taken)
            for (BUFFER_HEADER* header : mine)
            {
                ASSERT_NE(nullptr, header);
                header->data[0] = round; // a header of a pool that was let go would fault here
                all.insert(header);
            }
        ASSERT_EQ(size_t(kThreads * kEach), all.size());
        EXPECT_EQ(nullptr, unit.CreateNewBuffer(&pattern)); // one pool, full
        for (BUFFER_HEADER* header : all)
            unit.DisposeBufferSingle(header);
        EXPECT_NE(nullptr, unit.CreateNewBuffer(&pattern)); // and every slot given back to it
    }
}
