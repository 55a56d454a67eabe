// Edits while streaming: an audio thread walks the chainer's table block after block (inside the
// memory's PreProcess/PostProcess, as the audio path calls it) while the control side inserts,
// deletes and moves gain slots and changes their controls. Every block must be one chain's
// output, the chains in the order the control side made them. Run under ThreadSanitizer too.
#include "ShellProcessHarness.h"

#include "peers/shell/dsp/ShellTestDSP.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace
{

constexpr int kBlock = 64;
constexpr int kBuffers = 8;

// The output of a chain of gain slots for an input of 1, multiplied in slot order as they run.
float ChainOutput(const ShellChainDescription& chain)
{
    float x = 1.0f;
    for (const ShellSlotDescription& s : chain.slots)
        if (s.instance != 0 && s.enabled && !s.bypassed)
            x = x * ShellTestDSP::GainOfValue(s.values[0]);
    return x;
}

} // namespace

TEST(ShellProcessStreaming, EveryBlockIsTheOldChainsOrTheNewOnes)
{
    const char* seconds = std::getenv("TQ_SHELL_STREAMING_SECONDS");
    const double duration = seconds != nullptr ? std::atof(seconds) : 10.0;

    auto catalogue = ShellProcessHarness::TestCatalogue();
    auto gain = catalogue->Find("TGAN");
    ASSERT_TRUE(gain && gain->IsLoadable());
    ShellProcessHarness harness;
    ShellChainDescription chain;
    ASSERT_EQ(harness.Start(chain), 0);

    // The chains' outputs in the order they were made; the first is the empty chain's.
    std::vector<float> outputs{ChainOutput(chain)};
    outputs.reserve(1 << 20);
    std::atomic<bool> stop{false};
    std::vector<float> blocks(size_t(1) << 22); // the first sample of each block, made before the thread
    std::atomic<size_t> numBlocks{0};
    std::atomic<int> torn{0};

    std::thread audio(
        [&]
        {
            ShellBlockBuffers b(kBuffers, kBlock);
            size_t n = 0;
            while (!stop.load() && n < blocks.size())
            {
                for (int i = 0; i < kBlock; ++i)
                    b.Channel(0)[i] = b.Channel(1)[i] = 1.0f;
                harness.Process(b.table.data(), kBuffers, kBlock);
                for (int c = 2; c < 4; ++c)
                    for (int i = 0; i < kBlock; ++i)
                        if (b.Channel(c)[i] != b.Channel(2)[0])
                            torn.fetch_add(1);
                blocks[n++] = b.Channel(2)[0];
                numBlocks.store(n);
            }
        });

    std::mt19937 random(36);
    uint64_t nextInstance = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(duration);
    int edits = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        const int slot = int(random() % 8);
        ShellSlotDescription& s = chain.slots[slot];
        const float value = float(400 + random() % 200);
        const int what = int(random() % 4);
        if (what == 0 || s.instance == 0) // insert or replace
        {
            s = ShellSlotDescription();
            s.plugIn = gain;
            s.instance = ++nextInstance;
            s.values = {value};
            outputs.push_back(ChainOutput(chain));
            ASSERT_EQ(harness.Processor().Apply(chain), 0);
        }
        else if (what == 1) // delete
        {
            s = ShellSlotDescription();
            outputs.push_back(ChainOutput(chain));
            ASSERT_EQ(harness.Processor().Apply(chain), 0);
        }
        else if (what == 2) // move
        {
            std::swap(s, chain.slots[(slot + 1 + random() % 7) % 8]);
            outputs.push_back(ChainOutput(chain));
            ASSERT_EQ(harness.Processor().Apply(chain), 0);
        }
        else // a control change
        {
            s.values[0] = value;
            outputs.push_back(ChainOutput(chain));
            ASSERT_EQ(harness.Processor().SetControlValue(s.instance, 0, value), 0);
        }
        ++edits;
        // Let a few blocks run on each chain now and then.
        if (edits % 16 == 0)
        {
            const size_t seen = numBlocks.load();
            while (numBlocks.load() < seen + 2 && std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
        }
    }
    stop.store(true);
    audio.join();

    EXPECT_EQ(torn.load(), 0);
    size_t state = 0;
    size_t unmatched = 0;
    for (size_t k = 0; k < numBlocks.load(); ++k)
    {
        size_t s = state;
        while (s < outputs.size() && blocks[k] != outputs[s])
            ++s;
        if (s == outputs.size())
            ++unmatched;
        else
            state = s;
    }
    EXPECT_EQ(unmatched, 0u);
    EXPECT_GT(edits, 20);
    EXPECT_GT(numBlocks.load(), size_t(100));
}
