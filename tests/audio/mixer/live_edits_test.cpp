// Editing the show while the live audio path streams (run under ThreadSanitizer too): the loopback
// device, clocked by its real-time thread at 64 frames, runs two processing groups for 10 seconds of
// its clock while this thread inserts and removes a unit, changes a parameter and recalls states
// that change every unit. Every block is one of the chains' states: its frames all alike and the
// gains of one state of each unit.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_test;

TEST(LiveEdits, InsertionsRemovalsParametersAndRecallsWhileStreaming)
{
    TQLoopbackRig rig;
    ASSERT_TRUE(rig.Open(64, false));
    const AudioDeviceID loop = rig.loop;
    TQMatrix& matrix = rig.matrix;
    TQMixerPath& path = rig.path;
    // input -> internal 0-1 (a, group 0) -> output (b, group 1); the inserted unit copies internal
    // 0-1 to internal 2-3 in group 1, beside b.
    const std::vector<float> as = {0.25f, 0.5f, 0.75f}, bs = {1.0f, 2.0f};
    TQGainUnit a, b, inserted;
    ASSERT_TRUE(rig.AddGains(a, as[0], b, bs[0]));
    ASSERT_TRUE(inserted.Load(matrix.firstInternal, matrix.firstInternal + 2, 2, 1.0f));
    const unsigned kBlocks = 48000 * 10 / 64; // 10 s of the device's clock
    ASSERT_TRUE(tq_coreaudio::FeedInput(loop, std::vector<float>(2 * 64 * (kBlocks + 2000), 0.5f)));
    ASSERT_EQ(0, rig.device->SetStreaming(true));

    std::vector<float> output;
    const UInt64 start = tq_coreaudio::BuffersRun(loop);
    bool in = false;
    for (unsigned i = 0; tq_coreaudio::BuffersRun(loop) < start + kBlocks; ++i)
    {
        switch (i % 4)
        {
        case 0: // insertion or removal
            ASSERT_EQ(0, in ? path.connection->RemoveProcessUnit(&inserted.pair, 1)
                            : path.connection->AddProcessUnit(&inserted.pair, 1));
            in = !in;
            break;
        case 1: // a parameter
            a.SwitchGain(as[(i / 4) % as.size()]);
            break;
        case 2: // a recall: every unit changes
            a.SwitchGain(as[(i / 8) % as.size()]);
            b.SwitchGain(bs[(i / 8) % bs.size()]);
            inserted.SwitchGain(float(i % 3));
            break;
        default:
        {
            const std::vector<float> taken = tq_coreaudio::TakeOutput(loop);
            output.insert(output.end(), taken.begin(), taken.end());
            break;
        }
        }
    }
    rig.device->SetStreaming(false);
    const std::vector<float> taken = tq_coreaudio::TakeOutput(loop);
    output.insert(output.end(), taken.begin(), taken.end());
    // The blocks of the 10 s the edits ran in, each of them on fed input. The ones after are not the
    // stream's: a device asked to stop gives silence from then on, and a test thread kept off the CPU
    // at that moment lets the loopback's clock run as many silent blocks as it likes.
    ASSERT_GE(output.size(), size_t(kBlocks) * 64 * 2);
    output.resize(size_t(kBlocks) * 64 * 2);
    std::set<float> allowed;
    for (float x : as)
        for (float y : bs)
            allowed.insert((0.5f * x) * y);
    size_t mixed = 0, foreign = 0;
    for (size_t block = 0; block + 128 <= output.size(); block += 128)
    {
        for (size_t k = block; k < block + 128; ++k)
            if (output[k] != output[block])
            {
                ++mixed;
                break;
            }
        if (allowed.count(output[block]) == 0)
            ++foreign;
    }
    EXPECT_EQ(0u, mixed);
    EXPECT_EQ(0u, foreign);
    if (in)
        path.connection->RemoveProcessUnit(&inserted.pair, 1);
    rig.Close();
}

} // namespace
