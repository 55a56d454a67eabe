// A HAL output unit for the stand-in's tests: its render procedure renders the inputs from bus 1
// and writes them, gained, to the outputs; the test can make a number of its calls late, and hear
// the buffers handed back.
#pragma once

#include <AudioUnit/AudioUnit.h>

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tq_test
{

// A render procedure that copies the inputs (rendered from bus 1) to the outputs with a gain.
struct Through
{
    AudioUnit unit = nullptr;
    float gain = 2.0f;
    std::vector<float> input = std::vector<float>(2 * 4096);
    std::atomic<int> calls{0};
    std::atomic<int> renderErrors{0};
    std::atomic<int> policy{-1};   // the scheduling policy of the thread of the last call
    std::atomic<int> lateCalls{0}; // calls still to come that each sleep lateMicros first
    int lateMicros = 0;
    std::atomic<pthread_t> thread{0}; // the thread of the last call
    // A count another client of the server advances each cycle, read at each call.
    const std::atomic<size_t>* downstream = nullptr;
    std::atomic<size_t> downstreamAtRender{0};
};

// The unit's handed-back procedure: each buffer handed back after its own render, on the render's
// thread; on a device of the stand-in's own, the output the device holds by then.
struct HandedBack
{
    const Through* through = nullptr;
    AudioDeviceID takeFrom = 0; // 0: nothing is taken
    std::atomic<int> calls{0};
    std::atomic<int> misplaced{0}; // calls not after exactly one more render, or on another thread
    std::atomic<UInt32> frames{0};
    // With the through's downstream count, once watched (the downstream client connected and the
    // server's order settled): calls that found that count where the render left it for 2 s (the
    // server had not run on past our buffer).
    std::atomic<bool> watchDownstream{true};
    std::atomic<int> beforeTheServerRanOn{0};
    int rendersSeen = 0;
    std::vector<size_t> taken; // samples of output taken at each call
};

inline OSStatus HandedBackProc(void* ref, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                               UInt32 frames, AudioBufferList* data)
{
    HandedBack* h = static_cast<HandedBack*>(ref);
    const int renders = h->through->calls.load();
    if (renders != h->rendersSeen + 1 || data != nullptr ||
        !pthread_equal(h->through->thread, pthread_self()))
        ++h->misplaced;
    h->rendersSeen = renders;
    h->frames = frames;
    const std::atomic<size_t>* downstream = h->through->downstream;
    if (downstream != nullptr && h->watchDownstream.load())
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (downstream->load() == h->through->downstreamAtRender.load())
            if (std::chrono::steady_clock::now() > until)
            {
                ++h->beforeTheServerRanOn;
                break;
            }
            else
                std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    if (h->takeFrom != 0)
        h->taken.push_back(tq_coreaudio::TakeOutput(h->takeFrom).size());
    ++h->calls;
    return noErr;
}

inline OSStatus ThroughProc(void* ref, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* time, UInt32,
                            UInt32 frames, AudioBufferList* data)
{
    Through* t = static_cast<Through*>(ref);
    if (t->lateCalls.load() > 0)
    {
        --t->lateCalls;
        std::this_thread::sleep_for(std::chrono::microseconds(t->lateMicros));
    }
    AudioBufferList in;
    in.mNumberBuffers = 1;
    in.mBuffers[0] = AudioBuffer{2, UInt32(frames * 2 * sizeof(float)), t->input.data()};
    if (AudioUnitRender(t->unit, flags, time, 1, frames, &in) != noErr)
        ++t->renderErrors;
    float* out = static_cast<float*>(data->mBuffers[0].mData);
    for (UInt32 i = 0; i < frames * 2; ++i)
        out[i] = t->input[i] * t->gain;
    int policy = -1;
    struct sched_param param;
    if (pthread_getschedparam(pthread_self(), &policy, &param) == 0)
        t->policy = policy;
    t->thread = pthread_self();
    if (t->downstream != nullptr)
        t->downstreamAtRender = t->downstream->load();
    ++t->calls;
    return noErr;
}

// Opens the unit on the device with the through procedure (and the handed-back one when given),
// initialised.
inline AudioUnit OpenUnit(AudioDeviceID device, Through& through, HandedBack* handedBack = nullptr)
{
    ComponentDescription d{kAudioUnitType_Output, kAudioUnitSubType_HALOutput, kAudioUnitManufacturer_Apple,
                           0, 0};
    Component c = FindNextComponent(nullptr, &d);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(FindNextComponent(c, &d), nullptr);
    AudioUnit unit = nullptr;
    EXPECT_EQ(OpenAComponent(c, &unit), noErr);
    UInt32 on = 1;
    EXPECT_EQ(AudioUnitSetProperty(unit, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Input, 1, &on,
                                   sizeof(on)),
              noErr);
    EXPECT_EQ(AudioUnitSetProperty(unit, kAudioOutputUnitProperty_CurrentDevice, kAudioUnitScope_Global, 0,
                                   &device, sizeof(device)),
              noErr);
    AudioStreamBasicDescription f{};
    UInt32 size = sizeof(f);
    EXPECT_EQ(
        AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 1, &f, &size),
        noErr);
    EXPECT_EQ(f.mChannelsPerFrame, 2u);
    EXPECT_EQ(
        AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 1, &f, sizeof(f)),
        noErr);
    AURenderCallbackStruct cb{ThroughProc, &through};
    EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Output, 0, &cb,
                                   sizeof(cb)),
              noErr);
    if (handedBack != nullptr)
    {
        handedBack->through = &through;
        AURenderCallbackStruct back{HandedBackProc, handedBack};
        EXPECT_EQ(AudioUnitSetProperty(unit, kTQOutputUnitProperty_HandedBackCallback, kAudioUnitScope_Global,
                                       0, &back, sizeof(back)),
                  noErr);
    }
    EXPECT_EQ(AudioUnitInitialize(unit), noErr);
    through.unit = unit;
    return unit;
}

} // namespace tq_test
