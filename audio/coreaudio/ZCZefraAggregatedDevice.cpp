// The program's own aggregate devices.
#include "audio/coreaudio/ZCZefraAggregatedDevice.h"

// Presents an aggregate in the system as an ordinary Core Audio device while keeping a reference
// to the device it replaces. The identifier below is handed over when an aggregate is created and
// searched for when one has to be recognised. Enabling listeners starts with the aggregate and
// goes on to the source and its matching partner, so a nominal rate change on either of those also
// reaches DeviceListener for this object.
const char* const ZCZefraAggregatedDevice::kUniqueID = "com.zefra.agg_device_";

ZCZefraAggregatedDevice::ZCZefraAggregatedDevice(ZCTQAudioDeviceManager* manager, AudioDeviceID aggregate,
                                                 ZCTQCoreAudioDevice* source, bool processWithThreads,
                                                 bool noCopy)
    : ZCMacAggregatedDevice(), ZCTQCoreAudioDevice(manager, aggregate, processWithThreads, noCopy),
      m_SourceDevice(source)
{
}

ZCZefraAggregatedDevice::~ZCZefraAggregatedDevice()
{
    // Listeners on the source go with the unit, before the source does.
    if (Streaming())
        SetStreaming(false);
    if (Active())
        SetActive(false);
    ZUReleaseRef(m_SourceDevice);
}

int ZCZefraAggregatedDevice::CreateZefraAggregatedDevices(const std::vector<unsigned long>& devices,
                                                          const std::string& name, unsigned long* newDevice)
{
    return CreateAggregatedDevices(devices, name, kUniqueID, newDevice);
}

bool ZCZefraAggregatedDevice::IsZefraAggregatedDevice(unsigned long device)
{
    std::string uid;
    // A failed read ends the test at once with false; the identifier may stand anywhere in the
    // text, not just at its start.
    return ReadUID(device, &uid) && uid.find(kUniqueID) != std::string::npos;
}

int ZCZefraAggregatedDevice::EnableListeners()
{
    const int result = ZCTQCoreAudioDevice::EnableListeners();
    if (m_SourceDevice == nullptr)
        return result;
    // The client pointer travels as void*, which drops its type. With two base classes the Core
    // Audio part may lie at another address than this, so the conversion has to happen before the
    // call.
    ZCTQCoreAudioDevice* self = this;
    if (AudioDeviceAddPropertyListener(m_SourceDevice->DeviceID(), 0, false,
                                       kAudioDevicePropertyNominalSampleRate, DeviceListener, self) != noErr)
        return -1;
    if (ZCTQCoreAudioDevice* partner = m_SourceDevice->MatchingDevice())
        if (AudioDeviceAddPropertyListener(partner->DeviceID(), 0, false,
                                           kAudioDevicePropertyNominalSampleRate, DeviceListener,
                                           self) != noErr)
            return -1;
    return result;
}

int ZCZefraAggregatedDevice::DisableListeners()
{
    if (m_SourceDevice != nullptr)
    {
        AudioDeviceRemovePropertyListener(m_SourceDevice->DeviceID(), 0, false,
                                          kAudioDevicePropertyNominalSampleRate, DeviceListener);
        if (ZCTQCoreAudioDevice* partner = m_SourceDevice->MatchingDevice())
            AudioDeviceRemovePropertyListener(partner->DeviceID(), 0, false,
                                              kAudioDevicePropertyNominalSampleRate, DeviceListener);
    }
    return ZCTQCoreAudioDevice::DisableListeners();
}
