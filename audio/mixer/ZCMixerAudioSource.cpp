// Device inputs into the mix matrix.
#include "audio/mixer/ZCMixerAudioSource.h"

#include "audio/blocks/ZTDynamicSampleChunk.h"
#include "audio/mixer/ZCMixerChannelBlock.h"
#include "audio/native/ZCTQNativeAudioDevice.h"
#include "engineshared/mixmatrix/SoundbuffAlocator.h"

#include <algorithm>

namespace
{

// Channel slots of the mix matrix (descriptors of one phase).
const size_t kMatrixChannels = 4096;

// Gives 0 without a device, so the use counts can be built in the initializer list before the
// constructor has checked the pointer. A count of 16 on a device with 10 inputs gives 10.
int SourceChannels(ZCTQNativeAudioDevice* device, unsigned count)
{
    if (device == nullptr)
        return 0;
    return int(std::min<size_t>(count, device->InputChannels().size()));
}

} // namespace

ZCMixerAudioSource::ZCMixerAudioSource(ZCTQNativeAudioDevice* device, unsigned firstMatrixInput,
                                       unsigned count, const MixMatrix::SoundbuffAlocator* rows)
    : m_Device(nullptr), m_Valid(false), m_UseCounts(SourceChannels(device, count)),
      m_FirstMatrixInput(firstMatrixInput), m_RequestedCount(count), m_Rows(rows)
{
    // The sum is taken in size_t so that a large firstMatrixInput does not wrap in unsigned
    // arithmetic: 4090 plus 6 channels just fits the 4096 slots, 4090 plus 8 is refused.
    if (device == nullptr || size_t(firstMatrixInput) + size_t(m_UseCounts.Channels()) > kMatrixChannels)
    {
        SetLastErr(-1);
        return;
    }
    try
    {
        const int n = m_UseCounts.Channels();
        m_Indexes.resize(size_t(n));
        for (int j = 0; j < n; ++j)
            m_Indexes[size_t(j)] = j;
        m_Block.reset(new ZCMixerChannelBlock(n, device->CurrentBufferSize()));
    }
    catch (...)
    {
        SetLastErr(-1);
        return;
    }
    // The reference is taken last: after a failure m_Device stays null, GetSampleData returns -1
    // and the destructor has no reference to give back.
    m_Device = device;
    m_Device->AddRef();
    m_Valid = true;
}

ZCMixerAudioSource::~ZCMixerAudioSource()
{
    m_Block.reset();
    ZUReleaseRef(m_Device);
}

__attribute__((hot)) int ZCMixerAudioSource::GetSampleData(ZUSampleChunk<float*>& matrixChunk,
                                                           ZSStreamInfo& info)
{
    if (m_Device == nullptr || !m_Block)
        return -1;
    ZTDynamicSampleChunk& own = m_Block->Chunk();
    const int result = m_Device->GetSampleData(own, info, m_Indexes);
    // The shorter chunk sets the length, so the copy stays within both. A device error does not
    // stop the copy; it is returned afterwards.
    const unsigned frames = std::min(matrixChunk.Frames(), own.Frames());
    if (frames == 0)
        return result;
    const int n = m_UseCounts.Channels();
    for (int j = 0; j < n; ++j)
    {
        // The matrix slot of an unused channel keeps its content; it is not zeroed here.
        if (m_UseCounts.Count(j) <= 0)
            continue;
        const ZPAPI_1::ZefraSoundBuf* from = own.Descriptor(unsigned(j));
        const unsigned slot = m_FirstMatrixInput + unsigned(j);
        if (from == nullptr || from->fData == nullptr || slot >= matrixChunk.Capacity())
            continue;
        float* out = m_Rows != nullptr ? m_Rows->samples_of(matrixChunk.Descriptors(), slot)
                                       : matrixChunk.Descriptor(slot)->fData;
        if (out == nullptr)
            continue;
        const float* in = from->fData;
        const int step = from->fStride;
        // The device side is read with its stride, the matrix side is written contiguously: with a
        // stride of 8, frame 2 goes from in[16] to out[2].
        for (unsigned k = 0; k < frames; ++k)
            out[k] = in[size_t(k) * size_t(step)];
    }
    return result;
}
