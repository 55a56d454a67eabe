// The stock plug-ins of the shell bundle, read from its Stock installation and run through the
// table filler and the built chainer module at the rack's rates, mono and stereo: known answers
// against the filter designs' own responses, the dynamics' static curves and exact sample offsets.
#include "ShellProcessHarness.h"

#include "peers/shell/process/ShellProcessPaths.h"
#include "peers/shell/stock/ShellStockDSP.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "framework/dsp/filters/ZUEqSectionDesigns.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

// Runs the stock plug-ins one at a time in slot 0 of a small rack and compares the samples that
// come out with answers worked out in the tests. StockRack owns the harness, the chain and a
// running sample clock, so successive runs carry one signal on through the same plug-in state. It
// has to be started before it is run, and later edits of its chain count only once they are
// applied. For the EQ, the response computed from the design sections is set against the measured
// level of a sine. The last test does without StockRack and scans a damaged copy of the
// installation.
constexpr int kBlock = 64;
constexpr int kBuffers = 8; // inputs 0 and 1, outputs 2 and 3, side chains 4 and 5, internal 6 and 7
constexpr double kPi = 3.14159265358979323846;
constexpr int kRates[] = {44100, 48000, 96000};

double DB(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// One stock plug-in in slot 0 of a rack of one or two channels at a rate.
class StockRack
{
public:
    // The values are positional, in the order of the plug-in's controls, and an empty list means
    // its defaults. The instance is 1 because 0 marks an empty slot.
    StockRack(const char* id, std::vector<float> values, int rate, int channels)
    {
        m_Catalogue = ShellProcessHarness::StockCatalogue();
        m_Chain.layout = channels == 1 ? ShellChainDescription::kMono : ShellChainDescription::kStereo;
        m_Chain.sampleRate = rate;
        m_Chain.slots[0] = ShellProcessHarness::Slot(*m_Catalogue, id, 1, std::move(values));
        m_Channels = channels;
    }
    const ShellSlotDescription& Slot() const { return m_Chain.slots[0]; }
    int Start() { return m_Harness.Start(m_Chain); }
    ShellChainProcessor& Processor() { return m_Harness.Processor(); }
    // A change made here reaches the running rack only when the chain is passed to the processor's
    // Apply.
    ShellChainDescription& Chain() { return m_Chain; }

    // Runs `frames` samples of in(channel, n) through the rack; the outputs per channel.
    std::vector<std::vector<float>> Run(long frames, const std::function<float(int, long)>& in)
    {
        // The buffers start zeroed and only the rack's own inputs are written, so the side chains
        // stay silent, as does input 1 in mono.
        std::vector<std::vector<float>> out(static_cast<size_t>(m_Channels));
        ShellBlockBuffers b(kBuffers, kBlock);
        // Whole blocks are run, so the clock can pass the frames asked for: 11025 frames take 173
        // blocks and move it by 11072. The input is called for those extra samples too, one
        // channel's block after the other's.
        for (long start = 0; start < frames; start += kBlock)
        {
            for (int c = 0; c < m_Channels; ++c)
                for (int i = 0; i < kBlock; ++i)
                    b.Channel(c)[i] = in(c, m_Time + i);
            m_Harness.Process(b.table.data(), kBuffers, kBlock);
            for (int c = 0; c < m_Channels; ++c)
                out[size_t(c)].insert(out[size_t(c)].end(), b.Channel(2 + c), b.Channel(2 + c) + kBlock);
            m_Time += kBlock;
        }
        // Drops what the last block produced beyond the request. The plug-in has still processed
        // those samples, so callers take the next position from Time() and do not add up frames.
        for (auto& o : out)
            o.resize(size_t(frames));
        return out;
    }
    long Time() const { return m_Time; }

private:
    std::shared_ptr<const ShellPlugInCatalogue> m_Catalogue;
    ShellProcessHarness m_Harness;
    ShellChainDescription m_Chain;
    int m_Channels = 2;
    long m_Time = 0;
};

// The EQ's controls by name.
std::vector<float> EQValues(const std::vector<std::pair<std::string, float>>& set)
{
    // Starts from the defaults, so a test names only the controls it changes and the order of the
    // controls can change without touching the cases.
    auto catalogue = ShellProcessHarness::StockCatalogue();
    auto eq = catalogue->Find("ZSEQ");
    std::vector<float> values = eq ? eq->DefaultValues() : std::vector<float>();
    for (const auto& [name, value] : set)
    {
        size_t i = 0;
        while (eq && i < eq->controls.size() && eq->controls[i].name != name)
            ++i;
        // A misspelt name fails the test here but leaves the values as they are. An ASSERT cannot
        // be used, as the function returns a value.
        EXPECT_TRUE(eq && i < eq->controls.size()) << name;
        if (eq && i < eq->controls.size())
            values[i] = value;
    }
    return values;
}

// |H| in dB of a cascade of the designs' sections at f.
double ResponseDB(const std::vector<BIQUAD>& sections, double f, int rate)
{
    // Evaluates each section on the unit circle, with z1 as one sample of delay at f and z2 as
    // two. Squared magnitudes are summed as 10 log10, since the gains of a cascade multiply. With
    // no sections the answer is 0 dB, which the switched-off band relies on.
    const double w = 2.0 * kPi * f / rate;
    const ZefrComplex z1 = {std::cos(-w), std::sin(-w)}, z2 = {std::cos(-2.0 * w), std::sin(-2.0 * w)};
    double dB = 0.0;
    for (const BIQUAD& s : sections)
        dB += 10.0 * std::log10(BiquadSqMag(z1, z2, s));
    return dB;
}

// The gain in dB of a sine at f through the rack, measured over one second after a quarter second.
double MeasuredDB(StockRack& rack, double f, int rate, int channel)
{
    // The phase differs by one radian per channel, so the channels do not carry the same samples.
    // The sine depends on the absolute sample number, which lets the second run continue the first
    // without a jump.
    auto sine = [&](int c, long n) { return float(0.25 * std::sin(2.0 * kPi * f * double(n) / rate + c)); };
    rack.Run(rate / 4, sine);
    // Has to be read after the settling run, because that run may have gone on to the end of its
    // block.
    const long from = rack.Time();
    const std::vector<std::vector<float>> out = rack.Run(rate, sine);
    double in2 = 0.0, out2 = 0.0;
    // One second holds a whole number of cycles when f is a whole number of hertz, so the energy
    // ratio has no error from a cut cycle.
    for (long n = 0; n < rate; ++n)
    {
        const double x = sine(channel, from + n), y = out[size_t(channel)][size_t(n)];
        in2 += x * x, out2 += y * y;
    }
    return 10.0 * std::log10(out2 / in2);
}

BIQUAD Section(const std::function<void(BIQUAD*)>& design)
{
    // Lets a design that writes through a pointer be used as a value. The section is zeroed first,
    // so a field the design leaves alone is defined.
    BIQUAD s = {};
    design(&s);
    return s;
}

} // namespace

TEST(ShellStockPlugIns, TheStockInstallationListsItsPlugInsLoadable)
{
    auto catalogue = ShellProcessHarness::StockCatalogue();
    // Each descriptor gives the library's own bank and state sizes: a smaller one would let the
    // process function write past its memory.
    using namespace ShellStockDSP;
    // Compared by position, so the order of the rows is checked too. The sizes come from the
    // library's own constants and are not repeated here as numbers.
    const struct
    {
        const char* id;
        const char* name;
        const char* type;
        int latency, controls, coefficientWords, stateWords;
    } expected[] = {{"ZSCP", "Compressor", "DYNA", 0, kCompressorControls, kCompressorCoefficientWords,
                     kCompressorStateWords},
                    {"ZSDL", "Delay", "DLAY", 0, kDelayControls, kDelayCoefficientWords, kDelayStateWords},
                    {"ZSEQ", "EQ", "EQUA", 0, kEQControls, kEQCoefficientWords, kEQStateWords},
                    {"ZSGN", "Gain", "UTIL", 0, kGainControls, kGainCoefficientWords, 0},
                    {"ZSGT", "Gate", "DYNA", 0, kGateControls, kGateCoefficientWords, kGateStateWords},
                    {"ZSLM", "Limiter", "DYNA", kLimiterLookAhead, kLimiterControls, kLimiterCoefficientWords,
                     kLimiterStateWords}};
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(catalogue->PlugIns().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const auto& p = catalogue->PlugIns()[i];
        EXPECT_EQ(p->id, expected[i].id);
        EXPECT_EQ(p->name, expected[i].name);
        EXPECT_EQ(p->vendor, "Zefra");
        EXPECT_EQ(p->genericType, expected[i].type);
        EXPECT_EQ(p->latency, expected[i].latency);
        EXPECT_EQ(int(p->controls.size()), expected[i].controls) << p->id;
        EXPECT_EQ(p->coefficientWords, expected[i].coefficientWords) << p->id;
        EXPECT_EQ(p->stateWords, expected[i].stateWords) << p->id;
        EXPECT_TRUE(p->IsLoadable()) << p->id << ": " << p->notLoadable;
        EXPECT_NE(p->design, nullptr) << p->id;
    }
    // The names a user reads in the editor.
    auto eq = catalogue->Find("ZSEQ");
    ASSERT_TRUE(eq);
    std::vector<std::string> bell2;
    // Finding the prefix at position 0 means the name starts with it. A control without a unit
    // leaves a trailing space, as in "Bell 2 Q ".
    for (const ShellPlugInControl& c : eq->controls)
        if (c.name.rfind("Bell 2 ", 0) == 0)
            bell2.push_back(c.name + " " + c.unit);
    EXPECT_EQ(bell2,
              (std::vector<std::string>{"Bell 2 Freq Hz", "Bell 2 Gain dB", "Bell 2 Q ", "Bell 2 On "}));
}

TEST(ShellStockPlugIns, EQBandsFollowTheirDesignsAtEveryRate)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, float>> set;
        // The sections the settings make, at a rate.
        std::function<std::vector<BIQUAD>(int)> designs;
        std::vector<double> frequencies;
    };
    // The designs list only the bands a case sets, so each case also checks that the bands it
    // leaves alone are flat by default. The numbers in a design repeat the settings beside it.
    const std::vector<Case> cases = {
        {"bell 2 at 1 kHz, +6 dB",
         {{"Bell 2 Freq", 1000}, {"Bell 2 Gain", 6}, {"Bell 2 Q", 1}},
         [](int fs) { return std::vector<BIQUAD>{Section([&](BIQUAD* s) { VXBell(1000, 6, 1, s, fs); })}; },
         {1000, 300, 5000}},
        {"bell 4 narrow cut",
         {{"Bell 4 Freq", 6000}, {"Bell 4 Gain", -12}, {"Bell 4 Q", 4}},
         [](int fs) { return std::vector<BIQUAD>{Section([&](BIQUAD* s) { VXBell(6000, -12, 4, s, fs); })}; },
         {6000, 5000, 1000}},
        {"high-pass 150 Hz",
         {{"High-pass On", 1}, {"High-pass Freq", 150}},
         [](int fs)
         { return std::vector<BIQUAD>{Section([&](BIQUAD* s) { O2Butterworth(1, 150, s, fs); })}; },
         {150, 60, 1000}},
        {"low-pass 4 kHz",
         {{"Low-pass On", 1}, {"Low-pass Freq", 4000}},
         [](int fs)
         { return std::vector<BIQUAD>{Section([&](BIQUAD* s) { O2Butterworth(0, 4000, s, fs); })}; },
         {4000, 10000, 500}},
        {"shelves",
         {{"Low Shelf Freq", 200}, {"Low Shelf Gain", 9}, {"High Shelf Freq", 5000}, {"High Shelf Gain", -6}},
         [](int fs)
         {
             return std::vector<BIQUAD>{Section([&](BIQUAD* s) { Shelv(0, 0, 200, 9, s, fs); }),
                                        Section([&](BIQUAD* s) { Shelv(0, 1, 5000, -6, s, fs); })};
         },
         {60, 200, 1000, 5000, 12000}},
        {"every band on",
         {{"High-pass On", 1},
          {"High-pass Freq", 40},
          {"Low Shelf Gain", 3},
          {"Bell 1 Gain", -4},
          {"Bell 2 Gain", 5},
          {"Bell 3 Gain", -3},
          {"Bell 4 Gain", 2},
          {"High Shelf Gain", 4},
          {"Low-pass On", 1},
          {"Low-pass Freq", 16000}},
         [](int fs)
         {
             // Only the bells' and shelves' gains are set, so the other figures here are the
             // defaults those bands must have: 120 Hz and 8 kHz for the shelves, Q 1 for the
             // bells. Section order does not matter to the expected sum.
             return std::vector<BIQUAD>{Section([&](BIQUAD* s) { O2Butterworth(1, 40, s, fs); }),
                                        Section([&](BIQUAD* s) { Shelv(0, 0, 120, 3, s, fs); }),
                                        Section([&](BIQUAD* s) { VXBell(250, -4, 1, s, fs); }),
                                        Section([&](BIQUAD* s) { VXBell(1000, 5, 1, s, fs); }),
                                        Section([&](BIQUAD* s) { VXBell(3000, -3, 1, s, fs); }),
                                        Section([&](BIQUAD* s) { VXBell(8000, 2, 1, s, fs); }),
                                        Section([&](BIQUAD* s) { Shelv(0, 1, 8000, 4, s, fs); }),
                                        Section([&](BIQUAD* s) { O2Butterworth(0, 16000, s, fs); })};
         },
         {100, 250, 1000, 3000, 8000}},
        {"a band switched off is flat",
         {{"Bell 2 Gain", 12}, {"Bell 2 On", 0}},
         [](int) { return std::vector<BIQUAD>{}; },
         {1000}},
    };
    for (const Case& c : cases)
        for (int rate : kRates)
            for (int channels : {1, 2})
            {
                // Each case, rate and channel count gets a fresh rack, but its frequencies share
                // it. The filter state left by one sine dies away in the settling time of the next
                // measurement.
                StockRack rack("ZSEQ", EQValues(c.set), rate, channels);
                ASSERT_EQ(rack.Start(), 0) << c.what;
                for (double f : c.frequencies)
                {
                    const double expected = ResponseDB(c.designs(rate), f, rate);
                    for (int ch = 0; ch < channels; ++ch)
                        EXPECT_NEAR(MeasuredDB(rack, f, rate, ch), expected, 0.01)
                            << c.what << " at " << f << " Hz, " << rate << " Hz, channel " << ch << " of "
                            << channels;
                }
            }
    // The known answer itself: a +6 dB bell has +6 dB at its frequency.
    StockRack rack("ZSEQ", EQValues({{"Bell 2 Freq", 1000}, {"Bell 2 Gain", 6}}), 48000, 2);
    ASSERT_EQ(rack.Start(), 0);
    // This figure does not pass through the design functions as the expected responses above do,
    // so an error in them would show here.
    EXPECT_NEAR(MeasuredDB(rack, 1000, 48000, 0), 6.0, 0.005);
}

TEST(ShellStockPlugIns, CompressorHasItsStaticCurveAndLinksItsChannels)
{
    // Threshold, ratio, knee, attack, release, make-up; a steady level on the left, a quieter one on
    // the right: both get the gain the left one asks for.
    struct Case
    {
        // Without a knee the gain is (1/ratio - 1) times the excess, plus the make-up: -8 dB is 12
        // dB over -20, so 4:1 gives -9 and the make-up brings it to -6. A 6 dB knee around -20
        // begins at -23, which is why -24 is still untouched.
        float threshold, ratio, knee, makeup, levelDB;
        double expectedGainDB;
    } cases[] = {
        {-20, 4, 0, 0, -10, -7.5},      // 10 dB over at 4:1: 2.5 dB over
        {-20, 4, 0, 0, -2, -13.5},      // 18 dB over
        {-20, 4, 0, 3, -8, -9.0 + 3.0}, // make-up on top
        {-20, 4, 0, 0, -30, 0.0},       // below the threshold: untouched
        {-20, 4, 6, 0, -20, -0.5625},   // at the threshold inside a 6 dB knee: 0.75 * 3^2 / 12
        {-20, 4, 6, 0, -24, 0.0},       // below the knee
        {-30, 2, 0, 0, -6, -12.0},      // 2:1
    };
    for (const Case& c : cases)
        for (int rate : kRates)
        {
            // Attack and release are fixed at 2 and 100 ms. Half a second is 250 attack times, so
            // the last sample shows the settled curve.
            StockRack rack("ZSCP", {c.threshold, c.ratio, c.knee, 2.0f, 100.0f, c.makeup}, rate, 2);
            ASSERT_EQ(rack.Start(), 0);
            // The right channel is 40 dB lower, which puts it under the threshold in every case.
            // Any reduction it shows must come from the left.
            const float left = float(std::pow(10.0, c.levelDB / 20.0)), right = left * 0.01f;
            // A constant level gives the detector no ripple, so one sample is enough to read the
            // gain. The right side is negative, hence the sign change before its logarithm is
            // taken below.
            auto out = rack.Run(rate / 2, [&](int ch, long) { return ch == 0 ? left : -right; });
            const size_t last = out[0].size() - 1;
            EXPECT_NEAR(DB(out[0][last] / left), c.expectedGainDB, 1e-3)
                << c.levelDB << " dB at " << rate << " Hz, threshold " << c.threshold;
            EXPECT_NEAR(DB(-out[1][last] / right), c.expectedGainDB, 1e-3) << "the right channel, linked";
        }
}

TEST(ShellStockPlugIns, CompressorTimesFollowTheRate)
{
    // A step to 10 dB over the threshold with a 5 ms attack: after 5 ms the envelope has closed
    // 1 - 1/e of the way, at every rate.
    for (int rate : kRates)
    {
        // No knee and no make-up, so the gain at any moment follows directly from the envelope.
        StockRack rack("ZSCP", {-20.0f, 4.0f, 0.0f, 5.0f, 100.0f, 0.0f}, rate, 1);
        ASSERT_EQ(rack.Start(), 0);
        const float level = float(std::pow(10.0, -10.0 / 20.0));
        auto out = rack.Run(rate / 50, [&](int, long) { return level; });
        // At 48 kHz this is sample 239, the 240th. At 44.1 kHz 5 ms is 220.5 samples and rounds to
        // 221, so the envelope below is computed for the rounded count over the exact time.
        const long k = std::lround(0.005 * rate) - 1; // the envelope after k + 1 samples
        const double envelope = level * (1.0 - std::exp(-double(k + 1) / (0.005 * rate)));
        // The envelope stands at 0.632 of the level, about -13.98 dB, which is 6.02 dB over the
        // threshold. At 4:1 that makes a gain of about -4.51 dB, well short of the settled -7.5.
        // The zero branch covers an envelope still below the threshold.
        const double over = DB(envelope) + 20.0;
        const double expected = over > 0 ? -0.75 * over : 0.0;
        EXPECT_NEAR(DB(out[0][size_t(k)] / level), expected, 0.01) << rate;
    }
}

TEST(ShellStockPlugIns, GateLowersByItsRangeBelowTheThresholdAndHoldsAtEveryRate)
{
    for (int rate : kRates)
        for (int channels : {1, 2})
        {
            // Threshold -40 dB, range 30 dB, attack 0.5 ms, hold 10 ms, release 20 ms.
            StockRack rack("ZSGT", {-40.0f, 30.0f, 0.5f, 10.0f, 20.0f}, rate, channels);
            ASSERT_EQ(rack.Start(), 0);
            // The two levels lie 10 dB below and 10 dB above the threshold.
            const float quiet = float(std::pow(10.0, -50.0 / 20.0)),
                        loud = float(std::pow(10.0, -30.0 / 20.0));
            // Half a second outlasts the hold and many release times, so the last sample has the
            // full range applied: -50 dB in, -80 dB out.
            auto closed = rack.Run(rate / 2, [&](int, long) { return quiet; });
            const float range = float(std::pow(10.0, -30.0 / 20.0));
            for (const auto& ch : closed)
                EXPECT_FLOAT_EQ(ch.back(), quiet * range) << rate;
            // The comparison is exact, so an open gate's gain has to reach 1 and not merely come
            // near it.
            auto open = rack.Run(rate / 4, [&](int, long) { return loud; });
            for (const auto& ch : open)
                EXPECT_EQ(ch.back(), loud) << "open: exactly the input, " << rate;
            // Below the threshold again: open for the hold, then closing.
            const long hold = std::lround(0.010 * rate);
            // The loud run filled its last block with loud samples, so sample 0 here is the first
            // quiet one. The extra block is needed because the check after the hold reads the
            // sample at index hold.
            auto after = rack.Run(hold + kBlock, [&](int, long) { return quiet; });
            for (const auto& ch : after)
            {
                for (long n = 0; n < hold; ++n)
                    ASSERT_EQ(ch[size_t(n)], quiet) << "held, sample " << n << " at " << rate;
                // The hold counts from the first quiet sample: at 48 kHz samples 0 to 479 pass
                // unchanged and sample 480 must already be lower.
                EXPECT_LT(ch[size_t(hold)], quiet) << "closing after the hold at " << rate;
            }
        }
}

TEST(ShellStockPlugIns, LimiterNeverPassesItsCeilingAfterItsLookAhead)
{
    for (int rate : kRates)
        for (int channels : {1, 2})
            for (float ceilingDB : {-1.0f, -6.0f})
            {
                StockRack rack("ZSLM", {ceilingDB, 50.0f}, rate, channels);
                ASSERT_EQ(rack.Start(), 0);
                // The latency is the same number of samples at each rate, not the same time.
                EXPECT_EQ(rack.Processor().ActiveLatency(), 64) << "the look-ahead is the latency";
                const float ceiling = float(std::pow(10.0, ceilingDB / 20.0));
                // Bursts of loud, sharp material (up to +12 dBFS) between quiet passages; a quiet
                // passage comes out exactly, 64 samples late.
                uint32_t noise = 12345;
                // The input is recorded as it is made. The noise state moves on with every call,
                // so calling the signal again for a comparison would give different samples.
                std::vector<float> in[2];
                auto signal = [&](int ch, long n)
                {
                    // Unsigned arithmetic wraps by definition, so the sequence is the same on each
                    // run.
                    noise = noise * 1664525u + 1013904223u;
                    // The upper 24 bits scaled to the range from -1 up to, but not including, 1.
                    const double white = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
                    // Passages last 50 ms and the second of every three is a burst: at 48 kHz
                    // samples 2400 to 4799, then 9600 to 11999. The quiet sine peaks near -14 dB,
                    // under both ceilings, so it gives the limiter nothing to reduce.
                    const bool burst = (n / (rate / 20)) % 3 == 1;
                    const float x = float(burst ? 4.0 * white * std::sin(2.0 * kPi * 97.0 * n / rate)
                                                : 0.2 * std::sin(2.0 * kPi * 440.0 * n / rate + ch));
                    in[ch].push_back(x);
                    return x;
                };
                auto out = rack.Run(rate, signal);
                for (int ch = 0; ch < channels; ++ch)
                {
                    float peak = 0.0f;
                    for (float y : out[size_t(ch)])
                        peak = std::max(peak, std::fabs(y));
                    EXPECT_LE(peak, ceiling) << rate << " Hz, ceiling " << ceilingDB;
                    // The lower bound catches a limiter that keeps under the ceiling by turning
                    // everything down too far.
                    EXPECT_GT(peak, 0.9f * ceiling) << "the bursts reach the ceiling";
                    // The first quiet passage, past the look-ahead, is the input 64 samples late.
                    for (long n = 64; n < rate / 20; ++n)
                        ASSERT_EQ(out[size_t(ch)][size_t(n)], in[ch][size_t(n - 64)]) << n << " at " << rate;
                }
            }
}

TEST(ShellStockPlugIns, DelayIsAnExactSampleOffsetAtTheRacksRateAndFollowsARateChange)
{
    // The offset is the time multiplied by the rate and rounded to a whole sample: 2.5 ms at 44.1
    // kHz is 110.25, so 110. The 0 ms row must pass the input straight through.
    const struct
    {
        float ms;
        int rate;
        long samples;
    } cases[] = {{10, 44100, 441},    {10, 48000, 480},    {10, 96000, 960},    {0, 48000, 0},
                 {500, 44100, 22050}, {500, 48000, 24000}, {500, 96000, 48000}, {2.5, 44100, 110}};
    // Neighbouring samples differ and none is zero, so an offset wrong by one sample shows, as
    // does sound arriving in the silence before it. The right channel is negated to reveal swapped
    // channels.
    auto ramp = [](int ch, long n) { return float((n % 1000) + 1) * (ch == 0 ? 1e-3f : -1e-3f); };
    for (const auto& c : cases)
        for (int channels : {1, 2})
        {
            StockRack rack("ZSDL", {c.ms}, c.rate, channels);
            ASSERT_EQ(rack.Start(), 0);
            // Three blocks beyond the offset leave 192 delayed samples to compare even at the
            // longest delay.
            auto out = rack.Run(c.samples + 3 * kBlock, ramp);
            for (int ch = 0; ch < channels; ++ch)
                for (long n = 0; n < c.samples + 3 * kBlock; ++n)
                    ASSERT_EQ(out[size_t(ch)][size_t(n)], n < c.samples ? 0.0f : ramp(ch, n - c.samples))
                        << c.ms << " ms at " << c.rate << " Hz, sample " << n;
        }
    // The same instance at a new rate: its coefficients are designed again, its line kept.
    StockRack rack("ZSDL", {10}, 48000, 2);
    ASSERT_EQ(rack.Start(), 0);
    // Fills the line with 1024 samples, more than the 960 that 10 ms needs at the new rate.
    rack.Run(1024, ramp);
    rack.Chain().sampleRate = 96000;
    ASSERT_EQ(rack.Processor().Apply(rack.Chain()), 0);
    // The clock runs on across the rate change, so the first output sample must be input 64,
    // written while the delay was still 480 samples. A cleared line would give silence there.
    const long from = rack.Time();
    auto out = rack.Run(4096, ramp);
    for (long n = 0; n < 4096; ++n)
        ASSERT_EQ(out[0][size_t(n)], ramp(0, from + n - 960)) << n;
}

TEST(ShellStockPlugIns, GainAndInvertAreExact)
{
    // The factor is the signed linear gain, negative when inverted.
    const struct
    {
        float dB;
        float invert;
        float factor;
    } cases[] = {{0, 0, 1.0f},
                 {0, 1, -1.0f},
                 {-6, 0, float(std::pow(10.0, -6.0 / 20.0))},
                 {12, 1, -float(std::pow(10.0, 12.0 / 20.0))},
                 {-60, 0, float(std::pow(10.0, -60.0 / 20.0))}};
    auto sine = [](int ch, long n) { return float(0.5 * std::sin(0.01 * n + ch)); };
    for (const auto& c : cases)
        for (int rate : kRates)
            for (int channels : {1, 2})
            {
                StockRack rack("ZSGN", {c.dB, c.invert}, rate, channels);
                ASSERT_EQ(rack.Start(), 0);
                auto out = rack.Run(4 * kBlock, sine);
                // Equality is exact because the expected value is one float product. The plug-in
                // has to arrive at the same float factor and apply it in a single multiplication.
                for (int ch = 0; ch < channels; ++ch)
                    for (long n = 0; n < 4 * kBlock; ++n)
                        ASSERT_EQ(out[size_t(ch)][size_t(n)], sine(ch, n) * c.factor) << c.dB << " dB, " << n;
            }
    // A control change designs the bank again: invert on the running instance.
    StockRack rack("ZSGN", {0, 0}, 48000, 2);
    ASSERT_EQ(rack.Start(), 0);
    // Control 1 is the invert, second in the rack's list of values. It is set before a block has
    // run, so the first block must already have it.
    ASSERT_EQ(rack.Processor().SetControlValue(rack.Slot().instance, 1, 1.0f), 0);
    auto out = rack.Run(kBlock, sine);
    EXPECT_EQ(out[1][5], -sine(1, 5));
}

TEST(ShellStockPlugIns, ADamagedOrMissingStockDescriptorOrLibraryIsListedWithItsReasonAndNeverRuns)
{
    // A copy of the stock installation, broken in turn.
    tq_test::TQTempFolder folder("shell_stock");
    const std::string stock = ShellProcessPaths::StockPlugIns();
    const std::string copy = folder / "Stock";
    // Cuts the last part off the path to copy the folder above the plug-ins, which also holds the
    // library they share. The path must not end in a slash, or only that slash would be cut.
    std::filesystem::copy(stock.substr(0, stock.rfind('/')), copy, std::filesystem::copy_options::recursive);
    const std::string plugIns = copy + "/Plug-Ins";
    const std::string library = copy + "/ShellStockDSP.so";
    // An unfinished document stands for a damaged descriptor and a removed file for a missing one.
    // Both stay that way through all the cases, so the first case has no damage of its own to do.
    ASSERT_TRUE(tq_test::WriteFile(plugIns + "/EQ.bundle/Contents/Resources/ShellPlugIn.xml",
                                   "<ShellPlugIn><ID>ZSEQ"));
    std::filesystem::remove(plugIns + "/Gate.bundle/Contents/Resources/ShellPlugIn.xml");

    // The damage adds up from case to case, so their order matters: the library is first
    // overwritten and then removed. A bundle whose descriptor cannot be read is listed with an
    // empty id, which is why its line starts with a space. Nothing after the colon means the
    // plug-in is loadable.
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> listed; // "id name: a part of the reason"
    } cases[] = {
        {"a damaged and a missing descriptor",
         [] {},
         {"ZSCP Compressor: ", "ZSDL Delay: ", " EQ: descriptor is damaged",
          "ZSGN Gain: ", " Gate: descriptor is missing", "ZSLM Limiter: "}},
        {"a library that is no library",
         [&] { ASSERT_TRUE(tq_test::WriteFile(library, "not an ELF file")); },
         {"ZSCP Compressor: ShellStockDSP.so does not load", "ZSDL Delay: ShellStockDSP.so does not load",
          " EQ: descriptor is damaged", "ZSGN Gain: ShellStockDSP.so does not load",
          " Gate: descriptor is missing", "ZSLM Limiter: ShellStockDSP.so does not load"}},
        {"a missing library",
         [&] { std::filesystem::remove(library); },
         {"ZSCP Compressor: ShellStockDSP.so does not load", "ZSDL Delay: ShellStockDSP.so does not load",
          " EQ: descriptor is damaged", "ZSGN Gain: ShellStockDSP.so does not load",
          " Gate: descriptor is missing", "ZSLM Limiter: ShellStockDSP.so does not load"}},
    };
    for (const Case& c : cases)
    {
        // Runs before the scan so that the catalogue sees the damage. A failed ASSERT inside it
        // leaves only the lambda, and the case goes on.
        c.damage();
        auto catalogue = ShellPlugInCatalogue::Scan({plugIns});
        ASSERT_EQ(catalogue->PlugIns().size(), c.listed.size()) << c.what;
        for (size_t i = 0; i < c.listed.size(); ++i)
        {
            const auto& p = catalogue->PlugIns()[i];
            const std::string head = p->id + " " + p->name + ": ";
            const std::string& want = c.listed[i];
            EXPECT_EQ(head, want.substr(0, head.size())) << c.what;
            // For " EQ: descriptor is damaged" this is the text after the first colon and space.
            // For a loadable plug-in it is empty, and the search for it below then succeeds
            // whatever the text.
            const std::string reason = want.substr(want.find(": ") + 2);
            EXPECT_EQ(p->IsLoadable(), reason.empty()) << c.what << ": " << head << p->notLoadable;
            EXPECT_NE(p->notLoadable.find(reason), std::string::npos)
                << c.what << ": " << head << p->notLoadable;
        }
        // Whatever is not loadable stays out of the table; the rest runs.
        ShellProcessHarness harness;
        ShellChainDescription chain;
        // Every listed plug-in gets a slot, loadable or not, with a nonzero instance so that the
        // slot counts as filled.
        for (size_t i = 0; i < catalogue->PlugIns().size(); ++i)
        {
            chain.slots[i].plugIn = catalogue->PlugIns()[i];
            chain.slots[i].instance = i + 1;
        }
        // A chain with unloadable plug-ins is not refused: Start still has to succeed.
        ASSERT_EQ(harness.Start(chain), 0) << c.what;
        const std::string table = harness.Processor().DescribeActiveTable();
        for (size_t i = 0; i < catalogue->PlugIns().size(); ++i)
        {
            const auto& p = catalogue->PlugIns()[i];
            // Checks both directions, that a loadable plug-in is in the table and an unloadable
            // one is not. The space after the number keeps slot 1 from matching a longer number
            // that begins with 1.
            EXPECT_EQ(table.find("slot " + std::to_string(i) + " ") != std::string::npos, p->IsLoadable())
                << c.what << ": " << p->name << "\n"
                << table;
        }
    }
}
