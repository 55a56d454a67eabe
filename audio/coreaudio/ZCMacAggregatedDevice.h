// ZCMacAggregatedDevice: the hardware layer's operations on aggregate devices: recognising one,
// creating one from a list of devices, destroying one.
#pragma once

#include <CoreAudio/AudioHardware.h>

#include <string>
#include <vector>

class ZCMacAggregatedDevice
{
public:
    ZCMacAggregatedDevice() = default;
    virtual ~ZCMacAggregatedDevice();

    // Whether the device's class is the aggregate class; false on any failure.
    static bool IsAggregatedDevice(unsigned long device);
    // 0, or -16 (also for a device that is not an aggregate).
    static int DestroyAggregateDevice(unsigned long device);
    // An aggregate of the devices, in order, named name with the unique identifier uid, its master
    // the last device; 0 with the new device in newDevice, or -16. Pauses 100 ms after each step.
    static int CreateAggregatedDevices(const std::vector<unsigned long>& devices, const std::string& name,
                                       const std::string& uid, unsigned long* newDevice);
    // The unique identifier of a device; false when it cannot be read.
    static bool ReadUID(unsigned long device, std::string* uid);
    // The system's Core Audio plug-in; 0 with its object in plugIn, the size query's error, or -16.
    static int FindCoreAudioPlugIn(AudioObjectID* plugIn);
};
