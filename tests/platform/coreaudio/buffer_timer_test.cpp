// The buffer timer of the audio stand-in: every call hands the timer the context it was set with,
// also while another thread changes the timer as buffers run.
#include <AudioUnit/AudioUnit.h>

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/platform/coreaudio/TQThroughUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using namespace tq_coreaudio;
using namespace tq_test;

struct TimerContext
{
    int owner;
    std::atomic<int> calls{0};
    std::atomic<int> foreign{0};
};

std::atomic<int> g_NullContexts{0};

// Counts a call in its context when the context is its own, as foreign otherwise.
void Count(int owner, void* context, uint64_t start, uint64_t end)
{
    TimerContext* c = static_cast<TimerContext*>(context);
    if (c == nullptr)
        ++g_NullContexts;
    else if (c->owner != owner || end < start)
        ++c->foreign;
    else
        ++c->calls;
}

void TimerA(void* context, uint64_t start, uint64_t end)
{
    Count(1, context, start, end);
}

void TimerB(void* context, uint64_t start, uint64_t end)
{
    Count(2, context, start, end);
}

TEST(BufferTimerTest, EveryCallGetsTheContextSetWithItsTimer)
{
    ResetVirtualDevices();
    AudioDeviceID loop = LoopbackDeviceID();
    ASSERT_TRUE(SetStepped(loop, true));
    Through through;
    AudioUnit unit = OpenUnit(loop, through);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);

    TimerContext a{1}, b{2};
    std::atomic<bool> done{false};
    std::thread changer(
        [&]
        {
            for (unsigned k = 0; !done.load(); ++k)
                switch (k % 3)
                {
                case 0:
                    SetBufferTimer(&TimerA, &a);
                    break;
                case 1:
                    SetBufferTimer(&TimerB, &b);
                    break;
                default:
                    SetBufferTimer(nullptr, nullptr);
                    break;
                }
        });
    const int buffers = 20000;
    for (int i = 0; i < buffers; ++i)
        ASSERT_TRUE(Step(loop, 1, 32));
    done = true;
    changer.join();
    SetBufferTimer(nullptr, nullptr);

    EXPECT_EQ(g_NullContexts.load(), 0);
    EXPECT_EQ(a.foreign.load(), 0);
    EXPECT_EQ(b.foreign.load(), 0);
    EXPECT_LE(a.calls + b.calls, buffers);

    // Set alone, the timer sees every buffer with its own context.
    TimerContext only{1};
    SetBufferTimer(&TimerA, &only);
    ASSERT_TRUE(Step(loop, 5, 32));
    SetBufferTimer(nullptr, nullptr);
    ASSERT_TRUE(Step(loop, 5, 32));
    EXPECT_EQ(only.calls.load(), 5);
    EXPECT_EQ(only.foreign.load(), 0);

    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
    ResetVirtualDevices();
}

} // namespace
