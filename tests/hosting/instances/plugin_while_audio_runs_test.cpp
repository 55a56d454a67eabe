// One plug-in end to end: the recording bundle is loaded, created and driven through its proxy, its
// process memory comes from its own request, and while a worker runs its process function in
// 64-frame blocks the plug-in changes its coefficients 10,000 times and adds and removes child units
// through the host callback. Every block must see one whole bank, and each new bank soon.
#include "tests/hosting/TQPluginFixtures.h"
#include "tests/hosting/instances/TQRecordingBundle.h"

#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/instances/ZCPluginInstanceProxy.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;
using ZPAPI_1::BUFFER_HEADER;

namespace
{
// A bank is 32 words long: word 0 holds the count 31, and words 1 to 31 all carry the same
// generation, so a half-switched bank shows up as two different values.
constexpr int32_t kGenerationWords = 31;
constexpr int kFrames = 64;

class PluginWhileAudioRuns : public PluginBundleTest
{
};
} // namespace

TEST_F(PluginWhileAudioRuns, CoefficientChangesAndChildrenThroughTheCallback)
{
    ZefraComponentInfo info;
    info.m_PluginFilePath = FM::ZCStPath(TQ_RECORDING_PLUGIN_BUNDLE);
    info.m_ShortName = "Recorder";
    ZCPluginInstanceProxy proxy(info);
    ASSERT_EQ(0, proxy.LoadPluginDLL());
    TQRecordingBundle plugin(TQ_RECORDING_PLUGIN_BUNDLE);
    plugin.Reset();
    ASSERT_EQ(0, proxy.CreateAlg());

    ZSProcessMemoryRequest request;
    std::memset(&request, 0, sizeof request);
    request.fCoefficientWords = kGenerationWords + 1;
    request.fStateWords = 4;
    request.fAllocationID = 1;
    // The plug-in's answer to the memory query is a copy of this stored request, so it has to be
    // set before the allocation below asks for it.
    plugin.SetMemoryRequest(request);
    ZCProcessMemoryNative memory;
    ASSERT_EQ(0, memory.AllocateProcessMemoryForPlugin(proxy));
    EXPECT_STREQ("Recorder", memory.GetProcessMemoryAllocationResult().fOwnerName);

    CPluginInterface::CListener listener;
    ZCCallBackNativeProxy callback(memory, &listener);
    // The plug-in keeps this function and the address of callback as its way back to the host.
    // Until then its calls to the host only answer -1, so every submit has to come later.
    ASSERT_EQ(0, proxy.InitAlgToHardware(CommonCallBack, reinterpret_cast<long>(&callback), 48000));
    // InitNativeProcessFunc learns the library path and the function name from the plug-in's text
    // queries, so both texts are set first.
    plugin.SetText(kGetPluginInfoType_PathToProcessDLL, TQ_BANK_CHECK_PROCESS);
    plugin.SetText(kGetPluginInfoType_ProcessFunctionName, "CheckBank");
    ZCNativeProcessFunc function;
    ASSERT_EQ(0, proxy.InitNativeProcessFunc(function));
    ASSERT_NE(nullptr, function.GetMainProcessFunc());
    proxy.InitComplete();

    // The plug-in writes one generation into every coefficient word and has the bank switched.
    auto submit = [&](long id, int32_t generation, int32_t words)
    {
        BUFFER_HEADER pattern;
        std::memset(&pattern, 0, sizeof pattern);
        pattern.memorySpace = 1;
        pattern.switchFlag = 1;
        pattern.allocationID = id;
        // The count in word 0 needs a place of its own: 31 generation words ask for 32.
        pattern.count = words + 1;
        BUFFER_HEADER* header = nullptr;
        // Allocation 1 is the plug-in's own memory. A child's messages carry its id as the first
        // argument, which moves the pattern or header to the second.
        if (id == 1)
            plugin.CallHost(5, &pattern, nullptr, &header);
        else
            plugin.CallHost(40, reinterpret_cast<void*>(id), &pattern, &header);
        ASSERT_NE(nullptr, header);
        // CheckBank and the worker's check of the children both take word 0 as their loop bound.
        header->data[0] = words;
        for (int32_t i = 1; i <= words; ++i)
            header->data[i] = generation;
        if (id == 1)
        {
            plugin.CallHost(0, header, nullptr, nullptr);
            plugin.CallHost(4, header, nullptr, nullptr);
        }
        else
        {
            plugin.CallHost(42, reinterpret_cast<void*>(id), header, nullptr);
            plugin.CallHost(41, reinterpret_cast<void*>(id), header, nullptr);
        }
    };
    // The first bank goes in before the worker starts, so that its first block already finds a
    // valid count.
    submit(1, 0, kGenerationWords);

    std::atomic<bool> stop(false);
    std::atomic<long> blocks(0), childTorn(0);
    std::atomic<int32_t> lastGeneration(-1);
    std::thread worker(
        [&]
        {
            std::vector<float> in(kFrames, 0.25f), out(kFrames);
            ZPAPI_1::ZefraSoundBuf input{in.data(), 1, 1, 0, 0}, output{out.data(), 1, 1, 0, 0};
            ZPAPI_1::sNativeShellInfo shell;
            while (!stop.load())
            {
                // The pointers are fetched again in each block, between PreProcess and
                // PostProcess, because the active bank changes from one generation to the next.
                memory.PreProcess();
                int32_t result = 0;
                function.GetMainProcessFunc()(&input, 1, kFrames, &output, 1, &result,
                                              memory.GetActiveCoefsPtr(), memory.GetStatesPtr(),
                                              memory.GetExternsPtr(0), &shell);
                for (ZCProcessMemoryBackEnd* child : memory.GetCallChildrenVec())
                {
                    const int32_t* c = reinterpret_cast<const int32_t*>(child->GetActiveCoefsPtr());
                    // A child bank has nine words, so the cap at 8 keeps the index inside it
                    // whatever word 0 holds. With a count of 8, words 2 to 8 are compared with
                    // word 1. Each differing word adds one, so childTorn counts words, not banks.
                    for (int32_t i = 2; i <= c[0] && i <= 8; ++i)
                        if (c[i] != c[1])
                            childTorn.fetch_add(1);
                }
                // CheckBank has just written this block's generation to state word 1. It is stored
                // before blocks goes up, so a thread that sees the new block count also sees a
                // generation at least that recent.
                lastGeneration.store(reinterpret_cast<const int32_t*>(memory.GetStatesPtr())[1]);
                memory.PostProcess();
                blocks.fetch_add(1);
            }
        });

    const int32_t* states = reinterpret_cast<const int32_t*>(memory.GetReadStatesPtr());
    ZSProcessMemoryAllocationResult childResult;
    for (int32_t generation = 1; generation <= 10000; ++generation)
    {
        submit(1, generation, kGenerationWords);
        // The ids cycle through 100, 101 and 102. Generation 40 adds 101, 80 adds 102 and 100
        // removes 101: a child lives for 60 generations and its id comes back later. The removals
        // at 20 and 60 name children not yet added and still expect 0.
        const long childID = 100 + generation % 3;
        if (generation % 40 == 0)
        {
            ZSProcessMemoryRequest child;
            std::memset(&child, 0, sizeof child);
            child.fCoefficientWords = 9;
            child.fAllocationID = childID;
            EXPECT_EQ(0, plugin.CallHost(38, &child, nullptr, &childResult));
            submit(childID, generation, 8);
        }
        else if (generation % 40 == 20)
        {
            EXPECT_EQ(0, plugin.CallHost(39, reinterpret_cast<void*>(childID), nullptr, nullptr));
        }
        if (generation % 500 == 0)
        {
            // The block after next has surely begun after the switch: it must read the new bank.
            const long seen = blocks.load() + 2;
            while (blocks.load() < seen)
                std::this_thread::yield();
            EXPECT_EQ(generation, lastGeneration.load());
        }
    }
    stop.store(true);
    // The worker writes the state words without atomics, so they are read only after the join.
    worker.join();
    EXPECT_EQ(0, states[0]) << "torn banks";
    EXPECT_EQ(0, childTorn.load());
    // Zero torn banks would prove nothing if no block had run.
    EXPECT_GT(states[2], 0);
    // Children 100 and 101 are still there after the last generation. The loop walks a copy of the
    // list, so a deallocation may change the list itself.
    for (ZCProcessMemoryBackEnd* child : std::vector<ZCProcessMemoryBackEnd*>(memory.GetActiveChildrenVec()))
        memory.DeallocateProcessMemoryForChild(child->GetProcessMemoryRequest().fAllocationID);

    // The plug-in was asked for its memory, then given the callback, then its process library.
    const std::string log = plugin.Log();
    const size_t asked =
        log.find("GetPluginInfo_struct " + std::to_string(kGetPluginInfoType_processMemoryRequests));
    // The log shows the function pointer only as "ptr" but the reference constant as a decimal
    // number, so the address of callback can be searched for.
    const size_t given =
        log.find("InitAlgToHardware ptr " + std::to_string(reinterpret_cast<long>(&callback)) + " 48000");
    EXPECT_NE(std::string::npos, asked);
    EXPECT_NE(std::string::npos, given);
    EXPECT_LT(asked, given);
    EXPECT_EQ(0, proxy.DisposeAlg());
}
