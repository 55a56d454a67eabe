// ZCTQAudioDeviceManager: lists the audio devices (the first is the default), keeps the
// device-settings tree, and reports changes to its client. Reference counted.
#pragma once

#include "foundation/memory/ZCRefManager.h"
#include "audio/devices/ZCTQAudioDeviceManagerClient.h"

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCTQAudioDevice;
struct ZSAudioDeviceControlProps;

// Which devices a manager lists.
enum eAudioDeviceFilter
{
    eAllDevices = 0,
    eDevicesWithInputs = 1,
    eDevicesWithOutputs = 2,
    eDevicesWithInputsAndOutputs = 3,
    eDevicesWithInputsAndOutputsOrPairs = 4
};

class ZCTQAudioDeviceManager : public ZCRefManager
{
public:
    // Keeps the client (not owned, may be null) and a deep copy of the settings element.
    ZCTQAudioDeviceManager(ZCTQAudioDeviceManagerClient* client, eAudioDeviceFilter filter,
                           const zxZefraV9_7::XML::CXMLElement* deviceSettings);
    // Releases every device, last first.
    ~ZCTQAudioDeviceManager() override;

    virtual int DoIdle();
    virtual int GetIODeviceIDFromAssignmentIndex(int index, unsigned int channel, std::string& deviceID);
    virtual bool is_hw_control_supported(const char* deviceName, int control, unsigned int channel);
    virtual double get_hw_control_value(const char* deviceName, int control, unsigned int channel);
    virtual int set_hw_control_value(const char* deviceName, int control, unsigned int channel, double value);
    virtual int get_hw_control_properties(const char* deviceName, int control, unsigned int channel,
                                          ZSAudioDeviceControlProps* properties);
    virtual int UpdateDeviceList() = 0;
    virtual void EnableVerboseLogging(bool enable, const char* path);
    virtual int DriverLatency();
    virtual void SetUserSelectedSampleRate(int rate);
    virtual void EnableNetworkScanMode(bool enable);
    virtual zxZefraV9_7::XML::CXMLElement* GetDeviceXMLTree();

    // The listed devices; each holds one reference owned by the manager.
    std::vector<ZCTQAudioDevice*>& Devices_Private() { return m_Devices; }
    // The first device of exactly that name (case matters), or null.
    ZCTQAudioDevice* GetDeviceByName_Private(const std::string& name) const;
    ZCTQAudioDevice* GetDefaultDevice_Private() const;
    void NotifyClient(ZCTQAudioDeviceManagerClient::NotificationReason reason, void* data);
    // Every device's DoIdle() in list order; the last non-zero result, or 0.
    int DoIdle_Private();

    eAudioDeviceFilter Filter() const { return m_Filter; }

protected:
    ZCTQAudioDeviceManagerClient* m_Client;
    std::vector<ZCTQAudioDevice*> m_Devices;
    eAudioDeviceFilter m_Filter;
    zxZefraV9_7::XML::CXMLElement* m_DeviceSettings; // owned copy; null without settings
};
