// Describing blocks and reordering their channels.
#include "audio/blocks/ZUSampleChunk.h"

#include "audio/blocks/ZCIOMapping.h"

#include <string.h>

// Describes caller-owned sample memory through per-channel descriptors and permutes those
// descriptors between channel orders; the samples themselves never move. The public constructors
// first delegate to the protected one, which attaches the tables, and then call Describe to fill
// them. Shuffle works on the same tables, but only once SetMapping has named the order the
// descriptors are in now. The data and the mappings must outlive their use here, because only
// pointers to them are kept.
ZUSampleChunk<float*>::ZUSampleChunk(float* data, unsigned long channels, unsigned int frames, int step)
    : ZUSampleChunk(channels, frames, m_InlineTable, m_InlineScratch, kMaxChannels)
{
    // With 257 channels the table stays zeroed while Channels() still returns 257, so readers must
    // also check Capacity() and fData.
    if (channels <= kMaxChannels)
        Describe(data, 1, channels, step);
}

ZUSampleChunk<float*>::ZUSampleChunk(float* data, unsigned long lastChannel, unsigned int frames, int step,
                                     unsigned long firstChannel)
    : ZUSampleChunk(lastChannel, frames, m_InlineTable, m_InlineScratch, kMaxChannels)
{
    Describe(data, firstChannel, lastChannel, step);
}

__attribute__((hot))
ZUSampleChunk<float*>::ZUSampleChunk(unsigned long channels, unsigned int frames,
                                     ZPAPI_1::ZefraSoundBuf* table, ZPAPI_1::ZefraSoundBuf* scratch,
                                     unsigned int capacity)
    : m_Table(nullptr), m_Scratch(nullptr), m_Frames(frames), m_Channels(static_cast<unsigned int>(channels)),
      m_Capacity(0), m_Mapping(nullptr)
{
    // Only the tables in use are cleared: a chunk over someone else's descriptors (made on the audio
    // thread for every block) never reads its own 12 KB.
    if (table == m_InlineTable)
        memset(m_InlineTable, 0, sizeof(m_InlineTable));
    if (scratch == m_InlineScratch)
        memset(m_InlineScratch, 0, sizeof(m_InlineScratch));
    SetTables(table, scratch, capacity);
}

ZUSampleChunk<float*>::~ZUSampleChunk() = default;

void ZUSampleChunk<float*>::Describe(float* data, unsigned long firstChannel, unsigned long lastChannel,
                                     int step)
{
    // Channel number 0 would make n - 1 wrap round to a huge index.
    if (firstChannel < 1)
        firstChannel = 1;
    for (unsigned long n = firstChannel; n <= lastChannel && n <= m_Capacity; ++n)
    {
        const unsigned long j = n - 1;
        ZPAPI_1::ZefraSoundBuf& d = m_Table[j];
        // Planar with 64 frames: channel number 3 has j = 2 and starts at data + 128. Interleaved
        // with step 2: channel number 2 starts at data + 1. Null data leaves the pointer as it
        // was.
        if (data != nullptr)
            d.fData = step == 1 ? data + j * m_Frames : data + j;
        d.fStride = step;
        d.fCount = 1;
        d.fReserved1 = 0;
        d.fReserved2 = 0;
    }
}

int ZUSampleChunk<float*>::Shuffle(ZCIOMapping* target, ZCIOMapping** previous)
{
    // This early exit leaves previous unwritten, so a caller that wants to undo the shuffle has to
    // preset it to null.
    if (m_Mapping == nullptr || target == nullptr || m_Table == nullptr || m_Scratch == nullptr)
        return 1;
    ZCIOMapping* current = m_Mapping;
    if (previous != nullptr)
        *previous = current;
    // Only what the tables hold is moved: a chunk of more channels than its table describes
    // the rest of them nowhere.
    const unsigned int copied = m_Channels < m_Capacity ? m_Channels : m_Capacity;
    // The copy is needed because slots are overwritten in turn: in a swap of slots 0 and 1, slot 1
    // needs the old slot 0 after it has been replaced.
    memcpy(m_Scratch, m_Table, copied * sizeof(ZPAPI_1::ZefraSoundBuf));
    const unsigned int targets = static_cast<unsigned int>(target->size()) < m_Capacity
                                     ? static_cast<unsigned int>(target->size())
                                     : m_Capacity;
    for (unsigned int k = 0; k < targets; ++k)
    {
        const ZCIOMapping::ChannelType role = target->GetTypeForChannel(static_cast<int>(k));
        if (role == ZCIOMapping::eNoRole)
            continue;
        // If the target wants in slot 0 a role that the current order has at index 2, s is 2 and
        // slot 0 takes old descriptor 2. A role the current order lacks leaves its slot unchanged.
        const int s = current->GetMappedIOForType(role);
        if (s < 0 || static_cast<unsigned int>(s) >= copied)
            continue;
        // The fifth word stays with the channel slot.
        m_Table[k].fData = m_Scratch[s].fData;
        m_Table[k].fStride = m_Scratch[s].fStride;
        m_Table[k].fCount = m_Scratch[s].fCount;
        m_Table[k].fReserved1 = m_Scratch[s].fReserved1;
    }
    m_Mapping = target;
    return 1;
}
