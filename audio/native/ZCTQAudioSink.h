// ZCTQAudioSink: the sink of a native connection: collects the chain's output for chosen device
// output channels in an interleaved buffer of one device buffer.
#pragma once

#include "audio/blocks/ZCSampleSink.h"
#include "foundation/base/ZUValidatable.h"

#include <vector>

class ZCIOMapping;
class ZCTQNativeAudioDevice;

class ZCTQAudioSink : public ZCSampleSink, public zxZefraV9_7::ZUValidatable
{
public:
    // Valid with a device and at least one channel: channel k (from 1) gets role k - 1, and the
    // buffer holds channels x the device's current buffer size samples. The error is -1 otherwise.
    ZCTQAudioSink(ZCTQNativeAudioDevice* device, const std::vector<int>& outputs);
    ~ZCTQAudioSink() override;

    // Pulls the source into the output chunk and returns the chunk (null when not valid).
    ZUSampleChunk<float*>* GetSampleData(ZSStreamInfo& info) override;
    using ZCSampleSink::GetSampleData;
    // Zeroes the buffer and plays.
    int Play() override;
    int Stop() override;
    ZUSampleChunk<float*>* GetOutChunk() override { return m_OutChunk; }
    bool IsValidSelf() const override { return m_Valid; }

    ZCIOMapping* Roles() const { return m_Roles; }
    const float* Buffer() const { return m_Buffer; }

private:
    ZCTQNativeAudioDevice* m_Device;
    ZCIOMapping* m_Roles;
    float* m_Buffer;
    unsigned long m_BufferSamples;
    ZUSampleChunk<float*>* m_OutChunk;
    bool m_Valid;
};
