// The device list of a manager.
#include "audio/devices/ZCTQAudioDeviceManager.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "foundation/xml/tree/CXMLElement.h"

// Owns the device list and a private copy of the settings tree, and passes notifications on to one
// client. Subclasses fill the list; lookups, the default device and the idle pass then work on it
// in list order. The hardware-control and driver queries answer 0, false or nothing until
// overridden. Pointers handed out by the lookups carry no extra reference, so they last only as
// long as something else holds the device.
ZCTQAudioDeviceManager::ZCTQAudioDeviceManager(ZCTQAudioDeviceManagerClient* client,
                                               eAudioDeviceFilter filter,
                                               const zxZefraV9_7::XML::CXMLElement* deviceSettings)
    : m_Client(client), m_Filter(filter),
      m_DeviceSettings(deviceSettings != nullptr ? new zxZefraV9_7::XML::CXMLElement(*deviceSettings)
                                                 : nullptr)
{
}

ZCTQAudioDeviceManager::~ZCTQAudioDeviceManager()
{
    while (!m_Devices.empty())
    {
        // Removed from the list before the release, so a device that goes away is no longer listed
        // while its destructor runs.
        ZCTQAudioDevice* device = m_Devices.back();
        m_Devices.pop_back();
        if (device != nullptr)
            device->Release();
    }
    delete m_DeviceSettings;
}

int ZCTQAudioDeviceManager::DoIdle()
{
    return DoIdle_Private();
}

int ZCTQAudioDeviceManager::GetIODeviceIDFromAssignmentIndex(int, unsigned int, std::string&)
{
    return 0;
}

bool ZCTQAudioDeviceManager::is_hw_control_supported(const char*, int, unsigned int)
{
    return false;
}

double ZCTQAudioDeviceManager::get_hw_control_value(const char*, int, unsigned int)
{
    return 0.0;
}

int ZCTQAudioDeviceManager::set_hw_control_value(const char*, int, unsigned int, double)
{
    return 0;
}

int ZCTQAudioDeviceManager::get_hw_control_properties(const char*, int, unsigned int,
                                                      ZSAudioDeviceControlProps*)
{
    return 0;
}

void ZCTQAudioDeviceManager::EnableVerboseLogging(bool, const char*) {}

int ZCTQAudioDeviceManager::DriverLatency()
{
    return 0;
}

void ZCTQAudioDeviceManager::SetUserSelectedSampleRate(int) {}

void ZCTQAudioDeviceManager::EnableNetworkScanMode(bool) {}

zxZefraV9_7::XML::CXMLElement* ZCTQAudioDeviceManager::GetDeviceXMLTree()
{
    // Still owned by the manager, which deletes it on destruction; callers must not delete it.
    return m_DeviceSettings;
}

ZCTQAudioDevice* ZCTQAudioDeviceManager::GetDeviceByName_Private(const std::string& name) const
{
    for (ZCTQAudioDevice* device : m_Devices)
    {
        if (device != nullptr && device->DeviceName() == name)
            return device;
    }
    return nullptr;
}

ZCTQAudioDevice* ZCTQAudioDeviceManager::GetDefaultDevice_Private() const
{
    // The front entry is the default, so the order in which a subclass fills the list matters.
    return m_Devices.empty() ? nullptr : m_Devices.front();
}

void ZCTQAudioDeviceManager::NotifyClient(ZCTQAudioDeviceManagerClient::NotificationReason reason, void* data)
{
    // Without a client the notification is dropped. Otherwise the call runs directly on the
    // caller's thread, with data passed through unchanged.
    if (m_Client != nullptr)
        m_Client->AudioDeviceManagerNotification(reason, data);
}

int ZCTQAudioDeviceManager::DoIdle_Private()
{
    int result = 0;
    // A device's DoIdle() must not add or remove list entries, as that would invalidate this
    // loop's iterators.
    for (ZCTQAudioDevice* device : m_Devices)
    {
        if (device == nullptr)
            continue;
        const int r = device->DoIdle();
        // One failing device does not stop the others: results 0, -1, 0, -3, 0 give -3.
        if (r != 0)
            result = r;
    }
    return result;
}
