// A mixer source's or sink's own buffer.
#include "audio/mixer/ZCMixerChannelBlock.h"

#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZTDynamicSampleChunk.h"

#include <algorithm>

// Lays the channels out in one zeroed buffer and points the chunk at it; a negative channel count
// becomes 0 and the length is at least 1, so the buffer holds at least one float.
ZCMixerChannelBlock::ZCMixerChannelBlock(int channels, int frames)
{
    const int n = std::max(channels, 0);
    const int length = std::max(frames, 1);
    m_Roles.reset(new ZCIOMapping(n, false));
    for (int k = 1; k <= n; ++k)
        m_Roles->AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(k - 1), k);
    m_Buffer.reset(new float[size_t(std::max(n, 1)) * size_t(length)]());
    m_Chunk.reset(
        new ZTDynamicSampleChunk(m_Buffer.get(), static_cast<unsigned long>(n), unsigned(length), n));
    m_Chunk->SetMapping(m_Roles.get());
}

// Members go in reverse order: the chunk before the buffer and roles it points to.
ZCMixerChannelBlock::~ZCMixerChannelBlock() = default;
