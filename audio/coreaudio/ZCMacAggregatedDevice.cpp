// Aggregate devices through the hardware layer's Core Audio plug-in.
#include "audio/coreaudio/ZCMacAggregatedDevice.h"

#include <CoreFoundation/CoreFoundation.h>

#include <unistd.h>

namespace
{

// Recognises aggregate devices and sends the requests that create and destroy them. Creating and
// destroying first look up the Core Audio plug-in object by its bundle identifier and then address
// properties of that object, where reading the property is what triggers the action. Sub-devices
// are named by their UID strings, which ReadUID gets from the numeric device ids. The calls are
// synchronous, and creation sleeps between its steps.
const char* const kCoreAudioBundle = "com.apple.audio.CoreAudio";
// In microseconds, so 0.1 seconds. The hardware layer carries out such changes asynchronously,
// hence a pause after each step; a successful creation blocks its thread for at least 0.3 seconds.
const useconds_t kStepPause = 100 * 1000;

// Releases the strings it holds.
struct StringList
{
    // Runs on each return path, so the functions below can leave early without leaking strings.
    // The null test matters because CFRelease crashes on null and MakeString can return it.
    // Copying a list would release its strings twice.
    ~StringList()
    {
        for (CFStringRef s : strings)
            if (s != nullptr)
                CFRelease(s);
    }
    std::vector<CFStringRef> strings;
};

CFStringRef MakeString(const std::string& text)
{
    // The caller owns the new string; the callers here put it into a StringList at once.
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingASCII);
}

} // namespace

ZCMacAggregatedDevice::~ZCMacAggregatedDevice() = default;

bool ZCMacAggregatedDevice::ReadUID(unsigned long device, std::string* uid)
{
    // The property hands over a string that the caller has to release, which happens as soon as
    // the text is copied out.
    CFStringRef value = nullptr;
    UInt32 size = sizeof value;
    if (AudioDeviceGetProperty(AudioDeviceID(device), 0, false, kAudioDevicePropertyDeviceUID, &size,
                               &value) != noErr ||
        value == nullptr)
        return false;
    // Holds 511 bytes and the terminator. A longer UID makes the conversion fail, and the function
    // then returns false with uid untouched.
    char text[512] = {0};
    const bool ok = CFStringGetCString(value, text, sizeof text, kCFStringEncodingUTF8);
    CFRelease(value);
    if (ok && uid != nullptr)
        *uid = text;
    return ok;
}

int ZCMacAggregatedDevice::FindCoreAudioPlugIn(AudioObjectID* plugIn)
{
    UInt32 size = 0;
    // Asks first whether the property exists at all. Only this failure returns the system's own
    // status; the later ones return -16.
    OSStatus status = AudioHardwareGetPropertyInfo(kAudioHardwarePropertyPlugInForBundleID, &size, nullptr);
    if (status != noErr)
        return int(status);
    StringList bundle;
    bundle.strings.push_back(MakeString(kCoreAudioBundle));
    AudioObjectID found = kAudioObjectUnknown;
    // The translation carries the address of the string in and the address of the object id out,
    // so the size passed along is that of this structure and not of the id.
    AudioValueTranslation translation{&bundle.strings[0], sizeof(CFStringRef), &found, sizeof found};
    size = sizeof translation;
    // A lookup without a match can still report success, so the id is checked as well.
    if (AudioHardwareGetProperty(kAudioHardwarePropertyPlugInForBundleID, &size, &translation) != noErr ||
        found == kAudioObjectUnknown)
        return -16;
    *plugIn = found;
    return 0;
}

bool ZCMacAggregatedDevice::IsAggregatedDevice(unsigned long device)
{
    // Goes from device id to UID and from UID to an audio object, then compares the object's
    // class. A failure on the way counts as not an aggregate.
    std::string uid;
    if (!ReadUID(device, &uid))
        return false;
    StringList held;
    held.strings.push_back(MakeString(uid));
    AudioObjectID object = kAudioObjectUnknown;
    AudioValueTranslation translation{&held.strings[0], sizeof(CFStringRef), &object, sizeof object};
    UInt32 size = sizeof translation;
    if (AudioHardwareGetProperty(kAudioHardwarePropertyDeviceForUID, &size, &translation) != noErr ||
        object == kAudioObjectUnknown)
        return false;
    UInt32 classID = 0;
    size = sizeof classID;
    AudioObjectPropertyAddress address{kAudioObjectPropertyClass, kAudioObjectPropertyScopeGlobal,
                                       kAudioObjectPropertyElementMaster};
    if (AudioObjectGetPropertyData(object, &address, 0, nullptr, &size, &classID) != noErr)
        return false;
    return classID == kAudioAggregateDeviceClassID;
}

int ZCMacAggregatedDevice::DestroyAggregateDevice(unsigned long device)
{
    AudioObjectID plugIn = kAudioObjectUnknown;
    if (FindCoreAudioPlugIn(&plugIn) != 0)
        return -16;
    AudioObjectPropertyAddress address{kAudioPlugInDestroyAggregateDevice, kAudioObjectPropertyScopeGlobal,
                                       kAudioObjectPropertyElementMaster};
    UInt32 size = 0;
    if (AudioObjectGetPropertyDataSize(plugIn, &address, 0, nullptr, &size) != noErr)
        return -16;
    // The variable carries the device id into the call below, and that read is what requests the
    // destruction.
    AudioDeviceID target = AudioDeviceID(device);
    size = sizeof target;
    if (AudioObjectGetPropertyData(plugIn, &address, 0, nullptr, &size, &target) != noErr)
        return -16;
    return 0;
}

int ZCMacAggregatedDevice::CreateAggregatedDevices(const std::vector<unsigned long>& devices,
                                                   const std::string& name, const std::string& uid,
                                                   unsigned long* newDevice)
{
    AudioObjectID plugIn = kAudioObjectUnknown;
    // An empty list has to stop here, because the last sub-device is taken with back() further
    // down.
    if (devices.empty() || FindCoreAudioPlugIn(&plugIn) != 0)
        return -16;
    StringList composition;
    composition.strings.push_back(MakeString(name));
    composition.strings.push_back(MakeString(uid));
    StringList subDevices;
    // The UIDs are collected before the create request, so an unreadable device ends the call with
    // nothing created.
    for (unsigned long device : devices)
    {
        std::string sub;
        if (!ReadUID(device, &sub))
            return -16;
        subDevices.strings.push_back(MakeString(sub));
    }
    AudioObjectPropertyAddress create{kAudioPlugInCreateAggregateDevice, kAudioObjectPropertyScopeGlobal,
                                      kAudioObjectPropertyElementMaster};
    UInt32 size = 0;
    const UInt32 qualifierSize = UInt32(composition.strings.size() * sizeof(CFStringRef));
    if (AudioObjectGetPropertyDataSize(plugIn, &create, qualifierSize, composition.strings.data(), &size) !=
        noErr)
        return -16;
    AudioDeviceID created = kAudioObjectUnknown;
    size = sizeof created;
    if (AudioObjectGetPropertyData(plugIn, &create, qualifierSize, composition.strings.data(), &size,
                                   &created) != noErr ||
        created == kAudioObjectUnknown)
        return -16;
    usleep(kStepPause);
    AudioObjectPropertyAddress list{kAudioAggregateDevicePropertyFullSubDeviceList,
                                    kAudioObjectPropertyScopeGlobal, kAudioObjectPropertyElementMaster};
    if (AudioObjectSetPropertyData(created, &list, 0, nullptr,
                                   UInt32(subDevices.strings.size() * sizeof(CFStringRef)),
                                   subDevices.strings.data()) != noErr)
        return -16;
    usleep(kStepPause);
    AudioObjectPropertyAddress master{kAudioAggregateDevicePropertyMasterSubDevice,
                                      kAudioObjectPropertyScopeGlobal, kAudioObjectPropertyElementMaster};
    // The last device in the caller's order is chosen: for A, B, C it is C. The reference is
    // borrowed from subDevices, which releases it.
    CFStringRef last = subDevices.strings.back();
    if (AudioObjectSetPropertyData(created, &master, 0, nullptr, sizeof(CFStringRef), &last) != noErr)
        return -16;
    usleep(kStepPause);
    if (newDevice != nullptr)
        *newDevice = created;
    return 0;
}
