// Coefficient switches and child units while the live audio path streams (also run under
// ThreadSanitizer): the loopback device, clocked by its real-time thread at 64 frames, runs two
// processing groups while this thread switches a unit's coefficient banks 10,000 times and adds and
// removes child units. Every output frame shows one coefficient set: both channels carry the same gain.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"

#include <string.h>

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_test;

TEST(SwitchSafety, CoefficientSwitchesAndChildrenWhileStreaming)
{
    TQLoopbackRig rig;
    ASSERT_TRUE(rig.Open(64, false));
    const AudioDeviceID loop = rig.loop;
    TQGainUnit switched, fixed;
    ASSERT_TRUE(rig.AddGains(switched, 0.5f, fixed, 1.0f));
    ASSERT_TRUE(tq_coreaudio::FeedInput(loop, std::vector<float>(2 * 48000 * 8, 0.5f)));
    ASSERT_EQ(0, rig.device->SetStreaming(true));

    std::set<float> gains;
    std::vector<float> output;
    const UInt64 startBlocks = tq_coreaudio::BuffersRun(loop);
    long children = 0;
    for (int i = 0; i < 10000 || tq_coreaudio::BuffersRun(loop) < startBlocks + 200; ++i)
    {
        const float gain = 0.1f * float(1 + i % 9);
        gains.insert(0.5f * gain);
        // The control side writes the passive bank and has it switched in.
        switched.SwitchGain(gain);
        if (i % 100 == 0)
        {
            ZSProcessMemoryRequest request;
            memset(&request, 0, sizeof request);
            request.fCoefficientWords = 8;
            request.fStateWords = 8;
            request.fAllocationID = 100 + (i / 100) % 4;
            ZSProcessMemoryAllocationResult result;
            if (switched.memory.FindChildByAllocationID(request.fAllocationID) != nullptr)
                switched.memory.DeallocateProcessMemoryForChild(request.fAllocationID);
            else if (switched.memory.AllocateProcessMemoryForChild(&request, &result) == 0)
                ++children;
        }
        if (i % 1000 == 0)
        {
            const std::vector<float> taken = tq_coreaudio::TakeOutput(loop);
            output.insert(output.end(), taken.begin(), taken.end());
        }
    }
    rig.device->SetStreaming(false);
    const std::vector<float> taken = tq_coreaudio::TakeOutput(loop);
    output.insert(output.end(), taken.begin(), taken.end());
    gains.insert(0.25f); // the set the unit started with
    gains.insert(0.0f);  // blocks before the first input
    EXPECT_GT(children, 0);
    ASSERT_GE(output.size(), 2u * 64u * 200u);
    size_t torn = 0, foreign = 0;
    for (size_t k = 0; k + 1 < output.size(); k += 2)
    {
        if (output[k] != output[k + 1])
            ++torn;
        if (gains.count(output[k]) == 0)
            ++foreign;
    }
    EXPECT_EQ(0u, torn);
    EXPECT_EQ(0u, foreign);
    rig.Close();
}

} // namespace
