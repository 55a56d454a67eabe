// ZTDummySampleChunk: a sample chunk without tables of its own; before each use its owner points
// it at descriptors that belong to someone else (the mix matrix). It frees nothing.
#pragma once

#include "audio/blocks/ZUSampleChunk.h"

class ZTDummySampleChunk : public ZUSampleChunk<float*>
{
public:
    ZTDummySampleChunk(unsigned long channels, unsigned int frames)
        : ZUSampleChunk<float*>(channels, frames, nullptr, nullptr, 0)
    {
    }

    // The descriptors to use (capacity entries each); without a scratch table Shuffle does nothing.
    void PointAt(ZPAPI_1::ZefraSoundBuf* table, ZPAPI_1::ZefraSoundBuf* scratch, unsigned int capacity)
    {
        SetTables(table, scratch, capacity);
    }
};
