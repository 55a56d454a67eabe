// The hardware calls of the audio hardware stand-in, passed to the system object and its devices;
// the Core Audio plug-in's aggregate making and the host clock.
#include "platform/coreaudio/HALSystem.h"
#ifdef TQ_HAVE_JACK
#include "platform/coreaudio/JackBridge.h"
#endif

#include <CoreAudio/CoreAudio.h>
#include <mach/mach_time.h>

#include <string.h>

#include <algorithm>

using tq_coreaudio::HALDevice;
using tq_coreaudio::HALSystem;

namespace
{

// Passes Core Audio's C entry points on to HALSystem and to the devices it finds by id, and adds
// calls that steer the virtual devices. The AudioObject calls choose by object id when reading:
// the plug-in id makes and removes aggregates, the system object goes to the AudioHardware calls,
// and other ids are taken as devices. An aggregate is made in two steps: it is created empty, then
// given its sub-device list. No device is remembered between calls here, so an id is looked up
// afresh when its device is needed.
std::string Text(CFStringRef string)
{
    if (!string)
        return std::string();
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? std::string(text) : std::string();
}

// Unpacks an AudioValueTranslation whose input is one CFStringRef and whose output has room for an
// object id. in and out are set only on success. out points at the caller's own memory, so the
// answer is written there and not into the property buffer.
bool Translate(const void* data, UInt32 size, std::string* in, AudioObjectID** out)
{
    if (!data || size != sizeof(AudioValueTranslation))
        return false;
    const AudioValueTranslation* t = static_cast<const AudioValueTranslation*>(data);
    if (!t->mInputData || t->mInputDataSize != sizeof(CFStringRef) || !t->mOutputData ||
        t->mOutputDataSize < sizeof(AudioObjectID))
        return false;
    CFStringRef string;
    // Copied bytewise, since an untyped pointer says nothing about alignment.
    memcpy(&string, t->mInputData, sizeof(string));
    *in = Text(string);
    *out = static_cast<AudioObjectID*>(t->mOutputData);
    return true;
}

// 'cgga': the qualifier holds the new aggregate's name and uid (two CFStringRefs).
OSStatus CreateAggregate(UInt32 qualifierSize, const void* qualifier, UInt32* ioSize, void* out)
{
    // On a 64-bit build the qualifier must be exactly 16 bytes, two pointers; the output buffer
    // may be larger than an id, and ioSize is then cut down to the id's size.
    if (!qualifier || qualifierSize != 2 * sizeof(CFStringRef) || !ioSize ||
        *ioSize < sizeof(AudioObjectID) || !out)
        return kAudioHardwareIllegalOperationError;
    CFStringRef strings[2];
    memcpy(strings, qualifier, sizeof(strings));
    tq_coreaudio::VirtualDeviceSpec spec;
    spec.name = Text(strings[0]);
    spec.uid = Text(strings[1]);
    // Text gives an empty string for a null reference, so a missing name or uid is refused here
    // too.
    if (spec.name.empty() || spec.uid.empty())
        return kAudioHardwareIllegalOperationError;
    spec.classID = kAudioAggregateDeviceClassID;
    // A new aggregate has no channels; Compose passes the counts once the sub-device list arrives.
    spec.inputs = 0;
    spec.outputs = 0;
    AudioObjectID id = HALSystem::Get().Add(spec);
    memcpy(out, &id, sizeof(id));
    *ioSize = sizeof(id);
    return kAudioHardwareNoError;
}

// 'grup' on an aggregate: its sub-devices in order; channels add up, the last gives the clock.
OSStatus Compose(HALDevice& aggregate, UInt32 size, const void* data)
{
    // A list of zero bytes is accepted with a non-null pointer and ends in a Compose with no
    // sub-devices and no master.
    if (!data || size % sizeof(CFStringRef) != 0)
        return kAudioHardwareBadPropertySizeError;
    std::vector<std::string> uids;
    UInt32 inputs = 0, outputs = 0;
    tq_coreaudio::VirtualDeviceSpec master;
    bool haveMaster = false;
    for (UInt32 i = 0; i < size / sizeof(CFStringRef); ++i)
    {
        CFStringRef string;
        memcpy(&string, static_cast<const char*>(data) + i * sizeof(CFStringRef), sizeof(string));
        std::string uid = Text(string);
        auto sub = HALSystem::Get().Find(HALSystem::Get().FindByUID(uid));
        // An unknown uid, or the aggregate's own, refuses the whole list. The aggregate is not
        // touched until the loop has ended, so it keeps its former sub-devices.
        if (!sub || sub.get() == &aggregate)
            return kAudioHardwareBadDeviceError;
        uids.push_back(uid);
        // Two sub-devices of 2 in, 2 out and 0 in, 6 out make 2 in, 8 out.
        inputs += sub->Channels(true);
        outputs += sub->Channels(false);
        master = sub->Spec();
        haveMaster = true;
    }
    aggregate.Compose(uids, haveMaster ? &master : nullptr, inputs, outputs);
    return kAudioHardwareNoError;
}

} // namespace

extern "C"
{

    OSStatus AudioHardwareGetPropertyInfo(AudioHardwarePropertyID inPropertyID, UInt32* outSize,
                                          Boolean* outWritable)
    {
        // Written before the id is looked at, so an unknown property reports false along with its
        // error.
        if (outWritable)
            *outWritable = inPropertyID == kAudioHardwarePropertyRunLoop;
        UInt32 size;
        switch (inPropertyID)
        {
        case kAudioHardwarePropertyDevices:
            // Three devices give 12 bytes. The list may change before the caller fetches it;
            // AudioHardwareGetProperty copies what fits and reports the size it wrote.
            size = UInt32(HALSystem::Get().Devices().size() * sizeof(AudioDeviceID));
            break;
        case kAudioHardwarePropertyRunLoop:
            size = sizeof(void*);
            break;
        case kAudioHardwarePropertyPlugInForBundleID:
        case kAudioHardwarePropertyDeviceForUID:
            // The size of the question's structure, which the caller fills in, not that of the
            // answer.
            size = sizeof(AudioValueTranslation);
            break;
        default:
            return kAudioHardwareUnknownPropertyError;
        }
        if (outSize)
            *outSize = size;
        return kAudioHardwareNoError;
    }

    OSStatus AudioHardwareGetProperty(AudioHardwarePropertyID inPropertyID, UInt32* ioPropertyDataSize,
                                      void* outPropertyData)
    {
        if (!ioPropertyDataSize || !outPropertyData)
            return kAudioHardwareIllegalOperationError;
        switch (inPropertyID)
        {
        case kAudioHardwarePropertyDevices:
        {
            std::vector<AudioDeviceID> ids = HALSystem::Get().Devices();
            // Copies the whole ids that fit, without an error for a short buffer: 10 bytes with
            // three devices gives two ids and a size of 8.
            UInt32 count = std::min<UInt32>(*ioPropertyDataSize / sizeof(AudioDeviceID), UInt32(ids.size()));
            memcpy(outPropertyData, ids.data(), count * sizeof(AudioDeviceID));
            *ioPropertyDataSize = count * sizeof(AudioDeviceID);
            return kAudioHardwareNoError;
        }
        case kAudioHardwarePropertyPlugInForBundleID:
        case kAudioHardwarePropertyDeviceForUID:
        {
            std::string key;
            AudioObjectID* out;
            // The buffer is read as well as answered: it carries the key, and the size is left as
            // it was.
            if (!Translate(outPropertyData, *ioPropertyDataSize, &key, &out))
                return kAudioHardwareBadPropertySizeError;
            // An unknown bundle is no error: the call succeeds and the answer is
            // kAudioObjectUnknown.
            if (inPropertyID == kAudioHardwarePropertyPlugInForBundleID)
                *out = key == "com.apple.audio.CoreAudio" ? HALSystem::kPlugInID
                                                          : AudioObjectID(kAudioObjectUnknown);
            else
                *out = HALSystem::Get().FindByUID(key);
            return kAudioHardwareNoError;
        }
        default:
            return kAudioHardwareUnknownPropertyError;
        }
    }

    // Checks the size of a run loop value and keeps nothing of it; other properties are refused.
    OSStatus AudioHardwareSetProperty(AudioHardwarePropertyID inPropertyID, UInt32 inPropertyDataSize,
                                      const void* inPropertyData)
    {
        // Notifications always come from the stand-in's own thread, which is what a null run loop asks.
        if (inPropertyID == kAudioHardwarePropertyRunLoop)
            return inPropertyData && inPropertyDataSize == sizeof(void*) ? kAudioHardwareNoError
                                                                         : kAudioHardwareBadPropertySizeError;
        return kAudioHardwareUnknownPropertyError;
    }

    OSStatus AudioHardwareAddPropertyListener(AudioHardwarePropertyID inPropertyID,
                                              AudioHardwarePropertyListenerProc inProc, void* inClientData)
    {
        return HALSystem::Get().AddHardwareListener(inPropertyID, inProc, inClientData);
    }

    OSStatus AudioHardwareRemovePropertyListener(AudioHardwarePropertyID inPropertyID,
                                                 AudioHardwarePropertyListenerProc inProc)
    {
        return HALSystem::Get().RemoveHardwareListener(inPropertyID, inProc);
    }

    OSStatus AudioDeviceGetPropertyInfo(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                        AudioDevicePropertyID inPropertyID, UInt32* outSize,
                                        Boolean* outWritable)
    {
        auto device = HALSystem::Get().Find(inDevice);
        if (!device)
            return kAudioHardwareBadDeviceError;
        // Properties belong to the device as a whole: a query for a single channel is refused, and
        // the other device calls but listener removal do the same.
        if (inChannel != kAudioDevicePropertyMasterChannel)
            return kAudioHardwareUnknownPropertyError;
        if (outWritable)
            *outWritable = inPropertyID == kAudioDevicePropertyNominalSampleRate ||
                           inPropertyID == kAudioDevicePropertyBufferFrameSize;
        UInt32 size = 0;
        OSStatus result = device->GetPropertySize(inPropertyID, isInput, &size);
        // outSize is left alone on failure.
        if (result == kAudioHardwareNoError && outSize)
            *outSize = size;
        return result;
    }

    OSStatus AudioDeviceGetProperty(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                    AudioDevicePropertyID inPropertyID, UInt32* ioPropertyDataSize,
                                    void* outPropertyData)
    {
        auto device = HALSystem::Get().Find(inDevice);
        if (!device)
            return kAudioHardwareBadDeviceError;
        if (inChannel != kAudioDevicePropertyMasterChannel)
            return kAudioHardwareUnknownPropertyError;
        return device->GetProperty(inPropertyID, isInput, ioPropertyDataSize, outPropertyData);
    }

    // inWhen is not passed on, so a change cannot be scheduled for a later time.
    OSStatus AudioDeviceSetProperty(AudioDeviceID inDevice, const AudioTimeStamp* inWhen, UInt32 inChannel,
                                    Boolean isInput, AudioDevicePropertyID inPropertyID,
                                    UInt32 inPropertyDataSize, const void* inPropertyData)
    {
        (void)inWhen;
        auto device = HALSystem::Get().Find(inDevice);
        if (!device)
            return kAudioHardwareBadDeviceError;
        if (inChannel != kAudioDevicePropertyMasterChannel)
            return kAudioHardwareUnknownPropertyError;
        return device->SetProperty(inPropertyID, isInput, inPropertyDataSize, inPropertyData);
    }

    OSStatus AudioDeviceAddPropertyListener(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                            AudioDevicePropertyID inPropertyID,
                                            AudioDevicePropertyListenerProc inProc, void* inClientData)
    {
        // No device lookup here, unlike in the calls above; an unknown id is left for
        // AddDeviceListener to judge.
        if (inChannel != kAudioDevicePropertyMasterChannel)
            return kAudioHardwareUnknownPropertyError;
        return HALSystem::Get().AddDeviceListener(inDevice, isInput, inPropertyID, inProc, inClientData);
    }

    OSStatus AudioDeviceRemovePropertyListener(AudioDeviceID inDevice, UInt32 inChannel, Boolean isInput,
                                               AudioDevicePropertyID inPropertyID,
                                               AudioDevicePropertyListenerProc inProc)
    {
        (void)inChannel;
        // The channel plays no part, as AudioDeviceAddPropertyListener accepts listeners for the
        // master channel alone.
        return HALSystem::Get().RemoveDeviceListener(inDevice, isInput, inPropertyID, inProc);
    }

    OSStatus AudioObjectGetPropertyDataSize(AudioObjectID inObjectID,
                                            const AudioObjectPropertyAddress* inAddress,
                                            UInt32 inQualifierDataSize, const void* inQualifierData,
                                            UInt32* outDataSize)
    {
        (void)inQualifierDataSize;
        (void)inQualifierData;
        if (!inAddress || !outDataSize)
            return kAudioHardwareIllegalOperationError;
        if (inObjectID == HALSystem::kPlugInID)
        {
            // Both selectors carry one object id: the new aggregate's on creation, the one to
            // remove on destruction.
            if (inAddress->mSelector != kAudioPlugInCreateAggregateDevice &&
                inAddress->mSelector != kAudioPlugInDestroyAggregateDevice)
                return kAudioHardwareUnknownPropertyError;
            *outDataSize = sizeof(AudioObjectID);
            return kAudioHardwareNoError;
        }
        if (inObjectID == kAudioObjectSystemObject)
            return AudioHardwareGetPropertyInfo(inAddress->mSelector, outDataSize, nullptr);
        // Input scope alone counts as input; global and output scope both arrive as isInput false.
        // The element takes the place of the channel.
        return AudioDeviceGetPropertyInfo(inObjectID, inAddress->mElement,
                                          inAddress->mScope == kAudioObjectPropertyScopeInput,
                                          inAddress->mSelector, outDataSize, nullptr);
    }

    OSStatus AudioObjectGetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        UInt32 inQualifierDataSize, const void* inQualifierData,
                                        UInt32* ioDataSize, void* outData)
    {
        if (!inAddress)
            return kAudioHardwareIllegalOperationError;
        if (inObjectID == HALSystem::kPlugInID)
        {
            if (inAddress->mSelector == kAudioPlugInCreateAggregateDevice)
                return CreateAggregate(inQualifierDataSize, inQualifierData, ioDataSize, outData);
            if (inAddress->mSelector == kAudioPlugInDestroyAggregateDevice)
            {
                // Destruction goes through the get call: outData is read here, and holds the id to
                // remove.
                if (!ioDataSize || *ioDataSize != sizeof(AudioObjectID) || !outData)
                    return kAudioHardwareBadPropertySizeError;
                AudioObjectID id;
                memcpy(&id, outData, sizeof(id));
                auto device = HALSystem::Get().Find(id);
                // The class is checked so that this route cannot remove a device that is not an
                // aggregate.
                if (!device || device->Spec().classID != kAudioAggregateDeviceClassID)
                    return kAudioHardwareBadDeviceError;
                HALSystem::Get().Remove(id);
                return kAudioHardwareNoError;
            }
            return kAudioHardwareUnknownPropertyError;
        }
        if (inObjectID == kAudioObjectSystemObject)
            return AudioHardwareGetProperty(inAddress->mSelector, ioDataSize, outData);
        return AudioDeviceGetProperty(inObjectID, inAddress->mElement,
                                      inAddress->mScope == kAudioObjectPropertyScopeInput,
                                      inAddress->mSelector, ioDataSize, outData);
    }

    OSStatus AudioObjectSetPropertyData(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress,
                                        UInt32 inQualifierDataSize, const void* inQualifierData,
                                        UInt32 inDataSize, const void* inData)
    {
        (void)inQualifierDataSize;
        (void)inQualifierData;
        if (!inAddress)
            return kAudioHardwareIllegalOperationError;
        if (inObjectID == kAudioObjectSystemObject)
            return AudioHardwareSetProperty(inAddress->mSelector, inDataSize, inData);
        auto device = HALSystem::Get().Find(inObjectID);
        if (!device)
            return kAudioHardwareBadObjectError;
        // Sub-device list and master are properties of aggregates alone; for other devices they
        // are unknown.
        bool aggregate = device->Spec().classID == kAudioAggregateDeviceClassID;
        if (inAddress->mSelector == kAudioAggregateDevicePropertyFullSubDeviceList)
            return aggregate ? Compose(*device, inDataSize, inData) : kAudioHardwareUnknownPropertyError;
        if (inAddress->mSelector == kAudioAggregateDevicePropertyMasterSubDevice)
        {
            if (!aggregate)
                return kAudioHardwareUnknownPropertyError;
            if (!inData || inDataSize != sizeof(CFStringRef))
                return kAudioHardwareBadPropertySizeError;
            CFStringRef uid;
            memcpy(&uid, inData, sizeof(uid));
            // The master must already be in the list, so the list has to be set first. Setting a
            // list passes its last entry as master each time, so a choice made here has to follow
            // it.
            std::vector<std::string> subs = device->SubDevices();
            if (std::find(subs.begin(), subs.end(), Text(uid)) == subs.end())
                return kAudioHardwareIllegalOperationError;
            device->SetMaster(Text(uid));
            return kAudioHardwareNoError;
        }
        // Null for the time, which AudioDeviceSetProperty ignores.
        return AudioDeviceSetProperty(inObjectID, nullptr, inAddress->mElement,
                                      inAddress->mScope == kAudioObjectPropertyScopeInput,
                                      inAddress->mSelector, inDataSize, inData);
    }

    __attribute__((hot)) UInt64 AudioGetCurrentHostTime(void)
    {
        // Differs from the machine's clock by HostOffset, so compare these times with each other
        // and not with plain mach_absolute_time.
        return mach_absolute_time() + HALSystem::Get().HostOffset();
    }

    // Treats one host tick as one nanosecond, so 5000 stays 5000. AudioConvertHostTimeToNanos
    // relies on the same ratio and must change with it.
    __attribute__((hot)) UInt64 AudioConvertNanosToHostTime(UInt64 nanos)
    {
        return nanos;
    }

    UInt64 AudioConvertHostTimeToNanos(UInt64 hostTime)
    {
        return hostTime;
    }

} // extern "C"

namespace tq_coreaudio
{

namespace
{

// Runs the change on the device; false for an unknown device.
template <typename Change> bool OnDevice(AudioDeviceID device, Change change)
{
    auto d = HALSystem::Get().Find(device);
    if (d)
        change(*d);
    // The result tells whether the device was found, not whether the change had an effect.
    return bool(d);
}

} // namespace

// The new id is what the other calls here take as their device argument.
AudioDeviceID AddVirtualDevice(const VirtualDeviceSpec& spec)
{
    return HALSystem::Get().Add(spec);
}
bool RemoveVirtualDevice(AudioDeviceID device)
{
    return HALSystem::Get().Remove(device);
}
AudioDeviceID LoopbackDeviceID()
{
    return HALSystem::Get().Loopback();
}
AudioDeviceID RestoreLoopbackDevice()
{
    return HALSystem::Get().RestoreLoopback();
}
void ResetVirtualDevices()
{
    HALSystem::Get().Reset();
}

bool SetStepped(AudioDeviceID device, bool stepped)
{
    auto d = HALSystem::Get().Find(device);
    // False stands for an unknown device as well as for one that refuses, and Step answers the
    // same way.
    return d && d->SetStepped(stepped);
}

bool Step(AudioDeviceID device, unsigned count, UInt32 frames)
{
    auto d = HALSystem::Get().Find(device);
    return d && d->Step(count, frames);
}

bool StallCallbacks(AudioDeviceID device, bool stalled)
{
    return OnDevice(device, [&](HALDevice& d) { d.Stall(stalled); });
}

bool FeedInput(AudioDeviceID device, const std::vector<float>& interleaved)
{
    return OnDevice(device, [&](HALDevice& d) { d.Feed(interleaved); });
}

std::vector<float> TakeOutput(AudioDeviceID device)
{
    auto d = HALSystem::Get().Find(device);
    // An unknown device gives an empty vector rather than an error; BuffersRun likewise gives 0.
    return d ? d->Take() : std::vector<float>();
}

UInt64 BuffersRun(AudioDeviceID device)
{
    auto d = HALSystem::Get().Find(device);
    return d ? d->BuffersRun() : 0;
}

bool RaiseDeviceProperty(AudioDeviceID device, AudioDevicePropertyID property, bool isInput)
{
    // Raise takes the id, so the lookup serves just to report an unknown device.
    if (!HALSystem::Get().Find(device))
        return false;
    HALSystem::Get().Raise(device, property, isInput);
    return true;
}

void AdvanceHostClock(UInt64 nanos)
{
    HALSystem::Get().AdvanceHost(nanos);
}

bool SetAcceptedRates(AudioDeviceID device, const std::vector<double>& rates)
{
    // Change takes rates, sizes and delay as three pointers; each of the setters here passes one
    // and leaves the others null.
    return OnDevice(device, [&](HALDevice& d) { d.Change(&rates, nullptr, nullptr); });
}

bool SetAcceptedSizes(AudioDeviceID device, const std::vector<UInt32>& sizes)
{
    return OnDevice(device, [&](HALDevice& d) { d.Change(nullptr, &sizes, nullptr); });
}

bool SetRateChangeDelay(AudioDeviceID device, int delayMs)
{
    // Points at this call's own parameter, so Change has to read it before returning.
    return OnDevice(device, [&](HALDevice& d) { d.Change(nullptr, nullptr, &delayMs); });
}

std::vector<AudioDeviceID> ListedDevices()
{
    return HALSystem::Get().Devices();
}

void FlushNotifications()
{
    HALSystem::Get().Flush();
}

void ProbeServers()
{
    HALSystem::Get().ProbeServers();
}

void SetEnvironmentVariable(const char* name, const char* value)
{
    // A static call, made without HALSystem::Get, so it does not itself ask for the system object.
    HALSystem::SetEnvironmentVariable(name, value);
}

bool HoldsJackClient()
{
#ifdef TQ_HAVE_JACK
    return JackBridge::Get().HoldsClient();
#else
    // Without TQ_HAVE_JACK the bridge is not built in, so the answer is false.
    return false;
#endif
}

} // namespace tq_coreaudio
