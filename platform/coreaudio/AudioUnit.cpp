// The HAL output unit of the audio hardware stand-in: component look-up, unit properties, the life
// cycle, and the buffer its device's I/O thread runs through the unit's procedure.
#include "platform/coreaudio/HALOutputUnit.h"
#include "platform/coreaudio/HALSystem.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <string.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using tq_coreaudio::HALSystem;

// Emulates a HAL output unit: a client finds the single component, opens a unit from it, sets its
// properties, initializes it and starts it on a device. The device then drives RunBuffer, which
// publishes the buffer's input in the unit and calls the client's callback; the callback can fetch
// that input through AudioUnitRender. HandedBack later reports the same buffer as returned.
// Properties other than render quality can change only while the unit is uninitialized, so device,
// formats and callbacks stay put while it runs. The unit keeps a device ID and looks the device up
// again when it needs it.
struct TQComponentStandIn
{
    int unused;
};

namespace
{

// Only its address matters: FindNextComponent gives it out and OpenAComponent compares against it.
TQComponentStandIn gHALOutput{0};

// Takes a property value only when its size matches the type exactly, and leaves the target
// untouched on failure, so setters can read straight into a unit's field. The bytes are copied
// because the caller's pointer need not be aligned for T.
template <typename T> OSStatus Read(const void* data, UInt32 size, T* out)
{
    if (!data)
        return kAudioUnitErr_InvalidParameter;
    if (size != sizeof(T))
        return kAudioUnitErr_InvalidPropertyValue;
    memcpy(out, data, sizeof(T));
    return noErr;
}

// Size works both ways: the room available on entry, the bytes written on return. A larger buffer
// is accepted, unlike in Read, which wants the exact size.
template <typename T> OSStatus Write(const T& value, void* data, UInt32* size)
{
    if (!data || !size || *size < sizeof(T))
        return kAudioUnitErr_InvalidParameter;
    memcpy(data, &value, sizeof(T));
    *size = sizeof(T);
    return noErr;
}

// Accepts only packed-together 32-bit float frames with one frame per packet, the layout
// AudioUnitRender copies without conversion. With 2 channels, both bytes per frame and bytes per
// packet must be 8.
bool FormatUsable(const AudioStreamBasicDescription& f, UInt32 channels)
{
    return f.mFormatID == kAudioFormatLinearPCM && (f.mFormatFlags & kAudioFormatFlagIsFloat) &&
           !(f.mFormatFlags & kAudioFormatFlagIsNonInterleaved) && f.mBitsPerChannel == 32 &&
           f.mFramesPerPacket == 1 && f.mChannelsPerFrame == channels && f.mBytesPerFrame == 4 * channels &&
           f.mBytesPerPacket == 4 * channels;
}

// Describes one direction of the device as interleaved float at its current rate. If the device is
// gone the result is all zeros, and AudioUnitGetProperty still hands that out with noErr, so a
// caller has to look at the fields.
AudioStreamBasicDescription DeviceFormat(AudioDeviceID id, bool isInput)
{
    AudioStreamBasicDescription f{};
    auto device = HALSystem::Get().Find(id);
    if (!device)
        return f;
    UInt32 channels = device->Channels(isInput);
    f.mSampleRate = device->Rate();
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
    f.mBitsPerChannel = 32;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = channels;
    // One packet is one frame, so the two sizes are equal: 6 channels give 24 bytes for each.
    f.mBytesPerFrame = f.mBytesPerPacket = 4 * channels;
    return f;
}

} // namespace

namespace
{

// A timer and its context, set and read as one: a buffer reads the pair once, so a change between
// the two never hands one timer the other's context. Pairs are kept to the end of the program (a
// buffer in flight may still hold the one it read); they are set a handful of times a run.
struct TimerPair
{
    tq_coreaudio::BufferTimer timer;
    void* context;
};
// Null means buffers are not timed, and RunBuffer then skips both clock reads.
std::atomic<const TimerPair*> g_BufferTimer{nullptr};
// Guards the vector alone; the I/O thread reads the atomic pointer and never waits on this lock.
std::mutex g_TimerPairsMutex;
// Each pair has its own allocation, so growth of the vector moves the owners but not the pairs
// that g_BufferTimer or a running buffer points to.
std::vector<std::unique_ptr<TimerPair>> g_TimerPairs;

// A clock that does not jump when the wall time is set, so the difference of two readings is a
// true duration. For example, 2 s and 5 ns become 2000000005.
uint64_t MonotonicNanos()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

} // namespace

// Passing a null timer turns timing off without storing a pair. A buffer that has already loaded
// the earlier pair still finishes with it, so the old context must outlive that buffer.
void tq_coreaudio::SetBufferTimer(BufferTimer timer, void* context)
{
    const TimerPair* pair = nullptr;
    if (timer != nullptr)
    {
        std::lock_guard<std::mutex> lock(g_TimerPairsMutex);
        g_TimerPairs.push_back(std::unique_ptr<TimerPair>(new TimerPair{timer, context}));
        pair = g_TimerPairs.back().get();
    }
    // The release store pairs with the acquire load in RunBuffer: a thread that sees the pointer
    // also sees the filled-in pair.
    g_BufferTimer.store(pair, std::memory_order_release);
}

// Runs one hardware buffer through the client. The input pointer, channel count and frame count
// are set before the callback and the input is withdrawn after it, which bounds the time in which
// AudioUnitRender can succeed. The time stamp and frame count are then left for HandedBack.
__attribute__((hot)) void TQOutputUnitStandIn::RunBuffer(const AudioTimeStamp& time, UInt32 frames,
                                                         const float* input, UInt32 inputs, float* output,
                                                         UInt32 outputs)
{
    const TimerPair* timer = g_BufferTimer.load(std::memory_order_acquire);
    const uint64_t start = timer != nullptr ? MonotonicNanos() : 0;
    // With input disabled the pointer stays null, so AudioUnitRender refuses even if the device
    // delivered samples.
    currentInput = inputEnabled ? input : nullptr;
    currentInputChannels = inputs;
    currentFrames = frames;
    AudioUnitRenderActionFlags flags = 0;
    // The render callback takes precedence: when it is set the input callback is not called, and a
    // client using both directions pulls its input from inside the render callback.
    if (renderCallback.inputProc)
    {
        AudioBufferList list;
        list.mNumberBuffers = outputs ? 1 : 0;
        // All channels share one interleaved buffer. At 512 frames and 2 outputs its size is 512 *
        // 2 * 4 = 4096 bytes.
        list.mBuffers[0] = AudioBuffer{outputs, UInt32(frames * outputs * sizeof(float)), output};
        renderCallback.inputProc(renderCallback.inputProcRefCon, &flags, &time, 0, frames, &list);
    }
    else if (inputCallback.inputProc)
    {
        // Bus 1 and a null list tell the client that input is ready but not delivered; it has to
        // fetch the samples with AudioUnitRender before returning.
        inputCallback.inputProc(inputCallback.inputProcRefCon, &flags, &time, 1, frames, nullptr);
    }
    // The device's input memory is only borrowed for this call, so the pointer must not outlast
    // it.
    currentInput = nullptr;
    currentFrames = 0;
    // Kept by value because the caller's time stamp may be gone by the time HandedBack runs.
    handBackTime = time;
    handBackFrames = frames;
    if (timer != nullptr)
        timer->timer(timer->context, start, MonotonicNanos());
}

// Follows a RunBuffer call and passes on the time and frame count it left. A zero count means
// there is nothing to report.
__attribute__((hot)) void TQOutputUnitStandIn::HandedBack()
{
    const UInt32 frames = handBackFrames;
    if (frames == 0)
        return;
    // Cleared before the callback, so one buffer is reported at most once even if this is called
    // again.
    handBackFrames = 0;
    if (handedBackCallback.inputProc)
    {
        AudioUnitRenderActionFlags flags = 0;
        handedBackCallback.inputProc(handedBackCallback.inputProcRefCon, &flags, &handBackTime, 0, frames,
                                     nullptr);
    }
}

extern "C"
{

    // Type, subtype and manufacturer must all match exactly; the description's flags and mask are
    // not consulted.
    Component FindNextComponent(Component aComponent, ComponentDescription* looking)
    {
        if (aComponent || !looking)
            return nullptr;
        if (looking->componentType != kAudioUnitType_Output ||
            looking->componentSubType != kAudioUnitSubType_HALOutput ||
            looking->componentManufacturer != kAudioUnitManufacturer_Apple)
            return nullptr;
        return &gHALOutput;
    }

    // The caller owns the new unit and gives it back through CloseComponent.
    OSStatus OpenAComponent(Component aComponent, ComponentInstance* aComponentInstance)
    {
        if (aComponent != &gHALOutput || !aComponentInstance)
            return badComponentInstance;
        *aComponentInstance = new TQOutputUnitStandIn;
        return noErr;
    }

    OSStatus CloseComponent(ComponentInstance aComponentInstance)
    {
        if (!aComponentInstance)
            return badComponentInstance;
        // Stopping comes before the delete so that the device is told to let go of the unit while
        // it still exists.
        AudioOutputUnitStop(aComponentInstance);
        delete aComponentInstance;
        return noErr;
    }

    // Each value goes out through Write, which checks the caller's buffer. Device, render quality
    // and slice size ignore the scope, while the I/O switches and stream formats need an exact
    // pair of scope and element.
    OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, void* outData, UInt32* ioDataSize)
    {
        if (!inUnit)
            return badComponentInstance;
        switch (inID)
        {
        case kAudioOutputUnitProperty_CurrentDevice:
            return Write(inUnit->device, outData, ioDataSize);
        case kAudioUnitProperty_RenderQuality:
            return Write(inUnit->renderQuality, outData, ioDataSize);
        case kAudioOutputUnitProperty_EnableIO:
            if (inScope == kAudioUnitScope_Input && inElement == 1)
                return Write(UInt32(inUnit->inputEnabled), outData, ioDataSize);
            if (inScope == kAudioUnitScope_Output && inElement == 0)
                return Write(UInt32(inUnit->outputEnabled), outData, ioDataSize);
            return kAudioUnitErr_InvalidElement;
        case kAudioUnitProperty_StreamFormat:
            // The device sides: the input scope of element 1 and the output scope of element 0.
            if (inScope == kAudioUnitScope_Input && inElement == 1)
                return Write(DeviceFormat(inUnit->device, true), outData, ioDataSize);
            if (inScope == kAudioUnitScope_Output && inElement == 0)
                return Write(DeviceFormat(inUnit->device, false), outData, ioDataSize);
            // The client sides mirror the device sides: what leaves element 1 is input for the
            // client, and what enters element 0 is the client's output. These are stored values,
            // not derived from the device.
            if (inScope == kAudioUnitScope_Output && inElement == 1)
                return Write(inUnit->inputClientFormat, outData, ioDataSize);
            if (inScope == kAudioUnitScope_Input && inElement == 0)
                return Write(inUnit->outputClientFormat, outData, ioDataSize);
            return kAudioUnitErr_InvalidElement;
        case kAudioUnitProperty_MaximumFramesPerSlice:
            // Element 1 selects the input limit; any other element gets the output one.
            return Write(inElement == 1 ? inUnit->maxFramesInput : inUnit->maxFramesOutput, outData,
                         ioDataSize);
        default:
            return kAudioUnitErr_InvalidProperty;
        }
    }

    // Values are checked against the unit's state at the time of the call, so order matters:
    // choose the device before the client formats, which are compared with that device's channels
    // and rate.
    OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, const void* inData, UInt32 inDataSize)
    {
        if (!inUnit)
            return badComponentInstance;
        // Holds the configuration still from AudioUnitInitialize to AudioUnitUninitialize, and
        // therefore for as long as the I/O thread may be using it.
        if (inUnit->initialized && inID != kAudioUnitProperty_RenderQuality)
            return kAudioUnitErr_CannotDoInCurrentContext;
        OSStatus result;
        switch (inID)
        {
        case kAudioOutputUnitProperty_CurrentDevice:
        {
            AudioDeviceID device;
            if ((result = Read(inData, inDataSize, &device)) != noErr)
                return result;
            // An unknown device is turned down before anything is stored, so the unit keeps its
            // previous one.
            if (inScope != kAudioUnitScope_Global || !HALSystem::Get().Find(device))
                return kAudioUnitErr_InvalidPropertyValue;
            // Elements 0 and 1 name the same device: one unit drives one device.
            inUnit->device = device;
            return noErr;
        }
        case kAudioUnitProperty_RenderQuality:
            return Read(inData, inDataSize, &inUnit->renderQuality);
        case kAudioOutputUnitProperty_EnableIO:
        {
            UInt32 on;
            if ((result = Read(inData, inDataSize, &on)) != noErr)
                return result;
            if (inScope == kAudioUnitScope_Input && inElement == 1)
                inUnit->inputEnabled = on != 0;
            else if (inScope == kAudioUnitScope_Output && inElement == 0)
                inUnit->outputEnabled = on != 0;
            else
                return kAudioUnitErr_InvalidElement;
            return noErr;
        }
        case kAudioUnitProperty_StreamFormat:
        {
            AudioStreamBasicDescription f;
            if ((result = Read(inData, inDataSize, &f)) != noErr)
                return result;
            auto device = HALSystem::Get().Find(inUnit->device);
            if (!device)
                return kAudioUnitErr_NoConnection;
            // Only the client sides can be set. The flag input also picks which direction's
            // channel count the format is checked against and which field receives it.
            bool input = inScope == kAudioUnitScope_Output && inElement == 1;
            bool output = inScope == kAudioUnitScope_Input && inElement == 0;
            if (!input && !output)
                return kAudioUnitErr_InvalidElement;
            // The rate must equal the device's exactly because the unit does no conversion: a
            // 44100 Hz format is refused on a device running at 48000 Hz.
            if (!FormatUsable(f, device->Channels(input)) || f.mSampleRate != device->Rate())
                return kAudioUnitErr_FormatNotSupported;
            (input ? inUnit->inputClientFormat : inUnit->outputClientFormat) = f;
            return noErr;
        }
        case kAudioUnitProperty_MaximumFramesPerSlice:
            return Read(inData, inDataSize,
                        inElement == 1 ? &inUnit->maxFramesInput : &inUnit->maxFramesOutput);
        case kAudioUnitProperty_SetRenderCallback:
            // Input and output scope both set the same single callback, and the element is not
            // looked at. A struct with a null inputProc clears it.
            if (inScope != kAudioUnitScope_Output && inScope != kAudioUnitScope_Input)
                return kAudioUnitErr_InvalidScope;
            return Read(inData, inDataSize, &inUnit->renderCallback);
        case kAudioOutputUnitProperty_SetInputCallback:
            return Read(inData, inDataSize, &inUnit->inputCallback);
        case kTQOutputUnitProperty_HandedBackCallback:
            if (inScope != kAudioUnitScope_Global)
                return kAudioUnitErr_InvalidScope;
            return Read(inData, inDataSize, &inUnit->handedBackCallback);
        default:
            return kAudioUnitErr_InvalidProperty;
        }
    }

    // Checks that the chosen device exists and locks the configuration; no I/O begins until
    // AudioOutputUnitStart.
    OSStatus AudioUnitInitialize(AudioUnit inUnit)
    {
        if (!inUnit)
            return badComponentInstance;
        if (!HALSystem::Get().Find(inUnit->device))
            return kAudioUnitErr_NoConnection;
        inUnit->initialized = true;
        return noErr;
    }

    OSStatus AudioUnitUninitialize(AudioUnit inUnit)
    {
        if (!inUnit)
            return badComponentInstance;
        // I/O has to end before the flag drops, since clearing it lets AudioUnitSetProperty change
        // the callbacks and formats again.
        AudioOutputUnitStop(inUnit);
        inUnit->initialized = false;
        return noErr;
    }

    // Needs an initialized unit whose device still exists. Starting a running unit succeeds
    // without registering it with the device a second time.
    OSStatus AudioOutputUnitStart(AudioUnit ci)
    {
        if (!ci)
            return badComponentInstance;
        if (!ci->initialized)
            return kAudioUnitErr_Uninitialized;
        auto device = HALSystem::Get().Find(ci->device);
        if (!device)
            return kAudioHardwareBadDeviceError;
        if (ci->running)
            return noErr;
        OSStatus result = device->Start(ci);
        // A failed start leaves the unit marked as stopped, so it can be tried again and a later
        // stop does not reach the device.
        ci->running = result == noErr;
        return result;
    }

    // Stopping an idle unit succeeds and does nothing, which lets CloseComponent and
    // AudioUnitUninitialize call this unconditionally.
    OSStatus AudioOutputUnitStop(AudioUnit ci)
    {
        if (!ci)
            return badComponentInstance;
        if (!ci->running)
            return noErr;
        ci->running = false;
        // A device removed meanwhile has already ended its I/O thread.
        if (auto device = HALSystem::Get().Find(ci->device))
            device->Stop(ci);
        return noErr;
    }

    // Only checks the handle; no state of the unit is changed, whatever the scope and element.
    OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement)
    {
        (void)inScope;
        (void)inElement;
        return inUnit ? OSStatus(noErr) : OSStatus(badComponentInstance);
    }

    __attribute__((hot)) OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                                                  const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                                  UInt32 inNumberFrames, AudioBufferList* ioData)
    {
        (void)ioActionFlags;
        (void)inTimeStamp;
        if (!inUnit)
            return badComponentInstance;
        if (inOutputBusNumber != 1)
            return kAudioUnitErr_InvalidElement;
        // Outside RunBuffer, or with input disabled, there is no current input. The client must
        // also ask for the whole buffer: during a 512-frame buffer a request for 256 is refused.
        if (!inUnit->currentInput || inNumberFrames != inUnit->currentFrames)
            return kAudioUnitErr_CannotDoInCurrentContext;
        if (!ioData || ioData->mNumberBuffers < 1 || !ioData->mBuffers[0].mData)
            return kAudioUnitErr_InvalidParameter;
        AudioBuffer& buffer = ioData->mBuffers[0];
        UInt32 channels = buffer.mNumberChannels;
        // On entry mDataByteSize is the room in the buffer. For 256 frames of 2 channels it must
        // be at least 256 * 2 * 4 = 2048 bytes.
        if (channels != inUnit->currentInputChannels ||
            buffer.mDataByteSize < inNumberFrames * channels * sizeof(float))
            return kAudioUnitErr_FormatNotSupported;
        memcpy(buffer.mData, inUnit->currentInput, inNumberFrames * channels * sizeof(float));
        // Now reports the bytes written, which may be fewer than the room offered. A client
        // reusing the list should restore the full size first, or a later, longer buffer would be
        // refused.
        buffer.mDataByteSize = UInt32(inNumberFrames * channels * sizeof(float));
        return noErr;
    }

} // extern "C"
