// Reading device inputs through the device.
#include "audio/native/ZCTQAudioSource.h"

#include "audio/native/ZCTQNativeAudioDevice.h"

// Forwards each read to the device with the channel list copied at construction. The reference
// taken there is held until the destructor, so the device can be used in every read between.
ZCTQAudioSource::ZCTQAudioSource(ZCTQNativeAudioDevice* device, const std::vector<int>& channels)
    : m_Device(nullptr), m_Valid(false)
{
    if (device == nullptr || channels.empty())
    {
        SetLastErr(-1);
        return;
    }
    m_Device = device;
    m_Device->AddRef();
    m_Channels = channels;
    m_Valid = true;
}

ZCTQAudioSource::~ZCTQAudioSource()
{
    ZUReleaseRef(m_Device);
}

int ZCTQAudioSource::GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info)
{
    if (m_Device == nullptr)
        return -1;
    return m_Device->GetSampleData(chunk, info, m_Channels);
}
