// State of one opened HAL output unit of the stand-in, and the buffer it runs for its device.
#pragma once

#include <AudioUnit/AudioUnit.h>

#include <atomic>

struct TQOutputUnitStandIn
{
    AudioDeviceID device = kAudioObjectUnknown;
    bool inputEnabled = false;
    bool outputEnabled = true;
    bool initialized = false;
    bool running = false;
    UInt32 renderQuality = 0;
    UInt32 maxFramesInput = 4096;
    UInt32 maxFramesOutput = 4096;
    AudioStreamBasicDescription inputClientFormat{};  // output scope, element 1
    AudioStreamBasicDescription outputClientFormat{}; // input scope, element 0
    AURenderCallbackStruct renderCallback{nullptr, nullptr};
    AURenderCallbackStruct inputCallback{nullptr, nullptr};
    AURenderCallbackStruct handedBackCallback{nullptr, nullptr};

    // Set by the I/O thread for the length of one buffer, for AudioUnitRender.
    const float* currentInput = nullptr;
    UInt32 currentInputChannels = 0;
    UInt32 currentFrames = 0;
    // The last buffer run, until its hand-back is told.
    AudioTimeStamp handBackTime{};
    UInt32 handBackFrames = 0;

    // Runs the unit's procedure for one buffer of `frames` frames.
    void RunBuffer(const AudioTimeStamp& time, UInt32 frames, const float* input, UInt32 inputs,
                   float* output, UInt32 outputs);
    // Tells the handed-back procedure that the last buffer run has been handed back to the device;
    // nothing when no buffer ran since the last call. On the I/O thread, while the unit runs.
    void HandedBack();
};
