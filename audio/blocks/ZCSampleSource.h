// ZCSampleSource: anything a block can be pulled from (a device input, a chain element, a tone).
#pragma once

#include "audio/blocks/ZSStreamInfo.h"
#include "audio/blocks/ZUSampleChunk.h"

class ZCSampleSource
{
public:
    virtual ~ZCSampleSource();
    // Fills the chunk's channels for the block; 0 on success.
    virtual int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) = 0;
};
