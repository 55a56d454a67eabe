// The heap tables of a dynamic chunk: the scratch table has as many entries as the descriptor
// table, so reordering any number of channels stays inside it.
#include "audio/blocks/ZTDynamicSampleChunk.h"

ZTDynamicSampleChunk::ZTDynamicSampleChunk(float* data, unsigned long lastChannel, unsigned int frames,
                                           int step, unsigned long firstChannel)
    : ZUSampleChunk<float*>(lastChannel, frames, nullptr, nullptr, 0),
      m_HeapTable(new ZPAPI_1::ZefraSoundBuf[lastChannel > 0 ? lastChannel : 1]()),
      m_HeapScratch(new ZPAPI_1::ZefraSoundBuf[lastChannel > 0 ? lastChannel : 1]())
{
    SetTables(m_HeapTable, m_HeapScratch, static_cast<unsigned int>(lastChannel));
    Describe(data, firstChannel, lastChannel, step);
}

ZTDynamicSampleChunk::~ZTDynamicSampleChunk()
{
    delete[] m_HeapTable;
    delete[] m_HeapScratch;
}
