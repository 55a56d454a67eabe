// Speed of the DSP math: converting 10 s of mono 44.1 kHz audio to 48 kHz (reported as times
// real time, goal at least 500), beside the converter's first version and the floor of a plain
// polyphase filter with the same taps, all in one run; and updating a 10-section response curve
// over 512 points after one section changes (goal under 0.2 ms per change).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/dsp/resample/ZCOnTheFlySRC.h"
#include "framework/dsp/filters/ZUEqSectionDesigns.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

#include "tests/framework/dsp/support/TQReferenceSRC.h"

using zxZefraV9_7::ZCOnTheFlySRC;

namespace
{

constexpr int kInRate = 44100;
constexpr int kOutRate = 48000;
constexpr int kSeconds = 10;

std::vector<float> TenSecondsOfSine()
{
    std::vector<float> input(static_cast<size_t>(kInRate) * kSeconds);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 1000.0 * i / kInRate));
    return input;
}

// Audio seconds converted per wall-clock second: the times-real-time figure.
void ReportRealTime(benchmark::State& state)
{
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(kSeconds) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Convert10sMono44k1To48k(benchmark::State& state)
{
    const std::vector<float> input = TenSecondsOfSine();
    ZCOnTheFlySRC src(kInRate, kOutRate, zxZefraV9_7::eSRC_Default, 1);
    std::vector<float> output(src.RateConvertLength(static_cast<int>(input.size())));
    for (auto _ : state)
    {
        src.InitFilter();
        int delay = 0;
        benchmark::DoNotOptimize(
            src.Convert(input.data(), output.data(), static_cast<int>(input.size()), &delay));
        benchmark::ClobberMemory();
    }
    ReportRealTime(state);
}
BENCHMARK(BM_Convert10sMono44k1To48k)->Unit(benchmark::kMillisecond);

// The converter's first version: window x table per tap, a masked ring read per tap.
void BM_FirstVersion10sMono44k1To48k(benchmark::State& state)
{
    const std::vector<float> input = TenSecondsOfSine();
    ZCOnTheFlySRC src(kInRate, kOutRate, zxZefraV9_7::eSRC_Default, 1);
    std::vector<float> output(src.RateConvertLength(static_cast<int>(input.size())));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            TQReferenceSRC::Convert(src, input.data(), output.data(), static_cast<int>(input.size())));
        benchmark::ClobberMemory();
    }
    ReportRealTime(state);
}
BENCHMARK(BM_FirstVersion10sMono44k1To48k)->Unit(benchmark::kMillisecond);

// The floor: a plain polyphase filter with the same 111 taps, one precomputed coefficient row
// per table phase, over a contiguous zero-padded input in double, four accumulators per output.
void BM_PolyphaseFloor10sMono44k1To48k(benchmark::State& state)
{
    const std::vector<float> input = TenSecondsOfSine();
    ZCOnTheFlySRC src(kInRate, kOutRate, zxZefraV9_7::eSRC_Default, 1);
    const int h = src.GetHalfLength();
    const int taps = src.GetTaps();
    const int ts = src.GetTableStep();
    const double* T = src.GetSincTable();
    const double* W = src.GetTapWindow();
    std::vector<double> rows(static_cast<size_t>(ts) * taps);
    for (int j = 0; j < ts; ++j)
    {
        double* row = rows.data() + static_cast<size_t>(j) * taps;
        row[h] = W[h] * T[j];
        for (int m = 1; m <= h; ++m)
        {
            row[h - m] = W[h - m] * T[m * ts + j];
            row[h + m] = W[h - m] * T[m * ts - j];
        }
    }
    const int margin = src.GetMargin();
    std::vector<double> x(input.size() + 4 * static_cast<size_t>(margin), 0.0);
    for (size_t i = 0; i < input.size(); ++i)
        x[2 * margin + i] = input[i];
    std::vector<float> output(src.RateConvertLength(static_cast<int>(input.size())));
    const double step = src.GetStep();
    const double gain = src.GetGain();
    const size_t last = x.size() - taps;
    for (auto _ : state)
    {
        double phase = 0.0;
        size_t pos = 0;
        for (float& y : output)
        {
            const double* c = rows.data() + static_cast<size_t>(phase * ts) * taps;
            const double* v = x.data() + (pos < last ? pos : last);
            double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
            int k = 0;
            for (; k + 4 <= taps; k += 4)
            {
                a0 += c[k] * v[k];
                a1 += c[k + 1] * v[k + 1];
                a2 += c[k + 2] * v[k + 2];
                a3 += c[k + 3] * v[k + 3];
            }
            for (; k < taps; ++k)
                a0 += c[k] * v[k];
            y = static_cast<float>(gain * ((a0 + a1) + (a2 + a3)));
            phase += step;
            const double whole = std::floor(phase);
            pos += static_cast<size_t>(whole);
            phase -= whole;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    ReportRealTime(state);
}
BENCHMARK(BM_PolyphaseFloor10sMono44k1To48k)->Unit(benchmark::kMillisecond);

double LogFrequencyScale(double state, const void*)
{
    return 20.0 * std::pow(1000.0, state * 0.001); // 20 Hz .. 20 kHz
}

void BM_EqCurveUpdatePerChange(benchmark::State& state)
{
    const int n = 512;
    const int sections = 10;
    const int rate = 48000;
    std::vector<ZCPoint2D<short>> points(n);
    std::vector<ZefrComplex> z1(n), z2(n);
    ZUInit_ZPlain_Axes(n, points.data(), LogFrequencyScale, nullptr, z1.data(), z2.data(), rate, 0);
    std::vector<std::vector<int16_t>> curves(sections, std::vector<int16_t>(n, 0));
    std::vector<BIQUAD> eq(sections);
    for (int s = 0; s < sections; ++s)
    {
        const double freq = 40.0 * std::pow(1.9, s);
        VXBell(freq, (s % 2 ? 9.0 : -9.0), 1.5, &eq[s], rate);
        eq[s].shift = 0;
        eq[s].curve = curves[s].data();
        eq[s].curveValid = 0;
        eq[s].curvePos = static_cast<int32_t>(std::lround(1000.0 * std::log(freq / 20.0) / std::log(1000.0)));
    }
    Compute_Eq_Curve(n, sections, eq.data(), points.data(), z1.data(), z2.data(), 10.0);
    int which = 0;
    double gain = 1.0;
    for (auto _ : state)
    {
        // One change: a section gets a new gain and the summed curve is brought up to date.
        BIQUAD& s = eq[which];
        const double freq = 40.0 * std::pow(1.9, which);
        gain = gain > 11.0 ? -12.0 : gain + 0.7;
        VXBell(freq, gain, 1.5, &s, rate);
        s.curveValid = 0;
        Compute_Eq_Curve(n, sections, eq.data(), points.data(), z1.data(), z2.data(), 10.0);
        benchmark::DoNotOptimize(points.data());
        which = (which + 1) % sections;
    }
}
BENCHMARK(BM_EqCurveUpdatePerChange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
