// ZCMixerAudioSource: the first stage of the live audio path: reads the device inputs and copies
// those that some rack uses into the mix matrix's input channels of the block's phase.
#pragma once

#include "audio/blocks/ZCInputSampleSource.h"
#include "audio/mixer/ZCChannelUseCounts.h"
#include "foundation/base/ZUValidatable.h"

#include <memory>
#include <vector>

class ZCMixerChannelBlock;
class ZCTQNativeAudioDevice;
namespace MixMatrix
{
class SoundbuffAlocator;
}

class ZCMixerAudioSource : public ZCInputSampleSource, public zxZefraV9_7::ZUValidatable
{
public:
    // n = the smaller of count and the device's inputs; the error is -1 without a device or when an
    // allocation fails. With the matrix's descriptor table, the matrix chunks pulled over its rows
    // are written through its first row (see SoundbuffAlocator::samples_of).
    ZCMixerAudioSource(ZCTQNativeAudioDevice* device, unsigned firstMatrixInput, unsigned count,
                       const MixMatrix::SoundbuffAlocator* rows = nullptr);
    ~ZCMixerAudioSource() override;

    // Fills its chunk from device inputs 0 to n-1, then copies the used channels into the matrix
    // chunk's channels firstMatrixInput + j (the descriptors of the block's phase). The device's result.
    int GetSampleData(ZUSampleChunk<float*>& matrixChunk, ZSStreamInfo& info) override;
    int AddInputChannel(int channel) { return m_UseCounts.Add(channel); }
    int RemoveInputChannel(int channel) { return m_UseCounts.Remove(channel); }
    bool IsValidSelf() const override { return m_Valid; }

    int Channels() const { return m_UseCounts.Channels(); }
    int UseCount(int channel) const { return m_UseCounts.Count(channel); }

private:
    ZCTQNativeAudioDevice* m_Device;
    bool m_Valid;
    std::unique_ptr<ZCMixerChannelBlock> m_Block;
    std::vector<int> m_Indexes;
    ZCChannelUseCounts m_UseCounts;
    unsigned m_FirstMatrixInput;
    [[maybe_unused]] unsigned m_RequestedCount; // kept in the record's field order
    const MixMatrix::SoundbuffAlocator* m_Rows; // not owned; may be null
};
