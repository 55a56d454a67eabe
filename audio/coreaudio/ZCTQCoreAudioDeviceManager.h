// ZCTQCoreAudioDeviceManager: the device manager of the hardware layer: the None device first, then
// one Core Audio device per system device that passes the filter; with filter 4 an input-only and an
// output-only device that belong together become one aggregate device. Hot-plugging is heard on
// the system's notification thread and answered by rebuilding the list from the idle pass.
#pragma once

#include "audio/devices/ZCTQAudioDeviceManager.h"

#include <CoreAudio/AudioHardware.h>

#include <atomic>
#include <string>
#include <vector>

// How a Core Audio device finds its buffer sizes when the device-settings tree names none.
enum eCABS_Method
{
    eCABS_Simple = 0,              // the standard sizes inside the device's frame-size range
    eCABS_CacheOnDemand = 1,       // every rate tried once, the sizes it takes kept per rate
    eCABS_CacheSinceActivation = 2 // the same, built at the first activation
};

class ZCTQCoreAudioDevice;

class ZCTQCoreAudioDeviceManager : public ZCTQAudioDeviceManager
{
public:
    // Notifications on the system's own thread, the device-list listener, the None device, and the
    // list built.
    ZCTQCoreAudioDeviceManager(ZCTQAudioDeviceManagerClient* client, eAudioDeviceFilter filter,
                               const zxZefraV9_7::XML::CXMLElement* deviceSettings, bool processWithThreads,
                               eCABS_Method bufferSizeMethod, bool noCopy);
    // Removes the listener; releases the devices last first, destroying the program's aggregates in
    // the system.
    ~ZCTQCoreAudioDeviceManager() override;

    // Rebuilds the list when the system's device list changed (DeviceListChanged), then every
    // device's idle pass; that pass's result.
    int DoIdle() override;
    int UpdateDeviceList() override;
    virtual eCABS_Method GetBufferSizeMethod() const;

    // Whether an input-only and an output-only device belong together: related, on one clock,
    // names equal but for the words "Input" and "Output", and sharing rates and sizes. On a match
    // the common name, rates and sizes are filled.
    static bool CheckDevicesMatchAndGetMatchingParameters(ZCTQCoreAudioDevice* input,
                                                          ZCTQCoreAudioDevice* output, std::string& name,
                                                          std::vector<int>& rates, std::vector<int>& sizes);
    // The name with every space-separated word equal to word removed, each kept word followed by a space.
    static std::string RemoveWord(const std::string& name, const char* word);

    int ChangeCount() const { return m_ChangeCount; }
    int SeenCount() const { return m_SeenCount; }

private:
    static OSStatus HardwareListener(AudioHardwarePropertyID property, void* client);
    int UpdateDeviceList_Private();
    int CreateAggregatedDevices();
    bool Keep(ZCTQCoreAudioDevice* device, bool* inputOnly, bool* outputOnly);

    std::atomic<int> m_ChangeCount;
    int m_SeenCount;
    bool m_ProcessWithThreads;
    bool m_NoCopy;
    eCABS_Method m_BufferSizeMethod;
};
