// The native connection's output buffer.
#include "audio/native/ZCTQAudioSink.h"

#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCSampleSource.h"
#include "audio/native/ZCTQNativeAudioDevice.h"

#include <string.h>

#include <memory>

// Gives the chain a fixed float buffer, wrapped in a chunk, that each GetSampleData call has the
// source fill. The size is taken from the device once, at construction. Members are set only after
// the arguments pass the check, so a sink that is not valid keeps null pointers, which the methods
// test for.
ZCTQAudioSink::ZCTQAudioSink(ZCTQNativeAudioDevice* device, const std::vector<int>& outputs)
    : m_Device(nullptr), m_Roles(nullptr), m_Buffer(nullptr), m_BufferSamples(0), m_OutChunk(nullptr),
      m_Valid(false)
{
    const int frames = device != nullptr ? device->CurrentBufferSize() : 0;
    if (device == nullptr || outputs.empty() || frames <= 0)
    {
        SetLastErr(-1);
        return;
    }
    const int n = static_cast<int>(outputs.size());
    std::unique_ptr<ZCIOMapping> roles(new ZCIOMapping(n, false));
    for (int k = 1; k <= n; ++k)
        roles->AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(k - 1), k);
    // Two outputs and 512 frames make 1024 samples.
    const unsigned long samples = static_cast<unsigned long>(n) * static_cast<unsigned long>(frames);
    std::unique_ptr<float[]> buffer(new float[samples]());
    m_OutChunk = new ZUSampleChunk<float*>(buffer.get(), static_cast<unsigned long>(n),
                                           static_cast<unsigned int>(frames), n);
    m_OutChunk->SetMapping(roles.get());
    m_Roles = roles.release();
    m_Buffer = buffer.release();
    m_BufferSamples = samples;
    m_Channels = outputs;
    m_Device = device;
    m_Device->AddRef();
    m_Valid = true;
}

ZCTQAudioSink::~ZCTQAudioSink()
{
    ZUReleaseRef(m_Device);
    // The chunk goes first, as it was built on the buffer and the roles.
    delete m_OutChunk;
    delete[] m_Buffer;
    delete m_Roles;
}

ZUSampleChunk<float*>* ZCTQAudioSink::GetSampleData(ZSStreamInfo& info)
{
    // Without a source the chunk goes back as it stands: silent after Play, not an error.
    if (m_Source != nullptr && m_OutChunk != nullptr)
        m_Source->GetSampleData(*m_OutChunk, info);
    return m_OutChunk;
}

int ZCTQAudioSink::Play()
{
    if (m_Buffer != nullptr)
        memset(m_Buffer, 0, m_BufferSamples * sizeof(float));
    return ZCSampleSink::Play();
}

int ZCTQAudioSink::Stop()
{
    return ZCSampleSink::Stop();
}
