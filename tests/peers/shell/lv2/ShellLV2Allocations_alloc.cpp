// The audio side of LV2 slots allocates nothing: an audio thread walks a stereo rack of eight LV2
// slots (a live channel strip of Debian's swh and x42 plug-ins) block after block, with the
// allocation counter armed on it alone, while the control side changes parameters, recalls values
// and states (a changed state replaces fil4's instance) and replaces the compressor by a new
// instance. Run under ThreadSanitizer too.
#include "TQLV2Bundles.h"

#include "ShellProcessHarness.h"

#include "peers/shell/process/ShellChainProcessor.h"
#include "tests/support/TQAllocationCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace tq_lv2_test;

TEST(ShellLV2Allocations, NoneOnTheAudioThreadWhileParametersRecallsAndInstancesChange)
{
    const char* seconds = std::getenv("TQ_SHELL_STREAMING_SECONDS");
    const double duration = seconds != nullptr ? std::atof(seconds) : 3.0;
    LV2Folder folder(StripBundles());
    const auto catalogue = folder.Catalogue();
    ShellProcessHarness harness;
    ShellChainDescription chain;
    uint64_t next = 0;
    for (int s = 0; s < 8; ++s)
    {
        ShellSlotDescription& slot = chain.slots[s];
        slot.plugIn = catalogue->FindURI(kStrip[s]);
        ASSERT_TRUE(slot.plugIn && slot.plugIn->IsLoadable()) << kStrip[s];
        slot.instance = ++next;
        slot.values = slot.plugIn->DefaultValues();
    }
    ASSERT_EQ(harness.Start(chain), 0);
    ShellChainProcessor& processor = harness.Processor();
    const std::string fil4 = processor.SaveState(chain.slots[1].instance);
    ASSERT_NE(fil4.find("440.0"), std::string::npos);
    const std::string fil4Changed = std::string(fil4).replace(fil4.find("440.0"), 5, "442.0");

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<int> bad{0};
    AllocationCounter::StartOnMarkedThreads();
    std::thread audio(
        [&]
        {
            ShellBlockBuffers b(8, 64);
            AllocationCounter::MarkThisThread(); // the buffers above are the test's own
            uint32_t seed = 3;
            while (!stop.load())
            {
                for (int i = 0; i < 64; ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    b.Channel(0)[i] = b.Channel(1)[i] = 0.25f * (float(seed >> 8) / float(1u << 24) - 0.5f);
                }
                harness.Process(b.table.data(), 8, 64);
                for (int i = 0; i < 64; ++i)
                    if (!std::isfinite(b.Channel(2)[i]) || !std::isfinite(b.Channel(3)[i]))
                        bad.fetch_add(1);
                blocks.fetch_add(1);
            }
        });

    int round = 0, replaced = 0;
    const void* fil4Run = processor.LV2Run(chain.slots[1].instance);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(duration);
    while (std::chrono::steady_clock::now() < end || round < 20)
    {
        ++round;
        // A parameter: fil4's gain.
        ASSERT_EQ(processor.SetControlValue(chain.slots[1].instance, 1, float(round % 12) - 6.0f), 0);
        // A values recall over the whole strip.
        for (int s = 0; s < 8; ++s)
            if (!chain.slots[s].values.empty())
                chain.slots[s].values[0] = chain.slots[s].plugIn->controls[0].minimum +
                                           float(round % 2) *
                                               (chain.slots[s].plugIn->controls[0].maximum -
                                                chain.slots[s].plugIn->controls[0].minimum) /
                                               2.0f;
        // A state recall: every other round a changed state, which swaps fil4's instance.
        chain.slots[1].state = round % 2 ? fil4Changed : fil4;
        // The compressor replaced by a fresh instance every fourth round.
        if (round % 4 == 0)
            chain.slots[2].instance = ++next;
        ASSERT_EQ(processor.Apply(chain), 0);
        if (processor.LV2Run(chain.slots[1].instance) != fil4Run)
        {
            ++replaced;
            fil4Run = processor.LV2Run(chain.slots[1].instance);
        }
    }
    stop = true;
    audio.join();
    const long allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << blocks.load() << " blocks, " << round << " rounds";
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(blocks.load(), 100);
    EXPECT_GE(replaced, round / 2);
}
