// The stock EQ (every band on) and the stock compressor, each one 64-frame stereo block as the
// chainer's wrapper calls them (the process function from the bundle's stock library, its bank from
// its own design), beside the floor: a plain biquad cascade of the same sections and a plain linked
// envelope follower with the same gain arithmetic. Each iteration times one block of each; the
// medians and their ratio are printed. Goal: at most 1.3x the floor.
#include "peers/shell/process/ShellPlugInCatalogue.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

constexpr int kFrames = 64;
constexpr int kSections = 8;
constexpr size_t kMaxSamples = 1 << 20;

// One plug-in of the stock set with its designed bank and its states.
struct Stock
{
    ShellPlugInCatalogue::Entry plugIn;
    std::vector<uint32_t> bank;
    std::vector<uint32_t> states;

    bool Make(const char* id, const std::vector<std::pair<int, float>>& set)
    {
        static auto catalogue = ShellPlugInCatalogue::Scan({ShellProcessPaths::StockPlugIns()});
        plugIn = catalogue->Find(id);
        if (!plugIn || !plugIn->IsLoadable() || !plugIn->design)
            return false;
        std::vector<float> values = plugIn->DefaultValues();
        for (const auto& [index, value] : set)
            values[size_t(index)] = value;
        bank.assign(size_t(plugIn->coefficientWords), 0u);
        states.assign(size_t(plugIn->stateWords) + 1, 0u);
        return plugIn->design(values.data(), int32_t(values.size()), 48000, bank.data(),
                              int32_t(bank.size())) == 0;
    }
    void Run(ZPAPI_1::ZefraSoundBuf* buffers)
    {
        int32_t result = 0;
        ZPAPI_1::sNativeShellInfo info;
        info.fBlockSize = kFrames;
        plugIn->function(buffers, 2, kFrames, buffers, 2, &result, reinterpret_cast<char*>(bank.data()),
                         reinterpret_cast<char*>(states.data()), nullptr, &info);
    }
};

// Two channels of noise at about -12 dBFS, in place.
struct Block
{
    float samples[2][kFrames];
    ZPAPI_1::ZefraSoundBuf buffers[2];
    uint32_t noise = 1;
    Block()
    {
        std::memset(buffers, 0, sizeof buffers);
        for (int c = 0; c < 2; ++c)
        {
            buffers[c].fData = samples[c];
            buffers[c].fStride = 1;
            buffers[c].fCount = 1;
        }
    }
    void Fill()
    {
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < kFrames; ++n)
            {
                noise = noise * 1664525u + 1013904223u;
                samples[c][n] = (float(noise >> 8) / float(1u << 24) - 0.5f) * 0.5f;
            }
    }
};

double Median(std::vector<double>& v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times `stock` and `floor` on the same blocks, one each per iteration.
template <typename StockBlock, typename FloorBlock>
void Compare(benchmark::State& state, StockBlock stock, FloorBlock floor)
{
    std::vector<double> a, b;
    a.reserve(kMaxSamples);
    b.reserve(kMaxSamples);
    Block x, y;
    for (auto _ : state)
    {
        x.Fill();
        std::memcpy(y.samples, x.samples, sizeof x.samples);
        const auto t0 = std::chrono::steady_clock::now();
        stock(x.buffers);
        const auto t1 = std::chrono::steady_clock::now();
        floor(y.samples);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(x.samples);
        benchmark::DoNotOptimize(y.samples);
        if (a.size() < kMaxSamples)
        {
            a.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
            b.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
        }
    }
    const double stockNs = Median(a), floorNs = Median(b);
    state.counters["stock_ns"] = stockNs;
    state.counters["floor_ns"] = floorNs;
    state.counters["ratio"] = floorNs > 0.0 ? stockNs / floorNs : 0.0;
    state.counters["goal_ratio"] = 1.3;
}

void BM_StockEQEveryBandOnBesideABiquadCascade(benchmark::State& state)
{
    // High-pass and low-pass on, every shelf and bell away from 0 dB.
    Stock eq;
    if (!eq.Make("ZSEQ", {{1, 1}, {3, 3}, {6, -4}, {10, 5}, {14, -3}, {18, 2}, {22, 4}, {25, 1}}))
    {
        state.SkipWithError("no stock EQ");
        return;
    }
    uint32_t mask;
    std::memcpy(&mask, eq.bank.data(), 4);
    if (mask != 0xffu)
    {
        state.SkipWithError("not every band is on");
        return;
    }
    float c[kSections][5];
    std::memcpy(c, eq.bank.data() + 1, sizeof c);
    float z[2][kSections][2] = {};
    Compare(
        state, [&](ZPAPI_1::ZefraSoundBuf* buffers) { eq.Run(buffers); },
        [&](float(*samples)[kFrames])
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int s = 0; s < kSections; ++s)
                {
                    float z1 = z[ch][s][0], z2 = z[ch][s][1];
                    for (int n = 0; n < kFrames; ++n)
                    {
                        const float in = samples[ch][n];
                        const float out = c[s][0] * in + z1;
                        z1 = c[s][1] * in - c[s][3] * out + z2;
                        z2 = c[s][2] * in - c[s][4] * out;
                        samples[ch][n] = out;
                    }
                    z[ch][s][0] = z1, z[ch][s][1] = z2;
                }
        });
}

void BM_StockCompressorBesideAnEnvelopeFollower(benchmark::State& state)
{
    // Threshold -30 dB, 4:1, a 6 dB knee, 5 ms attack, 100 ms release, 3 dB make-up: the noise is
    // mostly over the threshold, so the gain is worked out for nearly every sample.
    Stock comp;
    if (!comp.Make("ZSCP", {{0, -30}, {1, 4}, {2, 6}, {3, 5}, {4, 100}, {5, 3}}))
    {
        state.SkipWithError("no stock compressor");
        return;
    }
    float w[6];
    std::memcpy(w, comp.bank.data(), sizeof w);
    const float threshold = w[0], slope = w[1], knee = w[2], attack = w[3], release = w[4], makeup = w[5];
    const float k = float(2.302585092994045684 / 20.0);
    float envelope = 0.0f;
    Compare(
        state, [&](ZPAPI_1::ZefraSoundBuf* buffers) { comp.Run(buffers); },
        [&](float(*samples)[kFrames])
        {
            const float makeupGain = std::exp(makeup * k);
            const float quiet = std::exp((threshold - 0.5f * knee) * k);
            for (int n = 0; n < kFrames; ++n)
            {
                const float level = std::max(std::fabs(samples[0][n]), std::fabs(samples[1][n]));
                envelope += (level - envelope) * (level > envelope ? attack : release);
                float gain = makeupGain;
                if (envelope > quiet)
                {
                    const float over = 20.0f * std::log10(envelope) - threshold;
                    float reduction = over > 0.0f ? slope * over : 0.0f;
                    if (2.0f * over <= knee)
                    {
                        const float t = over + 0.5f * knee;
                        reduction = slope * t * t / (2.0f * knee);
                    }
                    gain = std::exp((makeup - reduction) * k);
                }
                samples[0][n] *= gain;
                samples[1][n] *= gain;
            }
        });
}

} // namespace

BENCHMARK(BM_StockEQEveryBandOnBesideABiquadCascade);
BENCHMARK(BM_StockCompressorBesideAnEnvelopeFollower);

BENCHMARK_MAIN();
