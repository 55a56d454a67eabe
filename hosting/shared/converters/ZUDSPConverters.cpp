// The host callback's value converters.
#include "hosting/shared/converters/ZUDSPConverters.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zxZefraV9_7
{

// Converts single values between the host's types and the DSP-side bytes as float, 32-bit integer,
// 1.31 fixed point or native double. Values on the DSP side are moved with memcpy, so those
// pointers need no alignment.
unsigned int Double_to_DSP(double value, void* dsp)
{
    const float f = static_cast<float>(value);
    std::memcpy(dsp, &f, 4);
    return 4;
}

unsigned int DSP_to_Double(void* dsp, double* value)
{
    float f;
    std::memcpy(&f, dsp, 4);
    *value = f;
    return 4;
}

unsigned int Long_to_DSP(int value, void* dsp)
{
    std::memcpy(dsp, &value, 4);
    return 4;
}

unsigned int DSP_to_Long(void* dsp, int* value)
{
    std::memcpy(value, dsp, 4);
    return 4;
}

unsigned int Double_to_DSPFix(double value, void* dsp)
{
    int32_t fixed = INT32_MIN;
    // NaN must be caught here: comparisons with it are false, so the first clamp would turn it
    // into the largest value.
    if (!std::isnan(value))
    {
        double v = value * 2147483648.0;
        // Clamping comes before the cast, which is undefined outside the int32_t range: 1.0 scales
        // to 2147483648 and is stored as 2147483647.
        v = v < 2147483647.0 ? v : 2147483647.0;
        v = v > -2147483648.0 ? v : -2147483648.0;
        fixed = static_cast<int32_t>(std::floor(v + 0.5));
    }
    std::memcpy(dsp, &fixed, 4);
    return 4;
}

unsigned int DSPFix_to_Double(void* dsp, double* value)
{
    int32_t fixed;
    std::memcpy(&fixed, dsp, 4);
    // Exactly 2^-31, so that 1.31 values come back unchanged (0x40000000 is 0.5).
    *value = std::ldexp(static_cast<double>(fixed), -31);
    return 4;
}

unsigned int Double_to_DNative(double value, char* first, char*)
{
    std::memcpy(first, &value, 8);
    return 8;
}

unsigned int DNative_to_Double(char* first, char*, double* value)
{
    std::memcpy(value, first, 8);
    return 8;
}

} // namespace zxZefraV9_7
