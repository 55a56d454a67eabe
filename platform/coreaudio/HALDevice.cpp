// Properties, FIFOs and the I/O thread of one device of the audio hardware stand-in.
#include "platform/coreaudio/HALDevice.h"

#include "platform/coreaudio/HALOutputUnit.h"
#include "platform/coreaudio/HALSystem.h"

#include <CoreAudio/HostTime.h>

#include <pthread.h>
#include <sched.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <cstddef>

namespace tq_coreaudio
{

namespace
{

// Frames a FIFO keeps at most (older ones are dropped): ten seconds at 96 kHz, of 8 channels at most.
constexpr size_t kFifoFrames = 96000 * 10;
constexpr UInt32 kFifoChannels = 8;

// Both ends of a range belong to it, so a range of 48000 to 48000 accepts exactly that rate. An
// empty list accepts nothing.
bool InRanges(const std::vector<AudioValueRange>& ranges, double rate)
{
    for (const AudioValueRange& r : ranges)
        if (r.mMinimum <= rate && rate <= r.mMaximum)
            return true;
    return false;
}

// Serves the properties of fixed size. A larger buffer is accepted and *size is cut to the bytes
// written; a smaller one fails without a partial copy.
OSStatus CopyOut(const void* value, UInt32 valueSize, UInt32* size, void* data)
{
    if (!size || !data)
        return kAudioHardwareIllegalOperationError;
    if (*size < valueSize)
        return kAudioHardwareBadPropertySizeError;
    memcpy(data, value, valueSize);
    *size = valueSize;
    return kAudioHardwareNoError;
}

// Reads the clock that IOThread sleeps on, not the host time, so an offset added to the host time
// does not disturb the pacing of buffers.
UInt64 NowNanos()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return UInt64(ts.tv_sec) * 1000000000ull + UInt64(ts.tv_nsec);
}

} // namespace

HALDevice::HALDevice(AudioDeviceID id, const VirtualDeviceSpec& spec) : mID(id), mSpec(spec)
{
    if (mSpec.uid.empty())
        mSpec.uid = "com.trelliq.virtual." + std::to_string(id);
    mStepped = spec.stepped;
    // Each block gets room for the largest frame size, at least 4096 frames, and for one channel
    // even where the device has none. With a maximum of 512 and two outputs the output block holds
    // 4096 * 2 = 8192 samples. SetProperty and RunOneBuffer both measure frame counts against
    // these sizes.
    size_t maxFrames = std::max<size_t>(4096, size_t(mSpec.frameSizeRange.mMaximum));
    mInputBlock.assign(maxFrames * std::max<UInt32>(1, mSpec.inputs), 0.0f);
    mOutputBlock.assign(maxFrames * std::max<UInt32>(1, mSpec.outputs), 0.0f);
}

HALDevice::~HALDevice()
{
    Shutdown();
}

UInt32 HALDevice::Channels(bool isInput)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return isInput ? mSpec.inputs : mSpec.outputs;
}

Float64 HALDevice::Rate()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A delayed rate change has no timer of its own, so reading the rate is one of the moments at
    // which it can take effect.
    ApplyPendingRate();
    return mSpec.rate;
}

UInt32 HALDevice::FrameSize()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSpec.frameSize;
}

std::string HALDevice::UID()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSpec.uid;
}

std::vector<std::string> HALDevice::SubDevices()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSubDevices;
}

void HALDevice::Compose(const std::vector<std::string>& subDevices, const VirtualDeviceSpec* master,
                        UInt32 inputs, UInt32 outputs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSubDevices = subDevices;
    // Rates, sizes and clock domain are taken over from the master as they are now; later changes
    // to the master do not follow. Without a master the present values stay, and only the
    // sub-device list and the channel counts change.
    if (master)
    {
        mSpec.rateRanges = master->rateRanges;
        mSpec.frameSizeRange = master->frameSizeRange;
        mSpec.acceptedRates = master->acceptedRates;
        mSpec.acceptedSizes = master->acceptedSizes;
        mSpec.rate = master->rate;
        mSpec.frameSize = master->frameSize;
        mSpec.clockDomain = master->clockDomain;
    }
    mSpec.inputs = inputs;
    mSpec.outputs = outputs;
    // The blocks are sized again because the channel counts and the largest frame size may both
    // have changed.
    size_t maxFrames = std::max<size_t>(4096, size_t(mSpec.frameSizeRange.mMaximum));
    mInputBlock.assign(maxFrames * std::max<UInt32>(1, inputs), 0.0f);
    mOutputBlock.assign(maxFrames * std::max<UInt32>(1, outputs), 0.0f);
}

void HALDevice::SetMaster(const std::string& uid)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMaster = uid;
}

void HALDevice::SetRelated(const std::vector<AudioDeviceID>& related)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSpec.related = related;
}

// Returns a copy, so the caller can read it without the lock. Unlike Rate, it does not apply a
// pending rate first, so its rate can still be the old one after the delay has run out.
VirtualDeviceSpec HALDevice::Spec()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSpec;
}

// Called with mMutex held: a rate written earlier takes effect once its delay is over.
void HALDevice::ApplyPendingRate()
{
    // Polled from Rate, from reading or writing the nominal rate and from each buffer of the I/O
    // thread. On a running device the change therefore shows at the first buffer after the due
    // time.
    if (mRatePending && AudioGetCurrentHostTime() >= mPendingDue)
    {
        mRatePending = false;
        mSpec.rate = mPendingRate;
        HALSystem::Get().Raise(mID, kAudioDevicePropertyNominalSampleRate);
    }
}

OSStatus HALDevice::GetPropertySize(AudioDevicePropertyID property, bool isInput, UInt32* size)
{
    std::lock_guard<std::mutex> lock(mMutex);
    switch (property)
    {
    case kAudioDevicePropertyDeviceName:
        *size = UInt32(mSpec.name.size() + 1);
        return kAudioHardwareNoError;
    case kAudioDevicePropertyStreamConfiguration:
        *size = UInt32(offsetof(AudioBufferList, mBuffers) +
                       ((isInput ? mSpec.inputs : mSpec.outputs) ? sizeof(AudioBuffer) : 0));
        // Without channels the sum is only the list header, 8 bytes in a 64-bit build. It is
        // raised to a whole AudioBufferList, 24 bytes there, so a caller that allocates by this
        // size can use the plain struct.
        if (*size < sizeof(AudioBufferList))
            *size = sizeof(AudioBufferList);
        return kAudioHardwareNoError;
    case kAudioDevicePropertyAvailableNominalSampleRates:
        *size = UInt32(mSpec.rateRanges.size() * sizeof(AudioValueRange));
        return kAudioHardwareNoError;
    case kAudioDevicePropertyRelatedDevices:
        // The readable flags in the spec make a device answer as if it did not know the property
        // at all.
        if (!mSpec.relatedReadable)
            return kAudioHardwareUnknownPropertyError;
        *size = UInt32((mSpec.related.size() + 1) * sizeof(AudioDeviceID));
        return kAudioHardwareNoError;
    case kAudioAggregateDevicePropertyFullSubDeviceList:
        if (mSpec.classID != kAudioAggregateDeviceClassID)
            return kAudioHardwareUnknownPropertyError;
        *size = UInt32(mSubDevices.size() * sizeof(CFStringRef));
        return kAudioHardwareNoError;
    case kAudioAggregateDevicePropertyMasterSubDevice:
        if (mSpec.classID != kAudioAggregateDeviceClassID)
            return kAudioHardwareUnknownPropertyError;
        *size = sizeof(CFStringRef);
        return kAudioHardwareNoError;
    default:
        break;
    }
    switch (property)
    {
    case kAudioDevicePropertyNominalSampleRate:
        *size = sizeof(Float64);
        return kAudioHardwareNoError;
    case kAudioDevicePropertyBufferFrameSizeRange:
        *size = sizeof(AudioValueRange);
        return kAudioHardwareNoError;
    case kAudioDevicePropertyConfigurationApplication:
    case kAudioDevicePropertyDeviceUID:
        *size = sizeof(CFStringRef);
        return kAudioHardwareNoError;
    case kAudioDevicePropertyBufferFrameSize:
    case kAudioObjectPropertyClass:
    case kAudioDevicePropertyClockDomain:
        *size = sizeof(UInt32);
        return kAudioHardwareNoError;
    default:
        return kAudioHardwareUnknownPropertyError;
    }
}

// Sizes are checked against the caller's buffer and *size returns the bytes written. Lists are cut
// to the whole entries that fit, while single values fail when the buffer is too small. CFString
// values are newly created for each call, so by the Core Foundation create rule the caller
// releases them.
OSStatus HALDevice::GetProperty(AudioDevicePropertyID property, bool isInput, UInt32* size, void* data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    switch (property)
    {
    case kAudioDevicePropertyDeviceName:
    {
        if (!size || !data || *size == 0)
            return kAudioHardwareBadPropertySizeError;
        // One byte is kept for the terminator, so a long name is cut rather than refused: "Desk"
        // read into 3 bytes gives "De".
        size_t n = std::min<size_t>(*size - 1, mSpec.name.size());
        memcpy(data, mSpec.name.data(), n);
        static_cast<char*>(data)[n] = '\0';
        *size = UInt32(n + 1);
        return kAudioHardwareNoError;
    }
    case kAudioDevicePropertyStreamConfiguration:
    {
        UInt32 channels = isInput ? mSpec.inputs : mSpec.outputs;
        // Less is demanded here than GetPropertySize reports: a side without channels needs only
        // the header, and the answer then has zero buffers.
        UInt32 needed = UInt32(offsetof(AudioBufferList, mBuffers) + (channels ? sizeof(AudioBuffer) : 0));
        if (!size || !data || *size < needed)
            return kAudioHardwareBadPropertySizeError;
        AudioBufferList* list = static_cast<AudioBufferList*>(data);
        list->mNumberBuffers = channels ? 1 : 0;
        // One interleaved buffer carries all channels: 2 channels of 512 frames make 2 * 512 * 4 =
        // 4096 bytes. The data pointer is null because only the layout is being described.
        if (channels)
            list->mBuffers[0] =
                AudioBuffer{channels, UInt32(channels * mSpec.frameSize * sizeof(float)), nullptr};
        *size = needed;
        return kAudioHardwareNoError;
    }
    case kAudioDevicePropertyNominalSampleRate:
    {
        ApplyPendingRate();
        Float64 rate = mSpec.rate;
        return CopyOut(&rate, sizeof(rate), size, data);
    }
    case kAudioDevicePropertyAvailableNominalSampleRates:
        if (mSpec.rateRanges.empty())
        {
            if (size)
                *size = 0;
            return kAudioHardwareNoError;
        }
        if (!size || !data)
            return kAudioHardwareIllegalOperationError;
        {
            // Integer division keeps only whole entries: 40 bytes hold two ranges of 16 bytes, and
            // *size then becomes 32.
            UInt32 count = std::min<UInt32>(*size / sizeof(AudioValueRange), UInt32(mSpec.rateRanges.size()));
            memcpy(data, mSpec.rateRanges.data(), count * sizeof(AudioValueRange));
            *size = count * sizeof(AudioValueRange);
        }
        return kAudioHardwareNoError;
    case kAudioDevicePropertyBufferFrameSize:
        return CopyOut(&mSpec.frameSize, sizeof(UInt32), size, data);
    case kAudioDevicePropertyBufferFrameSizeRange:
        return CopyOut(&mSpec.frameSizeRange, sizeof(AudioValueRange), size, data);
    case kAudioDevicePropertyConfigurationApplication:
    case kAudioDevicePropertyDeviceUID:
    {
        if (property == kAudioDevicePropertyDeviceUID && !mSpec.uidReadable)
            return kAudioHardwareUnknownPropertyError;
        const char* text =
            property == kAudioDevicePropertyDeviceUID ? mSpec.uid.c_str() : "com.trelliq.audiosetup";
        if (!size || !data || *size < sizeof(CFStringRef))
            return kAudioHardwareBadPropertySizeError;
        CFStringRef value = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
        memcpy(data, &value, sizeof(value));
        *size = sizeof(value);
        return kAudioHardwareNoError;
    }
    case kAudioDevicePropertyRelatedDevices:
    {
        if (!mSpec.relatedReadable)
            return kAudioHardwareUnknownPropertyError;
        // The device lists itself first, which is why GetPropertySize counts one more than the
        // related devices in the spec.
        std::vector<AudioDeviceID> ids{mID};
        ids.insert(ids.end(), mSpec.related.begin(), mSpec.related.end());
        if (!size || !data)
            return kAudioHardwareIllegalOperationError;
        UInt32 count = std::min<UInt32>(*size / sizeof(AudioDeviceID), UInt32(ids.size()));
        memcpy(data, ids.data(), count * sizeof(AudioDeviceID));
        *size = count * sizeof(AudioDeviceID);
        return kAudioHardwareNoError;
    }
    case kAudioDevicePropertyClockDomain:
        if (!mSpec.clockDomainReadable)
            return kAudioHardwareUnknownPropertyError;
        return CopyOut(&mSpec.clockDomain, sizeof(UInt32), size, data);
    case kAudioObjectPropertyClass:
        return CopyOut(&mSpec.classID, sizeof(UInt32), size, data);
    case kAudioAggregateDevicePropertyFullSubDeviceList:
    {
        if (mSpec.classID != kAudioAggregateDeviceClassID)
            return kAudioHardwareUnknownPropertyError;
        if (!size || !data)
            return kAudioHardwareIllegalOperationError;
        UInt32 count = std::min<UInt32>(*size / sizeof(CFStringRef), UInt32(mSubDevices.size()));
        for (UInt32 i = 0; i < count; ++i)
        {
            CFStringRef value =
                CFStringCreateWithCString(kCFAllocatorDefault, mSubDevices[i].c_str(), kCFStringEncodingUTF8);
            memcpy(static_cast<char*>(data) + i * sizeof(CFStringRef), &value, sizeof(value));
        }
        *size = count * sizeof(CFStringRef);
        return kAudioHardwareNoError;
    }
    case kAudioAggregateDevicePropertyMasterSubDevice:
    {
        if (mSpec.classID != kAudioAggregateDeviceClassID)
            return kAudioHardwareUnknownPropertyError;
        if (!size || !data || *size < sizeof(CFStringRef))
            return kAudioHardwareBadPropertySizeError;
        CFStringRef value =
            CFStringCreateWithCString(kCFAllocatorDefault, mMaster.c_str(), kCFStringEncodingUTF8);
        memcpy(data, &value, sizeof(value));
        *size = sizeof(value);
        return kAudioHardwareNoError;
    }
    default:
        return kAudioHardwareUnknownPropertyError;
    }
}

OSStatus HALDevice::SetProperty(AudioDevicePropertyID property, bool isInput, UInt32 size, const void* data)
{
    (void)isInput;
    if (!data)
        return kAudioHardwareIllegalOperationError;
    std::unique_lock<std::mutex> lock(mMutex);
    switch (property)
    {
    case kAudioDevicePropertyNominalSampleRate:
    {
        if (size != sizeof(Float64))
            return kAudioHardwareBadPropertySizeError;
        Float64 rate;
        memcpy(&rate, data, sizeof(rate));
        // An explicit list of accepted rates overrides the ranges, so a device can advertise a
        // rate and still refuse it. The list is compared for exact equality.
        bool accepted = mSpec.acceptedRates.empty()
                            ? InRanges(mSpec.rateRanges, rate)
                            : std::find(mSpec.acceptedRates.begin(), mSpec.acceptedRates.end(), rate) !=
                                  mSpec.acceptedRates.end();
        if (!accepted)
            return kAudioHardwareIllegalOperationError;
        // With a change still pending, even the present rate has to pass on, because it must
        // replace the rate that is waiting.
        if (rate == mSpec.rate && !mRatePending)
            return kAudioHardwareNoError;
        if (mSpec.rateChangeDelayMs < 0)
            return kAudioHardwareNoError; // taken, but it never takes effect
        mRatePending = true;
        mPendingRate = rate;
        // Host time counts nanoseconds, so a delay of 250 ms adds 250000000. With a delay of 0 the
        // due time has already come, and the call below applies the rate before the write returns.
        mPendingDue = AudioGetCurrentHostTime() + UInt64(mSpec.rateChangeDelayMs) * 1000000ull;
        ApplyPendingRate();
        return kAudioHardwareNoError;
    }
    case kAudioDevicePropertyBufferFrameSize:
    {
        if (size != sizeof(UInt32))
            return kAudioHardwareBadPropertySizeError;
        UInt32 frames;
        memcpy(&frames, data, sizeof(frames));
        bool accepted =
            mSpec.acceptedSizes.empty()
                ? (mSpec.frameSizeRange.mMinimum <= frames && frames <= mSpec.frameSizeRange.mMaximum)
                : std::find(mSpec.acceptedSizes.begin(), mSpec.acceptedSizes.end(), frames) !=
                      mSpec.acceptedSizes.end();
        // The size must also fit the blocks allocated for the channel counts, even when an
        // explicit list accepts it. Zero frames are refused because a buffer would then take no
        // time.
        if (!accepted || frames == 0 || frames * std::max<UInt32>(1, mSpec.outputs) > mOutputBlock.size() ||
            frames * std::max<UInt32>(1, mSpec.inputs) > mInputBlock.size())
            return kAudioHardwareIllegalOperationError;
        mSpec.frameSize = frames;
        return kAudioHardwareNoError;
    }
    default:
        return kAudioHardwareUnknownPropertyError;
    }
}

// A null pointer leaves that setting alone. An empty list is a real value: it sends the checks in
// SetProperty back to the advertised ranges.
void HALDevice::Change(const std::vector<double>* rates, const std::vector<UInt32>* sizes, const int* delayMs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (rates)
        mSpec.acceptedRates = *rates;
    if (sizes)
        mSpec.acceptedSizes = *sizes;
    if (delayMs)
        mSpec.rateChangeDelayMs = *delayMs;
}

// A device serves one unit at a time. Starting the same unit again is allowed and sets the sample
// time and the counters back to zero. With a driver the buffers come through RunExternal and no
// thread is made here.
OSStatus HALDevice::Start(TQOutputUnitStandIn* unit)
{
    {
        std::unique_lock<std::mutex> lock(mRunMutex);
        if (mShutdown)
            return kAudioHardwareBadDeviceError;
        if (mUnit && mUnit != unit)
            return kAudioHardwareIllegalOperationError;
        mUnit = unit;
        mRunning = true;
        {
            // mMutex is taken inside mRunMutex, the same order the I/O thread uses. Code that
            // holds mMutex must therefore not go on to take mRunMutex, or the two can block each
            // other.
            std::lock_guard<std::mutex> fifoLock(mMutex);
            mOutputFifo.Reserve(FifoLimit(mSpec.outputs));
        }
        mStepsWanted = mStepsDone = 0;
        mBuffersRun = 0;
        mSampleTime = 0.0;
        if (!mDriver && !mThread.joinable())
        {
            mThreadQuit = false;
            mThread = std::thread([this] { IOThread(); });
        }
        mRunCondition.notify_all();
    }
    if (mDriver)
    {
        // Called with mRunMutex released, so that a driver which runs a buffer at once finds the
        // lock free. If the driver fails, the unit is detached again and the device can be started
        // anew.
        OSStatus result = mDriver->Started(mID);
        if (result != kAudioHardwareNoError)
        {
            std::lock_guard<std::mutex> lock(mRunMutex);
            mUnit = nullptr;
            mRunning = false;
        }
        return result;
    }
    return kAudioHardwareNoError;
}

void HALDevice::Stop(TQOutputUnitStandIn* unit)
{
    {
        std::lock_guard<std::mutex> lock(mRunMutex);
        // A unit that is not the one attached changes nothing, so a late or repeated stop cannot
        // end another unit's run.
        if (mUnit != unit)
            return;
        mUnit = nullptr;
        mRunning = false;
    }
    if (mDriver)
        mDriver->Stopped(mID);
    else
        StopThread();
}

// Runs one buffer on the driver's thread. It only tries the lock, so the driver never waits for a
// start or stop in progress; in that case, or without a unit, it gets silence and false.
__attribute__((hot)) bool HALDevice::RunExternal(UInt32 frames, const float* input, float* output)
{
    UInt32 inputs = mSpec.inputs, outputs = mSpec.outputs; // fixed for driven devices
    std::unique_lock<std::mutex> lock(mRunMutex, std::try_to_lock);
    if (!lock.owns_lock() || !mUnit || mShutdown)
    {
        std::fill(output, output + size_t(frames) * outputs, 0.0f);
        return false;
    }
    std::fill(output, output + size_t(frames) * outputs, 0.0f);
    // A stalled device still counts as running and delivers silence, but the unit is not called
    // and the sample time stands still.
    if (mStalled)
        return true;
    AudioTimeStamp time{};
    time.mSampleTime = mSampleTime;
    time.mHostTime = AudioGetCurrentHostTime();
    time.mRateScalar = 1.0;
    time.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
    mUnit->RunBuffer(time, frames, input, inputs, output, outputs);
    mSampleTime += frames;
    ++mBuffersRun;
    return true;
}

// Tells the unit that the driver has given the buffer back. Like RunExternal it gives up when the
// lock is busy, so a notice can be skipped.
__attribute__((hot)) void HALDevice::HandedBackExternal()
{
    std::unique_lock<std::mutex> lock(mRunMutex, std::try_to_lock);
    if (lock.owns_lock() && mUnit && !mShutdown)
        mUnit->HandedBack();
}

// This is final: with mShutdown set, Start refuses every unit. The flag is set under the lock
// before the thread is stopped, so no new run can slip in between.
void HALDevice::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mRunMutex);
        mShutdown = true;
        mUnit = nullptr;
        mRunning = false;
    }
    StopThread();
}

void HALDevice::StopThread()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(mRunMutex);
        mThreadQuit = true;
        // Wakes the I/O thread to see the quit flag, and also a Step that is still waiting for its
        // buffers.
        mRunCondition.notify_all();
        if (!mThread.joinable())
            return;
        if (mThread.get_id() == std::this_thread::get_id())
        {
            mThread.detach(); // stopped from its own procedure: it ends after this buffer
            return;
        }
        // The thread is moved out so that the join happens without mRunMutex. The I/O thread needs
        // that lock to notice the quit flag, and joining while holding it would never end.
        thread = std::move(mThread);
    }
    thread.join();
}

bool HALDevice::SetStepped(bool stepped)
{
    std::lock_guard<std::mutex> lock(mRunMutex);
    mStepped = stepped;
    // The I/O thread may be asleep waiting for a step, so it has to check its condition again
    // under the new mode.
    mRunCondition.notify_all();
    return true;
}

// Runs count buffers on the I/O thread and returns once they are done. Zero frames means the
// device's own frame size. It fails at once unless the device is stepped and started, and also
// when a stop comes before the buffers are done.
bool HALDevice::Step(unsigned count, UInt32 frames)
{
    std::unique_lock<std::mutex> lock(mRunMutex);
    if (!mStepped || !mUnit || mShutdown || !mThread.joinable())
        return false;
    mStepFrames = frames;
    // Both counters run on from Start: with 3 steps wanted and done, Step(2) raises the goal to 5
    // and waits until mStepsDone gets there.
    mStepsWanted += count;
    mRunCondition.notify_all();
    mRunCondition.wait(lock, [&] { return mStepsDone >= mStepsWanted || !mUnit || mThreadQuit; });
    return mStepsDone >= mStepsWanted;
}

// Counts samples, not frames: two channels give 960000 * 2 = 1920000. No channels count as one,
// and more than eight as eight, so a wider device keeps less time.
size_t HALDevice::FifoLimit(UInt32 channels) const
{
    return kFifoFrames * std::min(kFifoChannels, std::max<UInt32>(1, channels));
}

void HALDevice::Feed(const std::vector<float>& interleaved)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The limit is set here again because Compose may have changed the number of inputs.
    mInputFifo.Reserve(FifoLimit(mSpec.inputs));
    mInputFifo.Push(interleaved.data(), interleaved.size());
}

size_t HALDevice::QueuedInput()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mInputFifo.Size();
}

// Empties the output FIFO; size and contents are read under one lock, so no buffer can arrive in
// between.
std::vector<float> HALDevice::Take()
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<float> out(mOutputFifo.Size());
    mOutputFifo.Pop(out.data(), out.size());
    return out;
}

void HALDevice::RunAtIOPriority()
{
    struct sched_param param;
    // Linux has 99 as the highest SCHED_FIFO priority, which gives 89 here and leaves room above
    // for more urgent threads.
    param.sched_priority = std::max(1, sched_get_priority_max(SCHED_FIFO) - 10);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param); // without the privilege: normal policy
}

void HALDevice::IOThread()
{
    RunAtIOPriority();

    UInt64 deadline = NowNanos();
    std::unique_lock<std::mutex> lock(mRunMutex);
    for (;;)
    {
        // Waiting releases mRunMutex. Without steps the thread goes on whenever a unit is
        // attached; in stepped mode it also needs a step still owed.
        mRunCondition.wait(lock, [&]
                           { return mThreadQuit || (mUnit && (!mStepped || mStepsWanted > mStepsDone)); });
        if (mThreadQuit)
            break;
        if (mStepped)
        {
            RunOneBuffer(mStepFrames ? mStepFrames : FrameSize());
            ++mStepsDone;
            mRunCondition.notify_all();
            deadline = NowNanos();
            continue;
        }
        UInt32 frames = FrameSize();
        Float64 rate = Rate();
        // 480 frames at 48000 Hz give 10000000 ns. The fallback rate keeps a rate of zero out of
        // the division.
        UInt64 period = UInt64(double(frames) * 1e9 / (rate > 0 ? rate : 48000.0));
        // Adding to the last deadline rather than to the present time keeps the average pace
        // exact, since small delays in waking do not add up.
        deadline += period;
        // The lock is given up for the sleep, so that a start, stop or change of mode need not
        // wait a whole period.
        lock.unlock();
        struct timespec ts;
        ts.tv_sec = time_t(deadline / 1000000000ull);
        ts.tv_nsec = long(deadline % 1000000000ull);
        // The wake-up time is absolute, so after a signal the same call simply sleeps for the
        // rest. clock_nanosleep returns the error itself instead of setting errno.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
        {
        }
        lock.lock();
        if (mThreadQuit)
            break;
        // Everything may have changed during the sleep, so the unit and the mode are checked again
        // before mUnit is used.
        if (!mUnit || mStepped)
            continue;
        RunOneBuffer(frames);
        UInt64 now = NowNanos();
        // With a period of 10 ms this means finishing more than 10 ms after the deadline. The
        // deadline then moves to now, so the lost time is not made up by a burst of buffers.
        if (now > deadline + period)
        {
            // The procedure overran a whole period: the hardware would have dropped a buffer.
            HALSystem::Get().Raise(mID, kAudioDeviceProcessorOverload);
            deadline = now;
        }
    }
}

// Called on the I/O thread with mRunMutex held (so the unit cannot be stopped under it).
void HALDevice::RunOneBuffer(UInt32 frames)
{
    UInt32 inputs, outputs;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ApplyPendingRate();
        inputs = mSpec.inputs;
        outputs = mSpec.outputs;
        // A step can ask for any number of frames, so the count is cut to what both blocks hold:
        // 8192 samples with two outputs allow 4096 frames.
        frames = std::min<UInt32>(frames, UInt32(mOutputBlock.size() / std::max<UInt32>(1, outputs)));
        frames = std::min<UInt32>(frames, UInt32(mInputBlock.size() / std::max<UInt32>(1, inputs)));
        size_t want = size_t(frames) * inputs;
        size_t have = mInputFifo.Pop(mInputBlock.data(), want);
        // Missing input is played as silence. For 512 frames of two inputs 1024 samples are
        // wanted; if the FIFO gives 600, the last 424 become zero.
        std::fill(mInputBlock.begin() + long(have), mInputBlock.begin() + long(want), 0.0f);
    }
    std::fill(mOutputBlock.begin(), mOutputBlock.begin() + long(size_t(frames) * outputs), 0.0f);
    // A stalled device has already used up its input by now, but it queues no output and its
    // sample time does not move.
    if (!mStalled)
    {
        AudioTimeStamp time{};
        time.mSampleTime = mSampleTime;
        time.mHostTime = AudioGetCurrentHostTime();
        time.mRateScalar = 1.0;
        time.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
        // The unit is called without mMutex, so its procedure can still ask this device for its
        // rate or frame size, which take that lock.
        mUnit->RunBuffer(time, frames, mInputBlock.data(), inputs, mOutputBlock.data(), outputs);
        mSampleTime += frames;
        ++mBuffersRun;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOutputFifo.Push(mOutputBlock.data(), size_t(frames) * outputs);
        }
        // Comes after the push, so the output of this buffer can already be fetched with Take when
        // the unit gets the notice.
        mUnit->HandedBack();
    }
}

} // namespace tq_coreaudio
