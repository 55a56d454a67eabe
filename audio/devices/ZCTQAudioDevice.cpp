// The base device: stored properties, the connection list and the buffer sizes of the
// device-settings tree.
#include "audio/devices/ZCTQAudioDevice.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "audio/devices/ZCTQAudioConnection.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <stdlib.h>

#include <algorithm>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::XML::CXMLElement;

// Keeps the state of one device and answers the queries about it from stored fields, starting with
// rate -1 and buffer size 0, before any real value is known. The setters store what they are given
// and report success; overrides add the hardware work. Connections enter and leave the list under
// the device mutex, and the list owns one reference of each. Buffer sizes from the settings tree
// are kept per sampling rate, apart from the current list of sizes.
ZCTQAudioDevice::ZCTQAudioDevice(ZCTQAudioDeviceManager* manager)
    : m_Manager(manager), m_Name("Unknown"), m_DeviceSettingsRead(false), m_DeviceSettingsFound(false),
      m_CurrentSamplingRate(-1), m_CurrentBufferSize(0), m_ConnectionStatus(1), m_Active(false),
      m_Streaming(false), m_CPUUsage(0), m_MonitorLeft(-1), m_MonitorRight(-1), m_MonitorGain(1.0f)
{
    m_DeviceMutex.init();
}

ZCTQAudioDevice::~ZCTQAudioDevice()
{
    ReleaseConnections();
}

void ZCTQAudioDevice::AddConnection(ZCTQAudioConnection* connection)
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_DeviceMutex);
    m_Connections.push_back(connection);
}

void ZCTQAudioDevice::ReleaseConnections()
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_DeviceMutex);
    while (!m_Connections.empty())
    {
        // Taken off the list before the release, so the list never holds a pointer to a connection
        // that is already deleted. Null entries are dropped silently.
        ZCTQAudioConnection* connection = m_Connections.back();
        m_Connections.pop_back();
        if (connection != nullptr)
            connection->Release();
    }
}

const std::string& ZCTQAudioDevice::DeviceName() const
{
    return m_Name;
}

const std::vector<std::string>& ZCTQAudioDevice::InputChannels() const
{
    return m_InputChannels;
}

const std::vector<std::string>& ZCTQAudioDevice::OutputChannels() const
{
    return m_OutputChannels;
}

const std::vector<int>& ZCTQAudioDevice::SamplingRates() const
{
    return m_SamplingRates;
}

int ZCTQAudioDevice::CurrentSamplingRate() const
{
    return m_CurrentSamplingRate;
}

int ZCTQAudioDevice::SetCurrentSamplingRate(int rate)
{
    // Stored without a check against SamplingRates(); an override has to refuse a rate the device
    // does not offer.
    m_CurrentSamplingRate = rate;
    return 0;
}

const std::vector<int>& ZCTQAudioDevice::BufferSizes() const
{
    return m_BufferSizes;
}

int ZCTQAudioDevice::CurrentBufferSize() const
{
    return m_CurrentBufferSize;
}

int ZCTQAudioDevice::SetCurrentBufferSize(int size)
{
    m_CurrentBufferSize = size;
    return 0;
}

int ZCTQAudioDevice::CurrentBlockSize() const
{
    // Goes through the virtual getter, so a subclass that overrides CurrentBufferSize() changes
    // the block size with it.
    return CurrentBufferSize();
}

int ZCTQAudioDevice::ConnectionStatus() const
{
    return m_ConnectionStatus;
}

bool ZCTQAudioDevice::Active() const
{
    return m_Active;
}

int ZCTQAudioDevice::SetActive(bool active)
{
    m_Active = active;
    return 0;
}

bool ZCTQAudioDevice::Streaming() const
{
    return m_Streaming;
}

int ZCTQAudioDevice::SetStreaming(bool streaming)
{
    m_Streaming = streaming;
    return 0;
}

bool ZCTQAudioDevice::IsProcessActive() const
{
    // Follows the virtual Streaming(), not the field, so an override of that decides here too.
    return Streaming();
}

ZCTQAudioConnection* ZCTQAudioDevice::CreateConnection(const std::vector<int>&, const std::vector<int>&,
                                                       const std::vector<int>&, void*)
{
    return nullptr;
}

void ZCTQAudioDevice::DestroyConnection(ZCTQAudioConnection* connection)
{
    if (connection == nullptr)
        return;
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_DeviceMutex);
        // The pointer is only compared until it is found, so a connection that has already left
        // the list is ignored here and cannot be released twice.
        auto it = std::find(m_Connections.begin(), m_Connections.end(), connection);
        if (it == m_Connections.end())
            return;
        m_Connections.erase(it);
    }
    // Off the list, the audio thread no longer reaches it. Released outside the mutex: a connection
    // whose parts hold the device's last references (a device the manager already dropped) takes
    // the device with it.
    connection->Release();
}

int ZCTQAudioDevice::DoIdle()
{
    return 0;
}

const std::vector<float>& ZCTQAudioDevice::InputLevels() const
{
    return m_InputLevels;
}

const std::vector<float>& ZCTQAudioDevice::OutputLevels() const
{
    return m_OutputLevels;
}

int ZCTQAudioDevice::CPUUsage() const
{
    return m_CPUUsage;
}

int ZCTQAudioDevice::PeakCPUUsage()
{
    return 0;
}

int ZCTQAudioDevice::SetMonitorChannels(int left, int right)
{
    m_MonitorLeft = left;
    m_MonitorRight = right;
    return 0;
}

int ZCTQAudioDevice::SetMonitorGain(float gain)
{
    m_MonitorGain = gain;
    return 0;
}

int ZCTQAudioDevice::ShowConfigPanel(void*)
{
    return 0;
}

int ZCTQAudioDevice::SendCustomCommand(int, void*)
{
    return 0;
}

std::vector<int>& ZCTQAudioDevice::BufferSizesOfSR(int rate)
{
    // The map's operator[] enters an empty list for a new rate. The reference stays valid when
    // other rates are added, because map nodes do not move.
    return m_BufferSizesByRate[rate];
}

// Walks device, sample_rates, sample_rate and buffer_size elements and fills the map by rate. A
// device element applies when its sub_name occurs in the device name, and several may apply. For
// example, a sample_rate with sr 44100 holding buffer_size 64 and 128 stores {64, 128} under
// 44100, provided the device lists that rate.
int ZCTQAudioDevice::GetBufferSizesFromXMLFiles(const CXMLElement* root)
{
    if (root == nullptr)
        return 0;
    const ZCFixedString<127> deviceName(DeviceName());
    // Must be filled before this call, since rates missing from it are skipped below.
    const std::vector<int>& rates = SamplingRates();
    for (const CXMLElement* device : root->GetSubElements())
    {
        if (device == nullptr || device->GetName() != "device")
            continue;
        ZCFixedString<127> subName;
        // An empty sub_name is never found in a name.
        if (!device->GetAttrib("sub_name", subName) || deviceName.find(subName.c_str()) < 0)
            continue;
        for (const CXMLElement* rateList : device->GetSubElements())
        {
            if (rateList == nullptr || rateList->GetName() != "sample_rates")
                continue;
            for (const CXMLElement* rateElement : rateList->GetSubElements())
            {
                std::string rateText;
                if (rateElement == nullptr || rateElement->GetName() != "sample_rate" ||
                    !rateElement->GetAttrib("sr", rateText))
                {
                    continue;
                }
                // atoi gives 0 for text without a leading number, and such an entry is then
                // dropped unless the device lists a rate of 0.
                const int rate = atoi(rateText.c_str());
                if (std::find(rates.begin(), rates.end(), rate) == rates.end())
                    continue;
                // Sizes keep the order of the document; they are neither sorted nor checked
                // against a range.
                std::vector<int> sizes;
                for (const CXMLElement* size : rateElement->GetSubElements())
                {
                    if (size != nullptr && size->GetName() == "buffer_size")
                        sizes.push_back(atoi(size->GetText().c_str()));
                }
                // Replaces the list instead of extending it, so the last matching entry for a rate
                // wins, while an entry without sizes leaves an earlier one in place.
                if (!sizes.empty())
                    m_BufferSizesByRate[rate] = sizes;
            }
        }
    }
    m_DeviceSettingsRead = true;
    // Looks at the whole map, so rates entered before this call count as found too.
    m_DeviceSettingsFound = !m_BufferSizesByRate.empty();
    return m_DeviceSettingsFound ? 0 : -1;
}

void ZCTQAudioDevice::GetMonitorInfo(int* left, int* right, float* gain) const
{
    // Each output is optional; a null pointer skips that value.
    if (left != nullptr)
        *left = m_MonitorLeft;
    if (right != nullptr)
        *right = m_MonitorRight;
    if (gain != nullptr)
        *gain = m_MonitorGain;
}
