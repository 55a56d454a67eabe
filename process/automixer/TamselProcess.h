// The automixer process for G groups and N channels: per sample and channel a gain from the
// channel's weighted, filtered level relative to its groups' levels, applied in place, with the
// meters the plug-in reads back. The class holds no data; every state lives in the state block.
#pragma once

#include "process/automixer/CMultiVec.h"
#include "process/common/CZefraDenormalizer.h"
#include "process/api/TamselBlockLayout.h"
#include "process/api/ZPProcessAPI.h"

#include <math.h>
#include <string.h>

template <int G, int N> class TamselProcess
{
    static_assert(N % 8 == 0, "channels come in vectors of eight");
    static_assert(G == TamselBlockLayout::kGroups, "the block layout has three groups");

public:
    static constexpr int K = N / 8;
    typedef CMultiVec<CFVec8, K> Vec;
    static constexpr int kChunk = 32; // samples per pass through the working matrix

    void Process(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,
                 ZPAPI_1::ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result, char* coefficients,
                 char* states, ZPAPI_1::ExternStruct* externs, ZPAPI_1::sNativeShellInfo* shellInfo) const
    {
        using namespace TamselBlockLayout;
        (void)numInputs;
        (void)outputs;
        (void)numOutputs;
        (void)externs;
        (void)shellInfo;
        if (result != nullptr)
            *result = numSamples;
        CZefraDenormalizer guard;
        if (Int(coefficients, On(N)) == 0 || numSamples <= 0)
            return;

        const float* cf = reinterpret_cast<const float*>(coefficients);
        float* sf = reinterpret_cast<float*>(states);
        const Vec sumGain = Vec::Load(cf + SumGain(N, 0));
        Vec weight[G];
        for (int g = 0; g < G; ++g)
            weight[g] = Vec::Load(cf + Weight(N, g, 0));
        const Vec bypassTarget = Vec::Load(cf + BypassTarget(N, 0));
        const Vec muteTarget = Vec::Load(cf + MuteTarget(N, 0));
        const float leak = Float(coefficients, Leak(N));
        const float attack = Float(coefficients, Attack(N));
        const float release = Float(coefficients, Release(N));
        const int32_t firstBuffer = Int(coefficients, FirstBuffer(N));

        // Working copies of the states.
        Vec filterMemory = Vec::Load(sf + FilterMemory(N, 0));
        Vec envelope = Vec::Load(sf + Envelope(N, 0));
        Vec gain = Vec::Load(sf + AppliedGain(N, 0));
        Vec bypassGlide = Vec::Load(sf + BypassGlide(N, 0));
        Vec muteGlide = Vec::Load(sf + MuteGlide(N, 0));
        Vec inputPeak = Vec::Load(sf + InputPeak(N, 0));
        Vec outputPeak = Vec::Load(sf + OutputPeak(N, 0));
        float groupLevel[G];
        for (int g = 0; g < G; ++g)
            groupLevel[g] = Float(states, GroupLevel(N, g));

        float* channel[N];
        for (int c = 0; c < N; ++c)
            channel[c] = inputs[firstBuffer + c].fData;

        // The working matrix (one row of N channels per sample), each row's envelopes, each
        // sample's group sums (lanes 0-2) and reciprocal group levels.
        alignas(32) float rows[kChunk][N];
        alignas(32) float envelopes[kChunk][N];
        CFVec4 groupSums[kChunk];
        CLaneBlock reciprocal[kChunk][G];
        for (int32_t start = 0; start < numSamples; start += kChunk)
        {
            const int len = numSamples - start < kChunk ? int(numSamples - start) : kChunk;
            Gather(rows, channel, start, len);
            // Every step runs lane by lane on the vectors of W channels. The steps up to the group
            // sums depend only on a channel's own past, so each vector of channels runs through
            // the chunk's samples in turn; the group sums of a sample gather from the vectors in
            // channel order, as the group levels need; the rest runs per vector again.
            for (int j = 0; j < N; j += P * W)
                FilterAndEnvelope(rows, envelopes, groupSums, len, j, sumGain, weight, coefficients,
                                  filterMemory, envelope, inputPeak);
            for (int k = 0; k < len; ++k)
            {
                alignas(16) float sums[4];
                groupSums[k].Store(sums);
                for (int g = 0; g < G; ++g)
                {
                    // Equal levels use the release coefficient.
                    const float s = fabsf(sums[g]);
                    const float level = s > leak ? s : leak;
                    const float previous = groupLevel[g] > leak ? groupLevel[g] : leak;
                    const float k2 = level > previous ? attack : release;
                    groupLevel[g] = level + ((previous - level) * k2);
                    reciprocal[k][g] = CLaneBlock(1.0f / groupLevel[g]);
                }
            }
            for (int j = 0; j < N; j += P * W)
                ApplyGain(rows, envelopes, reciprocal, len, j, weight, bypassTarget, muteTarget, coefficients,
                          bypassGlide, muteGlide, gain, outputPeak);
            Scatter(rows, channel, start, len);
        }

        filterMemory.Store(sf + FilterMemory(N, 0));
        envelope.Store(sf + Envelope(N, 0));
        gain.Store(sf + AppliedGain(N, 0));
        bypassGlide.Store(sf + BypassGlide(N, 0));
        muteGlide.Store(sf + MuteGlide(N, 0));
        inputPeak.Store(sf + InputPeak(N, 0));
        outputPeak.Store(sf + OutputPeak(N, 0));
        for (int g = 0; g < G; ++g)
            memcpy(states + 4 * GroupLevel(N, g), &groupLevel[g], 4);
    }

private:
    static constexpr int W = CLaneBlock::kLanes;

    // Vectors stepped through a chunk together: their chains of dependent steps interleave.
    static constexpr int P = 2;
    static_assert(N % (P * W) == 0, "whole passes of P vectors");

    // Steps 1 to 3 and the group products for channels j .. j + P * W - 1 over the chunk's
    // samples: input peak, weighting filter, channel envelope; the products' block sums join each
    // sample's group sums in channel order, the first vector of channels starting them.
    static void FilterAndEnvelope(float (*rows)[N], float (*envelopes)[N], CFVec4* groupSums, int len, int j,
                                  const Vec& sumGain, const Vec* weight, const char* coefficients,
                                  Vec& filterMemory, Vec& envelope, Vec& inputPeak)
    {
        using namespace TamselBlockLayout;
        const CLaneBlock a(Float(coefficients, FilterA(N)));
        const CLaneBlock m(Float(coefficients, FilterM(N)));
        const CLaneBlock d(Float(coefficients, FilterD(N)));
        const CLaneBlock attack(Float(coefficients, Attack(N)));
        const CLaneBlock release(Float(coefficients, Release(N)));
        CLaneBlock sg[P], w0[P], w1[P], w2[P], memory[P], env[P], peak[P];
        for (int p = 0; p < P; ++p)
        {
            const int at = j + p * W;
            sg[p] = CLaneBlock::Load(sumGain.Lanes() + at);
            w0[p] = CLaneBlock::Load(weight[0].Lanes() + at);
            w1[p] = CLaneBlock::Load(weight[1].Lanes() + at);
            w2[p] = CLaneBlock::Load(weight[2].Lanes() + at);
            memory[p] = CLaneBlock::Load(filterMemory.Lanes() + at);
            env[p] = CLaneBlock::Load(envelope.Lanes() + at);
            peak[p] = CLaneBlock::Load(inputPeak.Lanes() + at);
        }
        for (int k = 0; k < len; ++k)
        {
            CFVec4 sums = groupSums[k];
#pragma GCC unroll 4
            for (int p = 0; p < P; ++p)
            {
                const int at = j + p * W;
                const CLaneBlock x = CLaneBlock::Load(rows[k] + at);
                peak[p] = Larger(Abs(x), peak[p]);

                // Weighting filter.
                const CLaneBlock v = (x * sg[p]) - (d * memory[p]);
                const CLaneBlock w = MADD(a, v, m * memory[p]);
                memory[p] = v;

                // Channel envelope: attack while rising (envelope <= e), release otherwise.
                const CLaneBlock e = Abs(w);
                env[p] = MADD(env[p] - e, MoveGT(env[p], e, release, attack), e);
                env[p].Store(envelopes[k] + at);

                const CFVec4 block = BlockSums3(w * w0[p], w * w1[p], w * w2[p]);
                sums = (j == 0 && p == 0) ? block : CFVec4(_mm_add_ps(sums.fV, block.fV));
            }
            groupSums[k] = sums;
        }
        for (int p = 0; p < P; ++p)
        {
            const int at = j + p * W;
            memory[p].Store(filterMemory.Lanes() + at);
            env[p].Store(envelope.Lanes() + at);
            peak[p].Store(inputPeak.Lanes() + at);
        }
    }

    // Steps 4.5 to 8 for channels j .. j + P * W - 1 over the chunk's samples: the weighted
    // reciprocal levels, the raw gain, the glides, the gain applied in place and the output peak.
    static void ApplyGain(float (*rows)[N], const float (*envelopes)[N], const CLaneBlock (*reciprocal)[G],
                          int len, int j, const Vec* weight, const Vec& bypassTarget, const Vec& muteTarget,
                          const char* coefficients, Vec& bypassGlide, Vec& muteGlide, Vec& gain,
                          Vec& outputPeak)
    {
        using namespace TamselBlockLayout;
        const CLaneBlock glide(Float(coefficients, Glide(N)));
        const CLaneBlock one(1.0f), zero(0.0f);
        CLaneBlock w0[P], w1[P], w2[P], bt[P], mt[P], bg[P], mg[P], g[P], peak[P];
        for (int p = 0; p < P; ++p)
        {
            const int at = j + p * W;
            w0[p] = CLaneBlock::Load(weight[0].Lanes() + at);
            w1[p] = CLaneBlock::Load(weight[1].Lanes() + at);
            w2[p] = CLaneBlock::Load(weight[2].Lanes() + at);
            bt[p] = CLaneBlock::Load(bypassTarget.Lanes() + at);
            mt[p] = CLaneBlock::Load(muteTarget.Lanes() + at);
            bg[p] = CLaneBlock::Load(bypassGlide.Lanes() + at);
            mg[p] = CLaneBlock::Load(muteGlide.Lanes() + at);
            g[p] = CLaneBlock::Load(gain.Lanes() + at);
            peak[p] = CLaneBlock::Load(outputPeak.Lanes() + at);
        }
        for (int k = 0; k < len; ++k)
        {
#pragma GCC unroll 4
            for (int p = 0; p < P; ++p)
            {
                const int at = j + p * W;
                CLaneBlock acc = MADD(w0[p], reciprocal[k][0], zero);
                acc = MADD(w1[p], reciprocal[k][1], acc);
                acc = MADD(w2[p], reciprocal[k][2], acc);
                const CLaneBlock raw = acc * CLaneBlock::Load(envelopes[k] + at);

                bg[p] = MADD(bg[p] - bt[p], glide, bt[p]);
                mg[p] = MADD(mg[p] - mt[p], glide, mt[p]);
                // max(min(raw, 1), bypass glide) with min(raw, 1) as raw > 1 ? 1 : raw.
                g[p] = Larger(Smaller(one, raw), bg[p]) * mg[p];

                const CLaneBlock y = CLaneBlock::Load(rows[k] + at) * g[p];
                peak[p] = Larger(Abs(y), peak[p]);
                y.Store(rows[k] + at);
            }
        }
        for (int p = 0; p < P; ++p)
        {
            const int at = j + p * W;
            bg[p].Store(bypassGlide.Lanes() + at);
            mg[p].Store(muteGlide.Lanes() + at);
            g[p].Store(gain.Lanes() + at);
            peak[p].Store(outputPeak.Lanes() + at);
        }
    }

    // Rows of the working matrix from the channels' samples start .. start + len - 1, four
    // channels by four samples at a time.
    static void Gather(float (*rows)[N], float* const* channel, int32_t start, int len)
    {
        const int whole = len & ~3;
        for (int c = 0; c < N; c += 4)
        {
            const float* x0 = channel[c] + start;
            const float* x1 = channel[c + 1] + start;
            const float* x2 = channel[c + 2] + start;
            const float* x3 = channel[c + 3] + start;
            for (int k = 0; k < whole; k += 4)
            {
                __m128 a = _mm_loadu_ps(x0 + k), b = _mm_loadu_ps(x1 + k);
                __m128 e = _mm_loadu_ps(x2 + k), f = _mm_loadu_ps(x3 + k);
                _MM_TRANSPOSE4_PS(a, b, e, f);
                _mm_storeu_ps(&rows[k][c], a);
                _mm_storeu_ps(&rows[k + 1][c], b);
                _mm_storeu_ps(&rows[k + 2][c], e);
                _mm_storeu_ps(&rows[k + 3][c], f);
            }
            for (int k = whole; k < len; ++k)
            {
                rows[k][c] = x0[k];
                rows[k][c + 1] = x1[k];
                rows[k][c + 2] = x2[k];
                rows[k][c + 3] = x3[k];
            }
        }
    }

    static void Scatter(const float (*rows)[N], float* const* channel, int32_t start, int len)
    {
        const int whole = len & ~3;
        for (int c = 0; c < N; c += 4)
        {
            float* y0 = channel[c] + start;
            float* y1 = channel[c + 1] + start;
            float* y2 = channel[c + 2] + start;
            float* y3 = channel[c + 3] + start;
            for (int k = 0; k < whole; k += 4)
            {
                __m128 a = _mm_loadu_ps(&rows[k][c]), b = _mm_loadu_ps(&rows[k + 1][c]);
                __m128 e = _mm_loadu_ps(&rows[k + 2][c]), f = _mm_loadu_ps(&rows[k + 3][c]);
                _MM_TRANSPOSE4_PS(a, b, e, f);
                _mm_storeu_ps(y0 + k, a);
                _mm_storeu_ps(y1 + k, b);
                _mm_storeu_ps(y2 + k, e);
                _mm_storeu_ps(y3 + k, f);
            }
            for (int k = whole; k < len; ++k)
            {
                y0[k] = rows[k][c];
                y1[k] = rows[k][c + 1];
                y2[k] = rows[k][c + 2];
                y3[k] = rows[k][c + 3];
            }
        }
    }

    static int32_t Int(const char* block, int word)
    {
        int32_t v;
        memcpy(&v, block + 4 * word, 4);
        return v;
    }
    static float Float(const char* block, int word)
    {
        float v;
        memcpy(&v, block + 4 * word, 4);
        return v;
    }
};
