// The mix matrix's phase per block, and the matrix outputs to the device.
#include "audio/mixer/ZCMixerAudioSink.h"

#include "audio/blocks/ZCSampleSource.h"
#include "audio/blocks/ZTDummySampleChunk.h"
#include "audio/blocks/ZTDynamicSampleChunk.h"
#include "audio/mixer/ZCMixerChannelBlock.h"
#include "audio/native/ZCTQNativeAudioDevice.h"
#include "engineshared/mixmatrix/MemoryManager.h"

#include <math.h>

#include <algorithm>
#include <cstdint>

namespace
{

// Samples of every matrix ring, and descriptors of one phase (one per channel slot).
const unsigned kRingSamples = 4096;
const unsigned kPhaseDescriptors = MixMatrix::kChannelSlotCount;

int SinkChannels(ZCTQNativeAudioDevice* device, unsigned count)
{
    if (device == nullptr)
        return 0;
    return int(std::min<size_t>(count, device->OutputChannels().size()));
}

// The descriptor rows lie on pages of their own, and a block's row is one it has not read for many
// blocks: a prefetch on each of its pages that hold a used slot (a few of its 24) lets the page walks
// of those the units read run beside one another and beside the device inputs' copy, instead of one
// after another inside the units' calls. The other pages are not present, and a prefetch of one
// would still walk the page tables to find that out.
void TouchRowPages(const ZPAPI_1::ZefraSoundBuf* row, uint32_t pages)
{
    const char* at = reinterpret_cast<const char*>(row);
    for (; pages != 0; pages &= pages - 1)
        __builtin_prefetch(at + size_t(__builtin_ctz(pages)) * MixMatrix::SoundbuffAlocator::kRowPageBytes);
}

} // namespace

ZCMixerAudioSink::ZCMixerAudioSink(ZCTQNativeAudioDevice* device, unsigned firstMatrixOutput, unsigned count,
                                   MixMatrix::MemoryManager* matrix)
    : m_Device(nullptr), m_Valid(false), m_Matrix(matrix), m_FirstMatrixOutput(firstMatrixOutput),
      m_RequestedCount(count), m_Position(0), m_LastBufferSize(0), m_Advance(0), m_LastPhase(0),
      m_UseCounts(SinkChannels(device, count))
{
    if (device == nullptr || matrix == nullptr ||
        size_t(firstMatrixOutput) + size_t(m_UseCounts.Channels()) > kPhaseDescriptors)
    {
        SetLastErr(-1);
        return;
    }
    try
    {
        const int n = m_UseCounts.Channels();
        const int frames = std::max(device->CurrentBufferSize(), 1);
        m_Channels.resize(size_t(n));
        for (int j = 0; j < n; ++j)
            m_Channels[size_t(j)] = j;
        m_Block.reset(new ZCMixerChannelBlock(n, frames));
        m_MatrixView.reset(new ZTDummySampleChunk(static_cast<unsigned long>(n), unsigned(frames)));
    }
    catch (...)
    {
        SetLastErr(-1);
        return;
    }
    m_Device = device;
    m_Device->AddRef();
    m_Valid = true;
}

ZCMixerAudioSink::~ZCMixerAudioSink()
{
    ZUReleaseRef(m_Device);
}

__attribute__((hot)) ZUSampleChunk<float*>* ZCMixerAudioSink::GetOutChunk()
{
    return m_Block ? &m_Block->Chunk() : nullptr;
}

__attribute__((hot)) unsigned ZCMixerAudioSink::NextPhase() const
{
    return (m_Position % kRingSamples) >> m_Matrix->get_soundbuf_allocator().get_block_size_log2();
}

// The units of a block read each of their channels' descriptors from the block's row, which lies a
// ring's length of blocks (64 at 64 frames) from the last time it was read: one wait for a line
// after another inside their calls. So do the samples of the rings they write, the device's input
// and the racks' outputs. The lines asked for once the buffer has gone arrive beside nothing the
// deadline waits for, and are still there a period later.
__attribute__((hot)) void ZCMixerAudioSink::BufferHandedBack()
{
    if (!CanPull())
        return;
    const MixMatrix::SoundbuffAlocator& table = m_Matrix->get_soundbuf_allocator();
    const ZPAPI_1::ZefraSoundBuf* row = RowOf(NextPhase());
    table.prefetch_row(row);
    table.prefetch_ring_samples(row);
}

__attribute__((hot)) bool ZCMixerAudioSink::CanPull() const
{
    return m_Source != nullptr && m_Matrix != nullptr && m_Matrix->get_soundbufs() != nullptr && m_Valid;
}

__attribute__((hot)) ZPAPI_1::ZefraSoundBuf* ZCMixerAudioSink::RowOf(unsigned phase) const
{
    return m_Matrix->get_soundbufs() + size_t(phase) * kPhaseDescriptors;
}

__attribute__((hot)) int ZCMixerAudioSink::Pull(ZSStreamInfo& info, ZPAPI_1::ZefraSoundBuf** table)
{
    *table = nullptr;
    if (!CanPull())
        return -1;
    const unsigned phase = NextPhase();
    m_LastPhase = phase;
    const int size = m_Device->CurrentBufferSize();
    if (size != m_LastBufferSize)
    {
        m_Advance = size > 0 ? 1u << unsigned(ceilf(log2f(float(size)))) : 0;
        m_LastBufferSize = size;
    }
    m_Position += m_Advance;
    *table = RowOf(phase);
    TouchRowPages(*table, m_Matrix->get_soundbuf_allocator().get_row_pages_in_use());
    m_MatrixView->PointAt(*table, nullptr, kPhaseDescriptors);
    return m_Source->GetSampleData(*m_MatrixView, info);
}

__attribute__((hot)) ZUSampleChunk<float*>* ZCMixerAudioSink::GetSampleData(ZSStreamInfo& info)
{
    ZPAPI_1::ZefraSoundBuf* table = nullptr;
    if (!m_Block)
        return nullptr;
    ZTDynamicSampleChunk& out = m_Block->Chunk();
    if (Pull(info, &table) != 0 || table == nullptr)
        return &out;
    const int n = m_UseCounts.Channels();
    const unsigned frames = out.Frames();
    for (int j = 0; j < n; ++j)
    {
        const float* from =
            m_Matrix->get_soundbuf_allocator().samples_of(table, m_FirstMatrixOutput + unsigned(j));
        ZPAPI_1::ZefraSoundBuf* to = out.Descriptor(unsigned(j));
        if (from == nullptr || to == nullptr || to->fData == nullptr)
            continue;
        for (unsigned k = 0; k < frames; ++k)
            to->fData[size_t(k) * size_t(to->fStride)] = from[k];
    }
    return &out;
}

__attribute__((hot)) int ZCMixerAudioSink::GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info)
{
    if (m_Source == nullptr)
        return 0;
    // A channel's removal waits for this block to end: no later block copies the channel removed.
    m_UseCounts.BlockBegins();
    ZPAPI_1::ZefraSoundBuf* table = nullptr;
    const int error = Pull(info, &table);
    if (error == 0)
        CopyUsedChannels(chunk, table);
    m_UseCounts.BlockEnds();
    return error;
}

__attribute__((hot)) void ZCMixerAudioSink::CopyUsedChannels(ZUSampleChunk<float*>& chunk,
                                                             const ZPAPI_1::ZefraSoundBuf* table)
{
    const int n = std::min<int>(m_UseCounts.Channels(), int(chunk.Channels()));
    const ZPAPI_1::ZefraSoundBuf* first = chunk.Descriptor(0);
    if (n <= 0 || first == nullptr || first->fData == nullptr || table == nullptr)
        return;
    const unsigned frames = std::min(chunk.Frames(), kRingSamples);
    const MixMatrix::SoundbuffAlocator& rows = m_Matrix->get_soundbuf_allocator();
    for (int j = 0; j < n; ++j)
    {
        if (m_UseCounts.Count(j) <= 0)
            continue;
        const float* from = rows.samples_of(table, m_FirstMatrixOutput + unsigned(j));
        const ZPAPI_1::ZefraSoundBuf* channel = chunk.Descriptor(unsigned(j));
        if (from == nullptr || channel == nullptr)
            continue;
        float* out = first->fData + j;
        const size_t step = size_t(channel->fStride);
        for (unsigned k = 0; k < frames; ++k)
            out[size_t(k) * step] = from[k];
    }
}
