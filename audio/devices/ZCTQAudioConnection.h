// ZCTQAudioConnection: a set of device input, output and side-chain channels through which a
// device feeds one processing chain. Reference counted; the device holds one reference.
#pragma once

#include "foundation/memory/ZCRefManager.h"

#include <vector>

class ZCSampleSink;
class ZCTQAudioDevice;

class ZCTQAudioConnection : public ZCRefManager
{
public:
    explicit ZCTQAudioConnection(ZCTQAudioDevice* device);
    ZCTQAudioConnection(ZCTQAudioDevice* device, const std::vector<int>& inputs,
                        const std::vector<int>& outputs, const std::vector<int>& sideChain);
    ~ZCTQAudioConnection() override;

    virtual bool Enabled() const;
    virtual int Enable();
    virtual int Disable();
    virtual bool Monitoring() const;
    virtual int SetMonitor(bool monitor);
    // Asks the device to drop this connection, or releases itself without a device.
    virtual void DestroyConnection();
    virtual ZCSampleSink* Sink();

    ZCTQAudioDevice* Device() const { return m_Device; }
    const std::vector<int>& InputChannels() const { return m_InputChannels; }
    const std::vector<int>& OutputChannels() const { return m_OutputChannels; }
    const std::vector<int>& SideChainChannels() const { return m_SideChainChannels; }

protected:
    ZCTQAudioDevice* m_Device; // not counted
    std::vector<int> m_InputChannels;
    std::vector<int> m_OutputChannels;
    std::vector<int> m_SideChainChannels;
    bool m_Monitor;
    bool m_Enabled;
};
