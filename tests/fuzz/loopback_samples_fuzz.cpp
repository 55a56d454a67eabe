// The loopback device's input sample file: what parses is whole frames of finite samples within the
// bounds the device's input ring is sized by.
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (UInt32 channels : {0u, 1u, 2u})
    {
        std::vector<float> samples;
        std::string error;
        if (!tq_coreaudio::ParseLoopbackSamples(bytes, channels, &samples, &error))
        {
            if (error.empty() || !samples.empty())
                abort();
            continue;
        }
        if (channels == 0 || samples.empty() || samples.size() % channels != 0 ||
            samples.size() / channels > tq_coreaudio::kMaxLoopbackFrames || samples.size() * 4 != size)
            abort();
        for (float s : samples)
            if (!std::isfinite(s) || std::fabs(s) > 16.0f)
                abort();
    }
    return 0;
}
