// The audio hardware stand-in's device-description text: what parses stays inside the bounds the
// devices' buffers are sized by.
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<tq_coreaudio::VirtualDeviceSpec> devices;
    std::string error;
    if (!tq_coreaudio::ParseDeviceDescriptions(std::string(reinterpret_cast<const char*>(data), size),
                                               &devices, &error))
        return 0;
    for (const auto& d : devices)
        if (d.inputs > tq_coreaudio::kMaxVirtualChannels || d.outputs > tq_coreaudio::kMaxVirtualChannels ||
            d.frameSizeRange.mMaximum > 8192 || d.frameSize < 1 || d.frameSize > d.frameSizeRange.mMaximum ||
            d.name.empty())
            abort();
    return 0;
}
