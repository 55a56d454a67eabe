// A gain process library for the live audio path: it works in the mix matrix. Coefficient words:
// 0 the first matrix channel read, 1 the first matrix channel written, 2 the channel count (at most
// 8), 3 onwards one gain per channel (floats). Channel c of the block: written[c] = read[c] x gain[c].
#include "process/api/ZPProcessAPI.h"

#include <string.h>

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void MatrixGainProcess(ZefraSoundBuf* table, int32_t, int32_t numSamples, ZefraSoundBuf*,
                                         int32_t, int32_t* result, char* coefficients, char*, ExternStruct*,
                                         sNativeShellInfo*)
{
    *result = 0;
    if (table == nullptr || coefficients == nullptr)
        return;
    int32_t words[3];
    memcpy(words, coefficients, sizeof words);
    const int32_t channels = words[2] < 0 ? 0 : (words[2] > 8 ? 8 : words[2]);
    for (int32_t c = 0; c < channels; ++c)
    {
        float gain;
        memcpy(&gain, coefficients + 12 + 4 * c, sizeof gain);
        const float* in = table[words[0] + c].fData;
        float* out = table[words[1] + c].fData;
        if (in == nullptr || out == nullptr)
            continue;
        for (int32_t k = 0; k < numSamples; ++k)
            out[k] = in[k] * gain;
    }
}
