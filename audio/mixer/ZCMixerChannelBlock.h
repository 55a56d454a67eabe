// ZCMixerChannelBlock: one device buffer of a mixer source or sink: n channels interleaved, channel
// k (from 1) in role k - 1, and the chunk that describes them.
#pragma once

#include <memory>

class ZCIOMapping;
class ZTDynamicSampleChunk;

class ZCMixerChannelBlock
{
public:
    // Throws when memory runs out.
    ZCMixerChannelBlock(int channels, int frames);
    ~ZCMixerChannelBlock();
    ZCMixerChannelBlock(const ZCMixerChannelBlock&) = delete;
    ZCMixerChannelBlock& operator=(const ZCMixerChannelBlock&) = delete;

    ZTDynamicSampleChunk& Chunk() const { return *m_Chunk; }

private:
    std::unique_ptr<ZCIOMapping> m_Roles;
    std::unique_ptr<float[]> m_Buffer;
    std::unique_ptr<ZTDynamicSampleChunk> m_Chunk;
};
