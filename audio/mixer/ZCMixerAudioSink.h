// ZCMixerAudioSink: the last stage of the live audio path: picks the mix matrix's phase for the
// block, pulls the chain element over it and copies the matrix's output channels to the device
// outputs.
#pragma once

#include "audio/blocks/ZCSampleSink.h"
#include "audio/mixer/ZCChannelUseCounts.h"
#include "foundation/base/ZUValidatable.h"

#include <memory>

class ZCMixerChannelBlock;
class ZCTQNativeAudioDevice;
class ZTDummySampleChunk;

namespace MixMatrix
{
class MemoryManager;
}

class ZCMixerAudioSink : public ZCSampleSink, public zxZefraV9_7::ZUValidatable
{
public:
    // n = the smaller of count and the device's outputs; the channel list holds device outputs 0 to
    // n-1. The error is -1 without a device or a matrix, or when an allocation fails.
    ZCMixerAudioSink(ZCTQNativeAudioDevice* device, unsigned firstMatrixOutput, unsigned count,
                     MixMatrix::MemoryManager* matrix);
    ~ZCMixerAudioSink() override;

    // Pulls the block and copies every channel into the sink's own chunk, which it returns (also
    // when the pull failed: its content then stays as it was).
    ZUSampleChunk<float*>* GetSampleData(ZSStreamInfo& info) override;
    // Pulls the block and copies the used channels into the caller's chunk at channel j of its
    // first descriptor's interleave; 0, or the chain element's error.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override;
    ZUSampleChunk<float*>* GetOutChunk() override;
    // Asks for the next block's descriptors that its units will read (see NextPhase).
    void BufferHandedBack() override;
    int AddOutputChannel(int channel) { return m_UseCounts.Add(channel); }
    int RemoveOutputChannel(int channel) { return m_UseCounts.Remove(channel); }
    bool IsValidSelf() const override { return m_Valid; }

    int ChannelCount() const { return m_UseCounts.Channels(); }
    int UseCount(int channel) const { return m_UseCounts.Count(channel); }
    unsigned MatrixPosition() const { return m_Position; }
    unsigned BlockAdvance() const { return m_Advance; }
    // The matrix phase (descriptor row) the last pull used.
    unsigned LastPhase() const { return m_LastPhase; }

private:
    // Whether the sink has a source and a matrix with its table to pull over.
    bool CanPull() const;
    // The phase (descriptor row) the next pull takes, and the row of a phase.
    unsigned NextPhase() const;
    ZPAPI_1::ZefraSoundBuf* RowOf(unsigned phase) const;
    // The phase's descriptors for this block, and the chain pulled over them; the chain's result.
    int Pull(ZSStreamInfo& info, ZPAPI_1::ZefraSoundBuf** table);
    // The matrix's output channels that racks use into the chunk's interleave.
    void CopyUsedChannels(ZUSampleChunk<float*>& chunk, const ZPAPI_1::ZefraSoundBuf* table);

    ZCTQNativeAudioDevice* m_Device;
    std::unique_ptr<ZCMixerChannelBlock> m_Block; // the output chunk and its buffer
    bool m_Valid;
    MixMatrix::MemoryManager* m_Matrix; // not owned
    std::unique_ptr<ZTDummySampleChunk> m_MatrixView;
    unsigned m_FirstMatrixOutput;
    [[maybe_unused]] unsigned m_RequestedCount; // kept in the record's field order
    unsigned m_Position;
    int m_LastBufferSize;
    unsigned m_Advance;
    unsigned m_LastPhase;
    ZCChannelUseCounts m_UseCounts;
};
