// ZCTQAudioSource: the input source of a native connection: reads chosen device input channels.
#pragma once

#include "audio/blocks/ZCInputSampleSource.h"
#include "foundation/base/ZUValidatable.h"

#include <vector>

class ZCTQNativeAudioDevice;

class ZCTQAudioSource : public ZCInputSampleSource, public zxZefraV9_7::ZUValidatable
{
public:
    // Valid with a device and at least one channel (it then holds a device reference); the error
    // is -1 otherwise.
    ZCTQAudioSource(ZCTQNativeAudioDevice* device, const std::vector<int>& channels);
    ~ZCTQAudioSource() override;

    // The device's inputs of the source's channels; -1 for a source that is not valid.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override;
    bool IsValidSelf() const override { return m_Valid; }

    const std::vector<int>& Channels() const { return m_Channels; }

private:
    ZCTQNativeAudioDevice* m_Device;
    std::vector<int> m_Channels;
    bool m_Valid;
};
