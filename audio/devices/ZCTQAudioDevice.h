// ZCTQAudioDevice: one audio device as the engine sees it: channels, sampling rates, buffer sizes,
// activity, levels and the connections that feed processing chains. Reference counted.
#pragma once

#include "foundation/memory/ZCRefManager.h"
#include "foundation/threads/sync/ThreadMutexInited.h"

#include <map>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCTQAudioConnection;
class ZCTQAudioDeviceManager;

class ZCTQAudioDevice : public ZCRefManager
{
public:
    explicit ZCTQAudioDevice(ZCTQAudioDeviceManager* manager);
    // Releases every connection, last first, under the device mutex.
    ~ZCTQAudioDevice() override;

    virtual const std::string& DeviceName() const;
    virtual const std::vector<std::string>& InputChannels() const;
    virtual const std::vector<std::string>& OutputChannels() const;
    virtual const std::vector<int>& SamplingRates() const;
    virtual int CurrentSamplingRate() const;
    // 0, -11 for a value the device does not offer, or another negative code.
    virtual int SetCurrentSamplingRate(int rate);
    virtual const std::vector<int>& BufferSizes() const;
    virtual int CurrentBufferSize() const;
    virtual int SetCurrentBufferSize(int size);
    virtual int CurrentBlockSize() const;
    virtual int ConnectionStatus() const;
    virtual bool Active() const;
    virtual int SetActive(bool active);
    virtual bool Streaming() const;
    virtual int SetStreaming(bool streaming);
    virtual bool IsProcessActive() const;
    // A connection of chosen device channels to a chain element (untyped); null in the base.
    virtual ZCTQAudioConnection* CreateConnection(const std::vector<int>& inputs,
                                                  const std::vector<int>& outputs,
                                                  const std::vector<int>& sideChain, void* chainElement);
    // Drops the device's reference of a connection it holds; any other pointer is ignored. The
    // device may go with it when the connection held its last references.
    virtual void DestroyConnection(ZCTQAudioConnection* connection);
    virtual int DoIdle();
    virtual const std::vector<float>& InputLevels() const;
    virtual const std::vector<float>& OutputLevels() const;
    virtual int CPUUsage() const;
    virtual int PeakCPUUsage();
    virtual int SetMonitorChannels(int left, int right);
    virtual int SetMonitorGain(float gain);
    virtual int ShowConfigPanel(void* parent);
    virtual int SendCustomCommand(int command, void* data);
    // The sizes for that rate (an empty list is entered for a rate not yet known).
    virtual std::vector<int>& BufferSizesOfSR(int rate);
    // Reads the buffer sizes of this device from the device-settings tree; 0 when the map holds
    // at least one rate afterwards, -1 when it is empty. A null root does nothing and answers 0.
    virtual int GetBufferSizesFromXMLFiles(const zxZefraV9_7::XML::CXMLElement* root);

    const std::vector<ZCTQAudioConnection*>& Connections() const { return m_Connections; }
    void GetMonitorInfo(int* left, int* right, float* gain) const;
    ZCTQAudioDeviceManager* Manager() const { return m_Manager; }
    const std::map<int, std::vector<int>>& BufferSizesByRate() const { return m_BufferSizesByRate; }
    zxZefraV9_7::zxThread::ThreadMutexInited& DeviceMutex() { return m_DeviceMutex; }

protected:
    // Adds a connection (the device takes over its reference) under the device mutex.
    void AddConnection(ZCTQAudioConnection* connection);
    // Releases every connection, last first, under the device mutex.
    void ReleaseConnections();

    ZCTQAudioDeviceManager* m_Manager; // not owned
    std::string m_Name;
    std::vector<std::string> m_InputChannels;
    std::vector<std::string> m_OutputChannels;
    std::vector<int> m_SamplingRates;
    std::vector<int> m_BufferSizes;
    std::map<int, std::vector<int>> m_BufferSizesByRate;
    bool m_DeviceSettingsRead;
    bool m_DeviceSettingsFound;
    int m_CurrentSamplingRate;
    int m_CurrentBufferSize;
    std::vector<ZCTQAudioConnection*> m_Connections;
    zxZefraV9_7::zxThread::ThreadMutexInited m_DeviceMutex;
    int m_ConnectionStatus;
    bool m_Active;
    bool m_Streaming;
    std::vector<float> m_InputLevels;
    std::vector<float> m_OutputLevels;
    int m_CPUUsage;
    int m_MonitorLeft;
    int m_MonitorRight;
    float m_MonitorGain;
};
