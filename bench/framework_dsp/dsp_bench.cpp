// Speed of the DSP math: converting 10 s of mono 44.1 kHz audio to 48 kHz (reported as times
// real time, goal above 200), and updating a 10-section response curve over 512 points after
// one section changes (goal under 0.2 ms per change).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/dsp/resample/ZCOnTheFlySRC.h"
#include "framework/dsp/filters/ZUEqSectionDesigns.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

using zxZefraV9_7::ZCOnTheFlySRC;

namespace
{

void BM_Convert10sMono44k1To48k(benchmark::State& state)
{
    const int inRate = 44100;
    const int outRate = 48000;
    const int seconds = 10;
    std::vector<float> input(static_cast<size_t>(inRate) * seconds);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 1000.0 * i / inRate));
    ZCOnTheFlySRC src(inRate, outRate, zxZefraV9_7::eSRC_Default, 1);
    std::vector<float> output(src.RateConvertLength(static_cast<int>(input.size())));
    for (auto _ : state)
    {
        src.InitFilter();
        int delay = 0;
        benchmark::DoNotOptimize(
            src.Convert(input.data(), output.data(), static_cast<int>(input.size()), &delay));
        benchmark::ClobberMemory();
    }
    // Audio seconds converted per wall-clock second: the times-real-time figure.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(seconds) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Convert10sMono44k1To48k)->Unit(benchmark::kMillisecond);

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
