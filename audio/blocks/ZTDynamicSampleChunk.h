// ZTDynamicSampleChunk: a sample chunk whose descriptor and scratch tables are on the heap, sized
// to its channel count, so it describes more than 256 channels.
#pragma once

#include "audio/blocks/ZUSampleChunk.h"

class ZTDynamicSampleChunk : public ZUSampleChunk<float*>
{
public:
    // Channel numbers first to last (from 1) over data, with channels = last.
    ZTDynamicSampleChunk(float* data, unsigned long lastChannel, unsigned int frames, int step,
                         unsigned long firstChannel = 1);
    ~ZTDynamicSampleChunk() override;

private:
    ZPAPI_1::ZefraSoundBuf* m_HeapTable;
    ZPAPI_1::ZefraSoundBuf* m_HeapScratch;
};
