// 'TCMP': a feed-forward compressor on its detector's peak, with a look-ahead delay. The detector
// follows the side-chain inputs when the block announces some, else the main inputs. Below the
// knee the gain is exactly 1, so the output is the input, kLookAhead samples late.
#include "peers/shell/dsp/ShellTestDSP.h"
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "process/common/ZUProcessMemory.h"

#include <math.h>

namespace M = ZUProcessMemory;
using namespace ShellTestDSP;

namespace
{

// 1 - exp(-1 / (ms * rate)): the share of the distance an envelope closes per sample; 1 for 0 ms.
float Follow(float ms)
{
    if (!(ms > 0.0f))
        return 1.0f;
    return float(1.0 - exp(-1.0 / (double(ms) * 1e-3 * double(kNominalRate))));
}

float KneeWidth(float knee)
{
    return knee >= 1.5f ? 12.0f : (knee >= 0.5f ? 6.0f : 0.0f);
}

// The gain reduction in dB for a detector level over the threshold by `over` dB.
float Reduction(float over, float ratio, float width)
{
    const float slope = 1.0f - 1.0f / ratio;
    if (width > 0.0f)
    {
        if (2.0f * over < -width)
            return 0.0f;
        if (2.0f * over <= width)
        {
            const float t = over + 0.5f * width;
            return slope * t * t / (2.0f * width);
        }
    }
    return over > 0.0f ? over * slope : 0.0f;
}

} // namespace

ZP_PROCESS_EXPORT void ShellTestCompressorProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                               int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                               int32_t numOutputs, int32_t* result, char* coefficients,
                                               char* states, ZPAPI_1::ExternStruct*,
                                               ZPAPI_1::sNativeShellInfo* shellInfo)
{
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const Channels ch = ChannelsOf(numInputs, numOutputs, shellInfo);
    const float threshold = M::ReadFloat(coefficients, 4 * kCompThresholdWord);
    float ratio = M::ReadFloat(coefficients, 4 * kCompRatioWord);
    if (!(ratio >= 1.0f))
        ratio = 1.0f;
    const float attack = Follow(M::ReadFloat(coefficients, 4 * kCompAttackWord));
    const float release = Follow(M::ReadFloat(coefficients, 4 * kCompReleaseWord));
    const float width = KneeWidth(M::ReadFloat(coefficients, 4 * kCompKneeWord));
    const float makeup = M::ReadFloat(coefficients, 4 * kCompMakeupWord);
    const float makeupGain = makeup == 0.0f ? 1.0f : float(pow(10.0, double(makeup) / 20.0));
    // Levels at or below the knee's foot are left alone without a logarithm.
    const float quiet = float(pow(10.0, double(threshold - 0.5f * width) / 20.0));

    // The detector: the side-chain inputs when there are some, else the main ones.
    const int32_t firstDetector = ch.sideChain > 0 ? numInputs - ch.sideChain : 0;
    int32_t numDetectors = ch.sideChain > 0 ? ch.sideChain : ch.main;
    if (numDetectors > kMaxChannels)
        numDetectors = kMaxChannels;

    constexpr uint32_t mask = uint32_t(kLookAhead) - 1u;
    uint32_t w = uint32_t(M::ReadInt(states, 0)) & mask;
    float envelope = M::ReadFloat(states, 4);
    if (!(envelope >= 0.0f))
        envelope = 0.0f;
    float* lines = reinterpret_cast<float*>(states + 8);
    for (int32_t k = 0; k < numSamples; ++k, w = (w + 1u) & mask)
    {
        float peak = 0.0f;
        for (int32_t d = 0; d < numDetectors; ++d)
        {
            const ZPAPI_1::ZefraSoundBuf& b = inputs[firstDetector + d];
            const float a = fabsf(b.fData[k * intptr_t(b.fStride)]);
            peak = a > peak ? a : peak;
        }
        envelope += (peak - envelope) * (peak > envelope ? attack : release);
        float gain = makeupGain;
        if (envelope > quiet)
        {
            const float over = 20.0f * log10f(envelope) - threshold;
            gain = float(pow(10.0, double(makeup - Reduction(over, ratio, width)) / 20.0));
        }
        // Every channel's input is read before its output is written: safe in place, also when
        // the side chain is one of the main buffers.
        float in[kMaxChannels];
        for (int32_t c = 0; c < ch.main; ++c)
            in[c] = inputs[c].fData[k * intptr_t(inputs[c].fStride)];
        for (int32_t c = 0; c < ch.main; ++c)
        {
            float* line = lines + c * kLookAhead;
            const float delayed = line[w]; // read before written: kLookAhead samples late
            line[w] = in[c];
            outputs[c].fData[k * intptr_t(outputs[c].fStride)] = gain == 1.0f ? delayed : delayed * gain;
        }
    }
    M::WriteInt(states, 0, int32_t(w));
    M::WriteFloat(states, 4, envelope);
}
