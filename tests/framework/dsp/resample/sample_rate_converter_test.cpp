// The on-the-fly sample-rate converter: filter sizes for typical rates, a sine converted from
// 44.1 to 48 kHz, output length and delay, equal rates, streaming with several channels, settings
// it must refuse without losing its state, and whole-buffer conversion against its first version.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "framework/dsp/resample/ZCOnTheFlySRC.h"

#include "tests/framework/dsp/support/TQReferenceSRC.h"

using namespace zxZefraV9_7;

namespace
{

// Samples are computed in double and narrowed only when stored. The time of sample i is i / rate,
// and phase is in radians, added after the frequency term, so phase shifts the start and not the
// pitch.
std::vector<float> Sine(double hz, double amplitude, int rate, int length, double phase = 0.0)
{
    std::vector<float> v(length);
    for (int i = 0; i < length; ++i)
        v[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate + phase));
    return v;
}

// Amplitude and phase of the hz component over [begin, begin + count) by correlation.
void Measure(const std::vector<float>& x, int begin, int count, double hz, int rate, double* amplitude,
             double* phase)
{
    // For x = A sin(t + p) over whole cycles the two sums come to A cos(p) * count / 2 and A
    // sin(p) * count / 2, which gives back A and p. A window with a broken cycle would leave a
    // remainder in both. Since t uses the absolute index k and not k - begin, phases measured over
    // different windows can be compared directly.
    double i = 0, q = 0;
    for (int k = begin; k < begin + count; ++k)
    {
        const double t = 2 * M_PI * hz * k / rate;
        i += x[k] * std::sin(t);
        q += x[k] * std::cos(t);
    }
    *amplitude = 2.0 * std::sqrt(i * i + q * q) / count;
    *phase = std::atan2(q, i);
}

// A converter's memory is large (its own 16 KB ring); keep it off the stack of the test.
std::unique_ptr<ZCOnTheFlySRC> Make(int in, int out, E_SRC_Flags flags = eSRC_Default, int channels = 1)
{
    // Passing the channel count selects the four-argument constructor, which builds a converter
    // ready to run. The three-argument form used for length queries stays unready until Init. A
    // refused setting is reported through GetLastErr, so callers check that or IsReady.
    return std::unique_ptr<ZCOnTheFlySRC>(new ZCOnTheFlySRC(in, out, flags, channels));
}

// A fixed seed makes a failing comparison repeatable. Values lie in [-1, 1), so the signal fills
// the whole nominal range.
std::vector<float> Noise(int length, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> fullScale(-1.0f, 1.0f);
    std::vector<float> v(length);
    for (float& x : v)
        x = fullScale(random);
    return v;
}

// Convert's loop, step by step through the streaming calls (which read the ring): the outputs it
// produces, at most RateConvertLength of them.
std::vector<float> ConvertByStreaming(ZCOnTheFlySRC& src, const std::vector<float>& input)
{
    const int length = static_cast<int>(input.size());
    std::vector<float> out(src.RateConvertLength(length));
    // The number of input frames still to be pushed before the next output is due; OutSample sets
    // it. From 44.1 to 48 kHz one output moves on by 0.91875 input frames, so it is sometimes 0,
    // and then a second output follows without a new push.
    int pending = 0;
    size_t produced = 0;
    // The 2 * GetMargin() extra pushes are zeros that drive the tail of the input through the
    // filter: 142 frames for h = 55. Pushing goes on after out is full, so the ring ends up
    // holding the whole flush.
    for (int i = 0; i < length + 2 * src.GetMargin(); ++i)
    {
        src.ReadSample(i < length ? input[i] : 0.0f);
        while (produced < out.size() && pending == 0)
            src.OutSample(pending, &out[produced++]);
        // The push at the top of this pass used up one of the frames owed. The inner loop leaves
        // pending above 0 while there is still room in out, so the count reaches 0 exactly when
        // the next output is due.
        --pending;
    }
    out.resize(produced);
    return out;
}

// Equality is exact, with no tolerance, because both converters have stored the same input values
// and made the same phase steps. The ring check asserts, so it stops at the first differing value
// and does not report thousands.
void ExpectSameState(const ZCOnTheFlySRC& a, const ZCOnTheFlySRC& b)
{
    EXPECT_EQ(a.GetReadPos(), b.GetReadPos());
    EXPECT_EQ(a.GetFill(), b.GetFill());
    EXPECT_EQ(a.GetPhase(), b.GetPhase());
    for (int i = 0; i < ZCOnTheFlySRC::kRingValues; ++i)
        ASSERT_EQ(a.GetHistory()[i], b.GetHistory()[i]) << "ring value " << i;
}

TEST(SampleRateConverter, FilterSizesFollowRatesAndFlags)
{
    // cutoff is a fraction of half the lower rate: 48000 to 22050 gives 10025 / 11025. tableStep
    // is 1000 when the rate rises or stays equal, and otherwise 1000 * out / in rounded: 48000 to
    // 44100 gives 918.75, so 919.
    struct Case
    {
        int in, out;
        E_SRC_Flags flags;
        int h, tableStep;
        double cutoff;
    } cases[] = {
        {44100, 48000, eSRC_Default, 55, 1000, 21050.0 / 22050},
        {48000, 44100, eSRC_Default, 55, 919, 21050.0 / 22050},
        {96000, 48000, eSRC_Default, 101, 500, 22000.0 / 24000},
        {48000, 48000, eSRC_Default, 50, 1000, 22000.0 / 24000},
        {48000, 22050, eSRC_LongFilter, 219, 459, 10025.0 / 11025},
        {44100, 48000, eSRC_ShortFilter, 18, 1000, 21050.0 / 22050},
        {96000, 192000, eSRC_Default, 33, 1000, 32000.0 / 48000},
        {64000, 88200, eSRC_Default, 32, 1000, 22000.0 / 32000},
        {192000, 44100, eSRC_Default, 220, 230, 21050.0 / 22050},
    };
    for (const auto& c : cases)
    {
        auto src = Make(c.in, c.out, c.flags);
        ASSERT_EQ(src->GetLastErr(), 0) << c.in << "->" << c.out;
        EXPECT_TRUE(src->IsReady());
        EXPECT_EQ(src->GetHalfLength(), c.h) << c.in << "->" << c.out;
        EXPECT_EQ(src->GetTaps(), 2 * c.h + 1);
        EXPECT_EQ(src->GetMargin(), c.h + 16);
        EXPECT_EQ(src->GetTableLength(), 1000 * (c.h + 1));
        EXPECT_EQ(src->GetTableStep(), c.tableStep) << c.in << "->" << c.out;
        EXPECT_DOUBLE_EQ(src->GetCutoff(), c.cutoff);
        // When the rate falls, the sinc is stretched over more input frames and its taps add up to
        // more, so the gain shrinks by the same ratio. For 96000 to 48000 that is 0.9167 * 0.5,
        // about 0.458.
        const double ratio = static_cast<double>(c.out) / c.in;
        EXPECT_DOUBLE_EQ(src->GetGain(), ratio < 1 ? c.cutoff * ratio : c.cutoff);
        // A new converter starts with a full filter length of frames plus 16 already in the ring,
        // 127 for h = 55, so outputs can be taken from the first push on.
        EXPECT_EQ(src->GetFill(), 2 * c.h + 1 + 16);
        EXPECT_EQ(src->GetFlags(), c.flags);
        // The window peaks at its last entry, index h, which belongs to the centre tap, while the
        // sinc table starts at its centre, index 0. Both are exactly 1 there.
        EXPECT_EQ(src->GetTapWindow()[c.h], 1.0);
        EXPECT_EQ(src->GetSincTable()[0], 1.0);
    }
    // The window rises from its edge; the table is the sinc at 1000 entries per sample.
    auto src = Make(44100, 48000);
    EXPECT_NEAR(src->GetTapWindow()[0], 2.2958e-8, 1e-11);
    for (int i = 1; i <= 55; ++i)
        EXPECT_GT(src->GetTapWindow()[i], src->GetTapWindow()[i - 1]);
    // Entry 2500 lies 2.5 samples from the centre, so the expected value is sin(x) / x with x =
    // cutoff * pi * 2.5.
    const double x = src->GetCutoff() * M_PI * 2.5;
    EXPECT_NEAR(src->GetSincTable()[2500], std::sin(x) / x, 1e-12);

    // Even an empty input has the flush of 2 * (55 + 16) = 142 frames: 142 * 48000 / 44100 =
    // 154.6, rounded up to 155. Equal rates add no flush and return the input length, and a zero
    // rate returns 0.
    EXPECT_EQ(SampleRateConvertLength(0, 44100, 48000, eSRC_Default), 155);
    EXPECT_EQ(SampleRateConvertLength(1000, 48000, 48000, eSRC_Default), 1000);
    EXPECT_EQ(SampleRateConvertLength(1000, 0, 48000, eSRC_Default), 0);
    ZCOnTheFlySRC light(44100, 48000, eSRC_Default);
    EXPECT_EQ(light.GetLastErr(), 0);
    EXPECT_FALSE(light.IsReady());
    EXPECT_EQ(light.GetHalfLength(), 55);
    EXPECT_EQ(light.RateConvertLength(0), 155);
    // The reverse takes the flush off again: 155 * 44100 / 48000 = 142.4, rounded up to 143, less
    // 142 leaves 1. Because of the rounding, the round trip from 0 frames gives 1 and not 0.
    EXPECT_EQ(light.RateUnConvertLength(155), 143 - 142);
    float out[4];
    EXPECT_EQ(light.Convert(out, out, 1, nullptr), 0); // a length query object does not convert
    // Initialising it with the settings it already has builds its tables and ring.
    EXPECT_EQ(light.Init(44100, 48000, eSRC_Default, 1), 0);
    EXPECT_TRUE(light.IsReady());
    EXPECT_EQ(light.GetFill(), light.GetTaps() + 16);
}

TEST(SampleRateConverter, WholeBufferConversionNeedsOneChannel)
{
    // Convert writes one value per output frame; a stereo converter would write past the buffer.
    auto src = Make(44100, 48000, eSRC_Default, 2);
    ASSERT_TRUE(src->IsReady());
    const std::vector<float> in = Sine(1000, 0.5, 44100, 100);
    // There is room for two values per output frame, so a stereo write would land inside this
    // buffer and show up as a changed 3.0 instead of corrupting memory.
    std::vector<float> out(src->RateConvertLength(100) * 2, 3.0f);
    // The -1 must survive: a refused conversion leaves the delay untouched as well as the output.
    int delay = -1;
    EXPECT_EQ(src->Convert(in.data(), out.data(), 100, &delay), 0);
    EXPECT_EQ(delay, -1);
    for (float v : out)
        ASSERT_EQ(v, 3.0f);
}

TEST(SampleRateConverter, SineKeepsFrequencyAndAmplitude44k1To48k)
{
    const int inRate = 44100, outRate = 48000, n = 44100;
    const std::vector<float> in = Sine(1000, 0.5, inRate, n);
    auto src = Make(inRate, outRate);
    // Eight spare values filled with NaN catch writes past the announced length, since a finite
    // input cannot produce NaN by accident.
    std::vector<float> out(src->RateConvertLength(n) + 8, std::numeric_limits<float>::quiet_NaN());
    int delay = -1;
    const int produced = src->Convert(in.data(), out.data(), n, &delay);
    // (44100 + 142) * 48000 / 44100 = 48154.6, so 48155 outputs: the input and the zero frames
    // that flush the filter.
    EXPECT_EQ(produced, static_cast<int>(std::ceil((n + 142) * 48000.0 / 44100)));
    EXPECT_EQ(produced, src->RateConvertLength(n));
    EXPECT_EQ(delay, 79); // round(73 * 48000 / 44100)
    for (int k = produced; k < static_cast<int>(out.size()); ++k)
        EXPECT_TRUE(std::isnan(out[k]));

    // Amplitude and frequency over two windows of whole cycles, well past the delay.
    double a1, p1, a2, p2;
    // 24000 outputs at 48 kHz hold 500 cycles of 1 kHz, and the 14400 of the second window hold
    // 300, so both correlations run over whole cycles.
    Measure(out, 4800, 24000, 1000, outRate, &a1, &p1);
    Measure(out, 28800, 14400, 1000, outRate, &a2, &p2);
    // The per-tap window is fixed while the sinc follows the fraction, so the gain varies by a
    // few tenths of a percent with the fraction: within 0.05 dB.
    EXPECT_NEAR(a1, 0.5, 0.5 * 0.005);
    EXPECT_NEAR(a2, 0.5, 0.5 * 0.005);
    // Equal phases at the same frequency: any frequency error would turn the phase by
    // 2*pi*df*0.5 s between the windows.
    EXPECT_NEAR(std::remainder(p2 - p1, 2 * M_PI), 0.0, 2 * M_PI * 0.002 * 0.5);
    // The phase is the input's, delayed by the converter's latency of h + 18 input frames.
    EXPECT_NEAR(std::remainder(p1 + 2 * M_PI * 1000 * 73.0 / inRate, 2 * M_PI), 0.0, 1e-3);

    // Sample by sample against the ideal delayed sine.
    double worst = 0;
    // Output 200 sits at input position 200 * 0.91875 - 73 = 110.75, more than h = 55 frames after
    // the start, so the silence before the signal is out of the filter's reach. Output 40000 sits
    // near 36677, well clear of the end at 44100.
    for (int k = 200; k < 40000; ++k)
    {
        // t is a position in input frames: the output index scaled to the input rate, less the
        // latency of h + 18 = 73.
        const double t = k * (static_cast<double>(inRate) / outRate) - 73.0;
        worst = std::max(worst, std::fabs(out[k] - 0.5 * std::sin(2 * M_PI * 1000 * t / inRate)));
    }
    EXPECT_LT(worst, 0.5 * 0.005);
}

TEST(SampleRateConverter, DownsamplingRemovesWhatTheLowerRateCannotHold)
{
    const int inRate = 96000, outRate = 48000, n = 96000;
    // Two tones of 0.4 add up to at most 0.8, so the mixture stays within full scale.
    std::vector<float> in = Sine(1000, 0.4, inRate, n);
    const std::vector<float> alias = Sine(30000, 0.4, inRate, n); // above 24 kHz
    for (int i = 0; i < n; ++i)
        in[i] += alias[i];
    auto src = Make(inRate, outRate);
    std::vector<float> out(src->RateConvertLength(n));
    int delay = 0;
    ASSERT_EQ(src->Convert(in.data(), out.data(), n, &delay), src->RateConvertLength(n));
    // The latency is 119 input frames, or 59.5 output frames, and std::round takes halves away
    // from zero, which gives 60.
    EXPECT_EQ(delay, static_cast<int>(std::round((101 + 18) * 0.5)));
    double amp, ph;
    // 38400 outputs are 0.8 s: 800 cycles of 1 kHz and 14400 of 18 kHz. With whole cycles of both
    // tones, neither leaks into the measurement of the other.
    Measure(out, 4800, 38400, 1000, outRate, &amp, &ph);
    EXPECT_NEAR(amp, 0.4, 0.4 * 0.005);
    // 30 kHz would fold to 18 kHz.
    Measure(out, 4800, 38400, 48000 - 30000, outRate, &amp, &ph);
    // A thousandth of the input tone is 60 dB of rejection.
    EXPECT_LT(amp, 0.4 * 1e-3);
}

TEST(SampleRateConverter, EqualRatesStillFilterAndDelay)
{
    const int n = 1000;
    auto src = Make(48000, 48000);
    // Equal rates give one output per input with no flush, so the last frames of the input, as
    // many as the delay, do not come out of a single call.
    EXPECT_EQ(src->RateConvertLength(n), n);
    std::vector<float> in(n, 0.0f);
    // A single 1 among zeros makes the output the filter's impulse response, so its peak shows the
    // delay and its height the centre tap times the gain.
    in[10] = 1.0f;
    std::vector<float> out(n + 8, 42.0f);
    int delay = 0;
    EXPECT_EQ(src->Convert(in.data(), out.data(), n, &delay), n);
    EXPECT_EQ(delay, 50 + 18);
    int peak = 0;
    for (int k = 0; k < n; ++k)
        if (std::fabs(out[k]) > std::fabs(out[peak]))
            peak = k;
    EXPECT_EQ(peak, 10 + delay);
    // At phase 0 the centre tap is 1, and at a ratio of 1 the gain is the cutoff itself, so the
    // peak is 22000 / 24000 = 0.9167.
    EXPECT_NEAR(out[peak], src->GetCutoff(), 1e-6);
    // The filter reaches 50 frames to either side of its centre, so the impulse cannot touch
    // outputs before 10 + 68 - 50 = 28. They are sums of exact zeros, hence the exact comparison.
    for (int k = 0; k < 10 + delay - 50; ++k)
        EXPECT_EQ(out[k], 0.0f);
    EXPECT_EQ(out[n], 42.0f);
}

TEST(SampleRateConverter, ChannelsConvertIndependentlyAndAlike)
{
    // Each channel of a multi-channel stream equals the same signal converted alone.
    const int inRate = 44100, outRate = 32000, frames = 3000;
    // Channels differ in frequency, level and starting phase, from 300 Hz at 0.1 up to 2400 Hz at
    // 0.8, so swapped or mixed channels cannot pass as equal.
    std::vector<std::vector<float>> signals;
    for (int c = 0; c < ZCOnTheFlySRC::kMaxChannels; ++c)
        signals.push_back(Sine(300.0 * (c + 1), 0.1 * (c + 1), inRate, frames, 0.3 * c));

    // The references come from Convert, which also flushes the filter. They are therefore longer
    // than what streaming the bare frames yields, and indexing mono by the streamed output stays
    // in range.
    std::vector<std::vector<float>> mono(signals.size());
    for (size_t c = 0; c < signals.size(); ++c)
    {
        auto src = Make(inRate, outRate);
        mono[c].resize(src->RateConvertLength(frames));
        ASSERT_GT(src->Convert(signals[c].data(), mono[c].data(), frames, nullptr), 0);
    }
    for (int channels = 1; channels <= ZCOnTheFlySRC::kMaxChannels; ++channels)
    {
        auto src = Make(inRate, outRate, eSRC_Default, channels);
        ASSERT_EQ(src->GetLastErr(), 0) << channels;
        std::vector<std::vector<float>> got(channels);
        // Shared by the channels of a frame: one OutSample call fills a value for each channel and
        // reports a single count of input frames to wait for.
        int pending = 0;
        float frame[ZCOnTheFlySRC::kMaxChannels];
        float result[ZCOnTheFlySRC::kMaxChannels];
        for (int i = 0; i < frames; ++i)
        {
            for (int c = 0; c < channels; ++c)
                frame[c] = signals[c][i];
            src->ReadSample(frame);
            while (pending == 0)
            {
                src->OutSample(pending, result);
                for (int c = 0; c < channels; ++c)
                    got[c].push_back(result[c]);
            }
            --pending;
        }
        for (int c = 0; c < channels; ++c)
        {
            // Guards against a comparison loop that passes because it had nothing to compare. 3000
            // frames at 32000 / 44100 give roughly 2177 outputs.
            ASSERT_GT(got[c].size(), 1000u);
            for (size_t k = 0; k < got[c].size(); ++k)
                ASSERT_NEAR(got[c][k], mono[c][k], 1e-6)
                    << channels << " channels, channel " << c << " output " << k;
        }
    }
}

TEST(SampleRateConverter, InitWithSameSettingsOnlyRewinds)
{
    auto src = Make(44100, 48000);
    // Kept to tell a rewind from a rebuild: after Init with unchanged settings the table must
    // still be at this address.
    const double* table = src->GetSincTable();
    const std::vector<float> in = Sine(500, 0.5, 44100, 300);
    std::vector<float> first(src->RateConvertLength(300)), second(first.size());
    src->Convert(in.data(), first.data(), 300, nullptr);
    // The first conversion must really have moved the converter, or the rewind checks below would
    // hold without any rewinding.
    EXPECT_NE(src->GetReadPos(), 0);
    EXPECT_EQ(src->Init(44100, 48000, eSRC_Default, 1), 0);
    EXPECT_EQ(src->GetSincTable(), table);
    EXPECT_EQ(src->GetReadPos(), 0);
    EXPECT_EQ(src->GetFill(), src->GetTaps() + 16);
    EXPECT_EQ(src->GetPhase(), 0.0);
    for (int i = 0; i < ZCOnTheFlySRC::kRingValues; ++i)
        ASSERT_EQ(src->GetHistory()[i], 0.0f);
    src->Convert(in.data(), second.data(), 300, nullptr);
    // Equal to the last bit: a rewound converter starts from the same zeros, phase and tables as a
    // new one.
    EXPECT_EQ(first, second);

    // Other settings rebuild the tables.
    EXPECT_EQ(src->Init(48000, 44100, eSRC_Default, 2), 0);
    EXPECT_EQ(src->GetChannels(), 2);
    EXPECT_EQ(src->GetTableStep(), 919);
    src->Dispose();
    // Dispose brings back the state of a default-constructed converter, error -7 included, and
    // Convert then produces nothing. The object is not spent, as a later Init makes it ready
    // again.
    EXPECT_EQ(src->GetLastErr(), -7);
    EXPECT_EQ(src->GetFlags(), -1);
    EXPECT_FALSE(src->IsReady());
    EXPECT_EQ(src->Convert(in.data(), second.data(), 300, nullptr), 0);
    EXPECT_EQ(src->Init(44100, 48000, eSRC_Default, 1), 0);
    EXPECT_TRUE(src->IsReady());
}

TEST(SampleRateConverter, PreallocatedStorageGivesTheSameConversion)
{
    const int n = 2000;
    const std::vector<float> in = Sine(3000, 0.3, 44100, n);
    // Used only to ask for sizes: a table of 1000 * 56 = 56000 values and a window of 56, from the
    // edge to the centre.
    ZCOnTheFlySRC sizes(44100, 48000, eSRC_Default);
    std::vector<double> table(sizes.GetTableLength(), -1.0);
    std::vector<double> window(sizes.GetHalfLength() + 1, -1.0);
    // The buffers start with values that would spoil the result. Leftover 7s in the ring would be
    // heard in the first outputs, so own and pre can only match if the call clears the caller's
    // history first.
    std::vector<float> history(ZCOnTheFlySRC::kRingValues, 7.0f);
    const int length = SampleRateConvertLength(n, 44100, 48000, eSRC_Default);
    std::vector<float> own(length), pre(length);
    int d1 = 0, d2 = 0;
    EXPECT_EQ(
        RateConvertFIR(in.data(), own.data(), n, 44100, 48000, eSRC_Default, &d1, nullptr, nullptr, nullptr),
        0);
    EXPECT_EQ(RateConvertFIR(in.data(), pre.data(), n, 44100, 48000, eSRC_Default, &d2, table.data(),
                             window.data(), history.data()),
              0);
    EXPECT_EQ(own, pre);
    EXPECT_EQ(d1, 79);
    EXPECT_EQ(d2, 79);
    // The -1 fill is gone from both buffers, which shows that the caller's storage was used and
    // not a private allocation.
    EXPECT_EQ(table[0], 1.0);
    EXPECT_EQ(window.back(), 1.0);

    // A table without window or ring is refused and nothing is written.
    std::vector<float> untouched(length, 5.0f);
    // The three buffers go together: either none is given, and the converter allocates its own, or
    // all three are. A mixture returns -4003 before any output is written.
    EXPECT_EQ(RateConvertFIR(in.data(), untouched.data(), n, 44100, 48000, eSRC_Default, nullptr,
                             table.data(), nullptr, history.data()),
              -4003);
    EXPECT_EQ(untouched, std::vector<float>(length, 5.0f));
}

// A ready converter's settings and tables, to compare before and after a refused Init.
struct Snapshot
{
    // The tables and the ring are remembered by address, not copied. A comparison therefore
    // detects storage that was replaced or released, but not values changed in place, and a
    // snapshot only means something next to the converter it was taken from.
    explicit Snapshot(const ZCOnTheFlySRC& s)
        : in(s.GetInRate()), out(s.GetOutRate()), channels(s.GetChannels()), h(s.GetHalfLength()),
          flags(s.GetFlags()), fill(s.GetFill()), table(s.GetSincTable()), window(s.GetTapWindow()),
          history(s.GetHistory()), func(s.GetOutSampleFunc())
    {
    }
    bool operator==(const Snapshot& o) const
    {
        return in == o.in && out == o.out && channels == o.channels && h == o.h && flags == o.flags &&
               fill == o.fill && table == o.table && window == o.window && history == o.history &&
               func == o.func;
    }
    int in, out, channels, h, flags, fill;
    const double* table;
    const double* window;
    const float* history;
    ZCOnTheFlySRC::OutSampleFunc func;
};

TEST(SampleRateConverter, RefusesSettingsItCannotHonour)
{
    ZCOnTheFlySRC sizes(44100, 48000, eSRC_Default);
    // Larger than the biggest accepted filter needs, 221000 table values and 221 window values for
    // h = 220, so the buffers are no reason for a refusal.
    std::vector<double> table(250000), window(300);
    std::vector<float> history(ZCOnTheFlySRC::kRingValues);
    // Two kinds of refusal: -1017 for a channel count or rate out of range, and -4005 for valid
    // rates whose filter would be too long for the ring.
    struct Bad
    {
        const char* what;
        int in, out;
        E_SRC_Flags flags;
        int channels;
        ZTErr err;
    } bad[] = {
        {"no channel", 44100, 48000, eSRC_Default, 0, -1017},
        {"nine channels", 44100, 48000, eSRC_Default, 9, -1017},
        {"negative channels", 44100, 48000, eSRC_Default, -2, -1017},
        {"zero rate", 0, 48000, eSRC_Default, 1, -1017},
        {"negative rate", 44100, -48000, eSRC_Default, 1, -1017},
        {"long filter at a large ratio", 192000, 44100, eSRC_LongFilter, 1, -4005},
        {"default filter at a larger ratio", 192000, 22050, eSRC_Default, 1, -4005},
    };
    for (const Bad& b : bad)
    {
        // Both ways of initialising must check the settings before they touch the converter, so
        // each bad setting goes through both.
        for (int preallocated = 0; preallocated < 2; ++preallocated)
        {
            auto src = Make(44100, 48000, eSRC_Default, 2);
            ASSERT_TRUE(src->IsReady());
            float frame[2] = {0.25f, -0.25f};
            // The pushed frame moves the fill off its starting value, so an Init that rewinds
            // before refusing would show in the snapshot.
            src->ReadSample(frame);
            const Snapshot before(*src);
            const ZTErr err = preallocated
                                  ? src->InitPreallocated(b.in, b.out, b.flags, b.channels, table.data(),
                                                          window.data(), history.data())
                                  : src->Init(b.in, b.out, b.flags, b.channels);
            EXPECT_EQ(err, b.err) << b.what;
            EXPECT_EQ(src->GetLastErr(), b.err) << b.what;
            // A refusal keeps the old tables and settings but still blocks use: readiness depends
            // on the last error too, so Convert returns 0 until an Init succeeds.
            EXPECT_FALSE(src->IsReady()) << b.what;
            EXPECT_TRUE(Snapshot(*src) == before) << b.what;
            std::vector<float> out(1000);
            const float one = 1.0f;
            EXPECT_EQ(src->Convert(&one, out.data(), 1, nullptr), 0) << b.what;
            // Good settings afterwards make it ready again.
            EXPECT_EQ(src->Init(44100, 48000, eSRC_Default, 2), 0) << b.what;
            // The settings asked for here are the ones still held from before the refusal. Init
            // must clear the error even where it has nothing to rebuild.
            EXPECT_TRUE(src->IsReady()) << b.what;
        }
    }
    // The largest filters that fit are accepted: 441 taps from 192 kHz to 44.1 kHz.
    auto big = Make(192000, 44100);
    EXPECT_EQ(big->GetLastErr(), 0);
    // 2 * 220 + 1 taps; with the 16 extra frames the ring holds 457 at the start.
    EXPECT_EQ(big->GetTaps(), 441);
    // And eight channels are the most.
    EXPECT_EQ(Make(44100, 48000, eSRC_Default, 8)->GetLastErr(), 0);
}

TEST(SampleRateConverter, NullPreallocatedBufferIsRefusedAndStateKept)
{
    std::vector<double> table(100000), window(100);
    std::vector<float> history(ZCOnTheFlySRC::kRingValues);
    // Each case leaves out exactly one buffer, so a check that overlooks one of the three pointers
    // fails its own case.
    const struct
    {
        bool table, window, history;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases)
    {
        auto src = Make(44100, 48000);
        const Snapshot before(*src);
        EXPECT_EQ(src->InitPreallocated(48000, 44100, eSRC_Default, 1, c.table ? table.data() : nullptr,
                                        c.window ? window.data() : nullptr,
                                        c.history ? history.data() : nullptr),
                  -4003);
        EXPECT_EQ(src->GetLastErr(), -4003);
        EXPECT_TRUE(Snapshot(*src) == before);
        EXPECT_FALSE(src->IsReady());
    }
    ZCOnTheFlySRC empty;
    EXPECT_EQ(empty.GetLastErr(), -7);
    EXPECT_EQ(empty.InitPreallocated(44100, 48000, eSRC_Default, 1, nullptr, nullptr, nullptr), -4003);
    float v = 1.0f, out[8];
    // Starts at -1 to show that OutSample sets it even on a converter that was never initialised.
    // Streaming calls on such an object are harmless and report 0 frames consumed.
    int consumed = -1;
    empty.ReadSample(v);
    empty.OutSample(consumed, out);
    EXPECT_EQ(consumed, 0);
}

TEST(SampleRateConverter, WholeBufferConversionMatchesTheFirstVersion)
{
    // Long enough for the contiguous history to be moved back to its start several times.
    const int n = 30000;
    const struct
    {
        int in, out;
        E_SRC_Flags flags;
    } rates[] = {
        {44100, 48000, eSRC_Default},  {48000, 44100, eSRC_Default},     {96000, 48000, eSRC_Default},
        {48000, 48000, eSRC_Default},  {44100, 48000, eSRC_ShortFilter}, {22050, 96000, eSRC_Default},
        {192000, 44100, eSRC_Default},
    };
    const struct
    {
        const char* what;
        // The sine is generated for 44100 whatever the input rate of the case, so at other rates
        // it is simply a tone of another pitch; both conversions get the same samples.
        std::vector<float> x;
    } signals[] = {{"full-scale sine", Sine(997, 1.0, 44100, n)}, {"full-scale noise", Noise(n, 17)}};
    for (const auto& r : rates)
    {
        for (const auto& sig : signals)
        {
            SCOPED_TRACE(testing::Message()
                         << r.in << " -> " << r.out << " flags " << r.flags << ", " << sig.what);
            auto src = Make(r.in, r.out, r.flags);
            ASSERT_TRUE(src->IsReady());
            // Without the precomputed taps the comparison would not cover the path that uses them.
            ASSERT_NE(src->GetPhaseTaps(), nullptr);
            // 9.0 lies far outside anything a full-scale signal can produce, so an output that was
            // never written stands out. got is four values longer to show writes past the end.
            std::vector<float> want(src->RateConvertLength(n), 9.0f), got(want.size() + 4, 9.0f);
            ASSERT_EQ(TQReferenceSRC::Convert(*src, sig.x.data(), want.data(), n),
                      static_cast<int>(want.size()));
            ASSERT_EQ(src->Convert(sig.x.data(), got.data(), n, nullptr), static_cast<int>(want.size()));
            // Only the largest difference is checked, so a mismatch gives one failure per case and
            // not one per output.
            double worst = 0.0;
            for (size_t k = 0; k < want.size(); ++k)
                worst = std::max(worst, std::fabs(double(got[k]) - double(want[k])));
            EXPECT_LE(worst, 1e-6);
            for (size_t k = want.size(); k < got.size(); ++k)
                EXPECT_EQ(got[k], 9.0f);
        }
    }
}

TEST(SampleRateConverter, WholeBufferConversionContinuesAsTheStreamingCallsDo)
{
    // Convert goes on from whatever state the converter is in, and leaves the ring, read position,
    // fill and phase as the streaming calls would. Streaming calls first put it off its usual
    // fill: ahead (extra pushes, still converted from the contiguous copy) or behind (outputs
    // without pushes, where the filter reaches past the newest frame: converted from the ring).
    const std::vector<float> a = Noise(5000, 3), b = Sine(440, 0.9, 44100, 7000);
    // With 111 taps the ring starts at 127 frames, so 380 more pushes bring it to 507. Forty
    // outputs without a push advance 40 * 0.91875 = 36.75 frames, more than the 16 frames held
    // beyond the filter length.
    const struct
    {
        const char* what;
        int extraPushes, extraOutputs;
    } starts[] = {{"rewound", 0, 0},
                  {"frames ahead", 300, 0},
                  {"nearly full ring", 380, 0},
                  {"filter past the newest frame", 0, 40}};
    for (const auto& st : starts)
    {
        SCOPED_TRACE(st.what);
        auto viaConvert = Make(44100, 48000);
        auto viaStreaming = Make(44100, 48000);
        // Both converters get the same detour through the streaming calls, so any later difference
        // comes from the conversion itself.
        for (ZCOnTheFlySRC* s : {viaConvert.get(), viaStreaming.get()})
        {
            for (int i = 0; i < st.extraPushes; ++i)
                s->ReadSample(a[i]);
            float v;
            int consumed;
            // The consumed count is not acted on, so the read position moves on while no new
            // frames arrive.
            for (int i = 0; i < st.extraOutputs; ++i)
                s->OutSample(consumed, &v);
        }
        // The second signal follows without an Init in between, so it starts from the ring, phase
        // and fill the first one left behind. A wrong state after the first call would spoil the
        // second.
        for (const std::vector<float>* x : {&a, &b})
        {
            std::vector<float> got(viaConvert->RateConvertLength(static_cast<int>(x->size())));
            const std::vector<float> want = ConvertByStreaming(*viaStreaming, *x);
            ASSERT_EQ(viaConvert->Convert(x->data(), got.data(), static_cast<int>(x->size()), nullptr),
                      static_cast<int>(want.size()));
            for (size_t k = 0; k < want.size(); ++k)
                ASSERT_NEAR(got[k], want[k], 1e-6) << "output " << k;
            ExpectSameState(*viaConvert, *viaStreaming);
        }
    }
}

TEST(SampleRateConverter, PhaseTapsOnlyForOneChannelAndKeptByRewinding)
{
    auto src = Make(44100, 48000);
    // A row holds two values for each distance from 1 to 55, one for either side, and then the
    // centre tap at index 110. The centre is exactly 1, so the gain is not part of the row.
    const double* taps = src->GetPhaseTaps();
    ASSERT_NE(taps, nullptr);
    // Row 0: distance 1 left, the first pair's second value, is window x table at one sample.
    EXPECT_EQ(taps[1], src->GetTapWindow()[54] * src->GetSincTable()[1000]);
    EXPECT_EQ(taps[2 * 55], 1.0); // the centre tap at phase 0
    EXPECT_EQ(src->Init(44100, 48000, eSRC_Default, 1), 0);
    EXPECT_EQ(src->GetPhaseTaps(), taps);
    EXPECT_EQ(src->Init(44100, 48000, eSRC_Default, 2), 0);
    // With two channels there are no precomputed taps, so code that reads them has to allow for a
    // null pointer.
    EXPECT_EQ(src->GetPhaseTaps(), nullptr);
    src->Dispose();
    EXPECT_EQ(src->GetPhaseTaps(), nullptr);
}

} // namespace
