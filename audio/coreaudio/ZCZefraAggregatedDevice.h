// ZCZefraAggregatedDevice: the device the list shows for an aggregate the program made from a
// paired input and output device: a Core Audio device on the aggregate, keeping the input device
// (and through it its partner) it replaces, and hearing rate changes of both.
#pragma once

#include "audio/coreaudio/ZCMacAggregatedDevice.h"
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"

class ZCZefraAggregatedDevice : public ZCMacAggregatedDevice, public ZCTQCoreAudioDevice
{
public:
    // The unique identifier of every aggregate the program makes.
    static const char* const kUniqueID;

    // Takes over one reference of the source device (may be null).
    ZCZefraAggregatedDevice(ZCTQAudioDeviceManager* manager, AudioDeviceID aggregate,
                            ZCTQCoreAudioDevice* source, bool processWithThreads, bool noCopy);
    // Releases the source device, then the Core Audio part stops and deactivates.
    ~ZCZefraAggregatedDevice() override;

    static int CreateZefraAggregatedDevices(const std::vector<unsigned long>& devices,
                                            const std::string& name, unsigned long* newDevice);
    // Whether the device's unique identifier holds kUniqueID; false when it cannot be read.
    static bool IsZefraAggregatedDevice(unsigned long device);

    // The aggregate's listeners, then 'nsrt' on the source device and on its partner; -1 when a
    // source listener cannot be installed.
    int EnableListeners() override;
    int DisableListeners() override;

    ZCTQCoreAudioDevice* SourceDevice() const { return m_SourceDevice; }

private:
    ZCTQCoreAudioDevice* m_SourceDevice;
};
