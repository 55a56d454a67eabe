// ZUSampleChunk<float*>: one audio block as a table of per-channel buffer descriptors (pointer and
// step), so planar and interleaved buffers are both described without copying, and channels are
// reordered by moving descriptors (Shuffle). The tables are inline: a chunk may live on the stack
// of the audio thread.
#pragma once

#include "process/api/ZPProcessAPI.h"

class ZCIOMapping;

template <typename T> class ZUSampleChunk;

template <> class ZUSampleChunk<float*>
{
public:
    // Descriptors of the inline tables.
    static constexpr unsigned kMaxChannels = 256;

    // Channels 0 to channels-1 over data: planar (data + j * frames) with step 1, interleaved
    // (data + j) otherwise. More than 256 channels are not described at all.
    ZUSampleChunk(float* data, unsigned long channels, unsigned int frames, int step);
    // The channel numbers first to last (from 1) over data; channels = last; numbers above 256
    // are not described.
    ZUSampleChunk(float* data, unsigned long lastChannel, unsigned int frames, int step,
                  unsigned long firstChannel);
    virtual ~ZUSampleChunk();
    ZUSampleChunk(const ZUSampleChunk&) = delete;
    ZUSampleChunk& operator=(const ZUSampleChunk&) = delete;

    // Reorders the descriptors from the current mapping into the target's role order and makes
    // the target the mapping; the previous mapping is stored through previous when given.
    // Without a current mapping nothing changes. Returns 1.
    int Shuffle(ZCIOMapping* target, ZCIOMapping** previous);

    unsigned int Frames() const { return m_Frames; }
    unsigned int Channels() const { return m_Channels; }
    // Descriptors the current table holds (channels beyond it are not described).
    unsigned int Capacity() const { return m_Capacity; }
    ZPAPI_1::ZefraSoundBuf* Descriptors() const { return m_Table; }
    // Descriptor k, or null beyond the table.
    ZPAPI_1::ZefraSoundBuf* Descriptor(unsigned int k) const
    {
        return k < m_Capacity ? &m_Table[k] : nullptr;
    }

    ZCIOMapping* Mapping() const { return m_Mapping; }
    void SetMapping(ZCIOMapping* mapping) { m_Mapping = mapping; }

protected:
    // A chunk over the given tables (null for none yet); nothing described.
    ZUSampleChunk(unsigned long channels, unsigned int frames, ZPAPI_1::ZefraSoundBuf* table,
                  ZPAPI_1::ZefraSoundBuf* scratch, unsigned int capacity);
    // Describes the channel numbers first to last that fit the table.
    void Describe(float* data, unsigned long firstChannel, unsigned long lastChannel, int step);
    void SetTables(ZPAPI_1::ZefraSoundBuf* table, ZPAPI_1::ZefraSoundBuf* scratch, unsigned int capacity)
    {
        m_Table = table;
        m_Scratch = scratch;
        m_Capacity = table != nullptr ? capacity : 0;
    }

private:
    ZPAPI_1::ZefraSoundBuf m_InlineTable[kMaxChannels];
    ZPAPI_1::ZefraSoundBuf* m_Table;
    ZPAPI_1::ZefraSoundBuf m_InlineScratch[kMaxChannels];
    ZPAPI_1::ZefraSoundBuf* m_Scratch;
    unsigned int m_Frames;
    unsigned int m_Channels;
    unsigned int m_Capacity; // entries of the current table (and of the scratch table)
    ZCIOMapping* m_Mapping;  // not owned
};
