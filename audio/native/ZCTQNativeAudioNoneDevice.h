// ZCTQNativeAudioNoneDevice: the silent device "None", always listed first, so the engine runs
// without hardware: 32 inputs and outputs that carry nothing.
#pragma once

#include "audio/native/ZCTQNativeAudioDevice.h"

class ZCTQNativeAudioNoneDevice : public ZCTQNativeAudioDevice
{
public:
    explicit ZCTQNativeAudioNoneDevice(ZCTQAudioDeviceManager* manager);

    bool IsProcessActive() const override;
    // Leaves the chunk as it is; returns 0.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info,
                      const std::vector<int>& inputs) override;
};
