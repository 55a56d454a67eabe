// The None device's fixed properties.
#include "audio/native/ZCTQNativeAudioNoneDevice.h"

#include "foundation/base/ZCFixedString.h"

namespace
{
// Offers a device with fixed rates, sizes and channel names that never reports an active process
// and returns success for sample requests without touching the chunk; its pool is made with thread
// processing off.
const int kChannels = 32;
}

ZCTQNativeAudioNoneDevice::ZCTQNativeAudioNoneDevice(ZCTQAudioDeviceManager* manager)
    : ZCTQNativeAudioDevice(manager, false, false)
{
    m_Name = "None";
    m_SamplingRates = {44100, 48000, 88200, 96000};
    m_CurrentSamplingRate = 44100;
    m_BufferSizes = {32, 64, 128, 256, 512, 1024};
    m_CurrentBufferSize = 256;
    // Counting from 1 names channel index 0 "Input 1" and index 31 "Input 32".
    for (int n = 1; n <= kChannels; ++n)
    {
        zxZefraV9_7::ZCFixedString<31> input("Input ");
        input << n;
        m_InputChannels.push_back(input.c_str());
        zxZefraV9_7::ZCFixedString<31> output("Output ");
        output << n;
        m_OutputChannels.push_back(output.c_str());
    }
}

bool ZCTQNativeAudioNoneDevice::IsProcessActive() const
{
    return false;
}

int ZCTQNativeAudioNoneDevice::GetSampleData(ZUSampleChunk<float*>&, ZSStreamInfo&, const std::vector<int>&)
{
    return 0;
}
