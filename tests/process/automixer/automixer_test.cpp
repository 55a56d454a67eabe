// The automixer process in its native (SSE) build in this process and its i386 (AVX) build on the
// DSP-server stand-in, against a scalar statement of the per-sample steps: outputs and states
// equal bit for bit; blocks equal single-sample calls; the on word, bypass, mute and silence.
#include "tests/process/support/TQAutomixerBlocks.h"
#include "tests/process/support/TQAutomixerReference.h"
#include "tests/process/support/TQProcessRun.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{

struct Build
{
    const char* name;
    // An empty string from this function means that the build is not available; SetUp then skips
    // the test.
    const char* (*path)();
    bool onDspServer;
    // Float addition depends on its order, so the reference has to add up the channels in the same
    // grouping as the build under test, or the last bits would differ.
    TQGroupSumOrder order;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Build's namespace;
// failures then show the name and not the bytes of the struct.
void PrintTo(const Build& build, std::ostream* os)
{
    *os << build.name;
}

const Build kBuilds[] = {
    {"nativeTamselMixer", &TQProcessPaths::NativeMixer, false, TQGroupSumOrder::kBlocksOfFour},
    {"TamselMixer", &TQProcessPaths::Mixer32, true, TQGroupSumOrder::kBlocksOfEight}};

// Not zero, so a process that ignored the first-buffer word would read the wrong records: channel
// c is record 2 + c.
constexpr int kFirstBuffer = 2;

// A generator of its own gives the same numbers on every platform and run, so a failing seed can
// be repeated.
class Random
{
public:
    explicit Random(uint32_t seed) : fState(seed) {}
    float Uniform(float low, float high) // in [low, high)
    {
        // The unsigned state wraps modulo 2^32 by definition. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so the fraction is exact and below 1.
        fState = fState * 1664525u + 1013904223u;
        return low + (high - low) * float(fState >> 8) / float(1u << 24);
    }
    bool Chance(float p) { return Uniform(0, 1) < p; }

private:
    uint32_t fState;
};

// Values are drawn in a fixed order, and some only when a chance fails, so moving or adding a draw
// changes all later values of a seed.
TQAutomixerBlocks RandomBlocks(int n, Random& r)
{
    TQAutomixerBlocks b(n);
    for (int c = 0; c < n; ++c)
    {
        b.SetSumGain(c, r.Chance(0.8f) ? 1.0f : r.Uniform(0, 1));
        for (int g = 0; g < 3; ++g)
            b.SetWeight(g, c, r.Chance(0.5f) ? r.Uniform(0.1f, 2.0f) : 0.0f);
        // Targets are exactly 0 or 1 while the glides below start anywhere between, so most
        // channels have a gain that is still moving during the run.
        b.SetBypassTarget(c, r.Chance(0.2f) ? 1.0f : 0.0f);
        b.SetMuteTarget(c, r.Chance(0.2f) ? 0.0f : 1.0f);
        b.SetFilterMemory(c, r.Uniform(-1, 1));
        b.SetEnvelope(c, r.Uniform(0, 1));
        b.SetAppliedGain(c, r.Uniform(0, 1));
        b.SetBypassGlide(c, r.Uniform(0, 1));
        b.SetMuteGlide(c, r.Uniform(0, 1));
        b.SetInputPeak(c, r.Uniform(0, 0.5f));
        b.SetOutputPeak(c, r.Uniform(0, 0.5f));
    }
    // For d = 0.5 the filter gets 0.25, -0.25 and 0.5: the first two values are always opposite,
    // and d stays within 0.9 of zero.
    const float d = r.Uniform(-0.9f, 0.9f);
    b.SetFilter((1 - d) * 0.5f, -(1 - d) * 0.5f, d);
    b.SetLeak(r.Uniform(0.001f, 0.01f));
    b.SetAttack(r.Uniform(0.01f, 0.5f));
    b.SetRelease(r.Uniform(0.5f, 0.999f));
    b.SetGlide(r.Uniform(0.5f, 0.99f));
    b.SetFirstBuffer(kFirstBuffer);
    b.SetOn(1);
    for (int g = 0; g < 3; ++g)
        b.SetGroupLevel(g, r.Uniform(0, 0.2f));
    return b;
}

std::vector<std::vector<float>> RandomSignals(int channels, int samples, Random& r)
{
    std::vector<std::vector<float>> s(static_cast<size_t>(channels),
                                      std::vector<float>(static_cast<size_t>(samples)));
    for (auto& channel : s)
        for (float& x : channel)
            x = r.Uniform(-1, 1);
    return s;
}

// The one place that forms these names: the block, its sound buffer record and its dump must agree
// on them.
std::string ChannelBlock(int c)
{
    return "ch" + std::to_string(c);
}

// Lays out the buffers and blocks; each call of 'calls' processes its length, the records moved on
// past the samples already processed. Dumps every channel, the states and the result slot.
TQRackScript Job(const TQAutomixerBlocks& blocks, const std::vector<std::vector<float>>& signals,
                 const std::vector<int>& calls)
{
    const int n = blocks.Channels();
    TQRackScript s;
    // Two records before the channels and one after them: 35 for 32 channels.
    s.SoundBufs("arr", kFirstBuffer + n + 1);
    for (int c = 0; c < n; ++c)
        s.Block(ChannelBlock(c), 4 * signals[size_t(c)].size())
            .Floats(ChannelBlock(c), 0, signals[size_t(c)]);
    s.Block("coef", 4 * blocks.Coefficients().size()).Words("coef", 0, blocks.Coefficients());
    s.Block("st", 4 * blocks.States().size()).Words("st", 0, blocks.States());
    const std::string entry = n == 32 ? "ProcessFunc32" : "ProcessFunc64";
    // Samples processed so far. The offset is in bytes, so with calls {512, 512} the second call
    // starts 4 x 512 = 2048 bytes into each channel.
    size_t done = 0;
    for (int length : calls)
    {
        for (int c = 0; c < n; ++c)
            s.SoundBuf("arr", kFirstBuffer + c, ChannelBlock(c), 4 * done);
        s.Call(entry, "arr", -1, length, "-", -1, "coef", "st", "-", "-");
        done += size_t(length);
    }
    // The order of the dumps is the layout that Run takes apart: result, control word, channels,
    // states.
    s.DumpResult().DumpControlWord();
    for (int c = 0; c < n; ++c)
        s.Dump(ChannelBlock(c), 0, 4 * signals[size_t(c)].size());
    s.Dump("st", 0, 4 * blocks.States().size());
    return s;
}

struct Outcome
{
    // The answer of the last call only: 70 calls of one sample leave 1 here.
    int32_t result = 0;
    uint32_t controlWord = 0;
    std::vector<std::vector<float>> signals;
    std::vector<uint32_t> states;
};

class Automixer : public ::testing::TestWithParam<Build>
{
protected:
    void SetUp() override
    {
        const Build& b = GetParam();
        if (b.path()[0] == '\0' || (b.onDspServer && !TQProcessPaths::HaveDspServer()))
            GTEST_SKIP() << "no " << b.name << " build or no DSP-server stand-in";
    }

    // Runs the job on the build under test and splits its dump. After a failure it has reported
    // the error and returns an outcome with empty vectors, which ExpectSameBits can take. There
    // must be at least one signal, and all of equal length.
    Outcome Run(const TQAutomixerBlocks& blocks, const std::vector<std::vector<float>>& signals,
                const std::vector<int>& calls, uint32_t controlWord = 0x1f80)
    {
        TQRackScript script;
        // The control word has to be set before the job's calls run.
        script.ControlWord(controlWord).Append(Job(blocks, signals, calls));
        std::vector<unsigned char> out;
        std::string error;
        bool ok;
        if (GetParam().onDspServer)
            ok = TQRunOnDspServer(GetParam().path(), script, out, error);
        else
        {
            TQNativeRun run(GetParam().path());
            ok = run.Run(script, out, error);
        }
        EXPECT_TRUE(ok) << error;
        Outcome o;
        const size_t n = signals.size(), samples = signals[0].size();
        // 4 bytes each for the result and the control word, then the floats. With 64 channels of
        // 40 samples and 451 state words that is 8 + 4 x (2560 + 451) = 12052 bytes.
        if (!ok || out.size() != 8 + 4 * (n * samples + blocks.States().size()))
        {
            ADD_FAILURE() << "dump of " << out.size() << " bytes";
            return o;
        }
        memcpy(&o.result, out.data(), 4);
        memcpy(&o.controlWord, out.data() + 4, 4);
        size_t at = 8;
        for (size_t c = 0; c < n; ++c, at += 4 * samples)
            o.signals.push_back(TQFloatsAt(out, at, samples));
        o.states.resize(blocks.States().size());
        memcpy(o.states.data(), out.data() + at, 4 * o.states.size());
        return o;
    }

    // Bit-for-bit comparison of signals and states, naming the first few differences.
    static void ExpectSameBits(const Outcome& got, const std::vector<std::vector<float>>& signals,
                               const std::vector<uint32_t>& states)
    {
        // One counter for signals and states. It goes up at each difference but only the first ten
        // are printed, so the final check still gives the full number.
        int reported = 0;
        // Bounded by both sizes, because a failed run leaves the outcome empty. Bits are compared
        // and not values, so 0 and -0 count as different.
        for (size_t c = 0; c < signals.size() && c < got.signals.size(); ++c)
            for (size_t k = 0; k < signals[c].size(); ++k)
                if (TQFloatBits(got.signals[c][k]) != TQFloatBits(signals[c][k]) && reported++ < 10)
                    ADD_FAILURE() << "channel " << c << " sample " << k << ": " << got.signals[c][k] << " vs "
                                  << signals[c][k];
        for (size_t i = 0; i < states.size() && i < got.states.size(); ++i)
            if (got.states[i] != states[i] && reported++ < 10)
                ADD_FAILURE() << "state word " << i << ": " << TQBitsFloat(got.states[i]) << " vs "
                              << TQBitsFloat(states[i]);
        EXPECT_EQ(reported, 0);
    }
};

TEST_P(Automixer, RandomSignalsAndCoefficientsMatchTheReferenceBitForBit)
{
    for (int n : {32, 64})
    {
        for (uint32_t seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << n << " channels, seed " << seed);
            // The channel count is part of the seed, so the two sizes do not share one sequence.
            Random r(seed * 7919u + uint32_t(n));
            const TQAutomixerBlocks blocks = RandomBlocks(n, r);
            std::vector<std::vector<float>> signals = RandomSignals(n, 100, r);
            const Outcome got = Run(blocks, signals, {100}); // three chunks of 32 and one of 4
            EXPECT_EQ(got.result, 100);
            std::vector<uint32_t> states = blocks.States();
            // The reference works in place on the signals and the copied states, so the build has
            // to run before it, on the untouched input.
            TQAutomixerReference(GetParam().order, blocks, states, signals, 100);
            ExpectSameBits(got, signals, states);
        }
    }
}

TEST_P(Automixer, BlockOfSeventySamplesEqualsSeventyOneSampleCalls)
{
    Random r(77);
    const TQAutomixerBlocks blocks = RandomBlocks(32, r);
    const std::vector<std::vector<float>> signals = RandomSignals(32, 70, r);
    const Outcome whole = Run(blocks, signals, {70});
    const Outcome single = Run(blocks, signals, std::vector<int>(70, 1));
    EXPECT_EQ(single.result, 1);
    // The build is compared with itself, so no reference is needed: state carried across calls
    // must equal state carried within one.
    ExpectSameBits(single, whole.signals, whole.states);
}

TEST_P(Automixer, OnWordZeroOrNoSamplesLeaveBuffersAndStatesAlone)
{
    Random r(5);
    TQAutomixerBlocks blocks = RandomBlocks(64, r);
    const std::vector<std::vector<float>> signals = RandomSignals(64, 40, r);
    // The on word is still 1 here, so this covers the zero length alone.
    const Outcome empty = Run(blocks, signals, {0});
    EXPECT_EQ(empty.result, 0);
    ExpectSameBits(empty, signals, blocks.States());
    blocks.SetOn(0);
    // The second word is the first with the SSE flush-to-zero (0x8000) and denormals-are-zero
    // (0x40) bits already set, so a guard that simply cleared them on leaving would be caught.
    for (uint32_t controlWord : {0x1f80u, 0x9fc0u})
    {
        const Outcome off = Run(blocks, signals, {40}, controlWord);
        EXPECT_EQ(off.result, 40);
        // The low six bits are the sticky exception flags, which arithmetic may raise, so they are
        // left out.
        EXPECT_EQ(off.controlWord & ~0x3fu, controlWord); // the denormal guard gives the bits back
        ExpectSameBits(off, signals, blocks.States());
    }
}

TEST_P(Automixer, BypassAndMuteGlidesAtOneGiveAGainOfExactlyOne)
{
    Random r(11);
    TQAutomixerBlocks blocks = RandomBlocks(32, r);
    for (int c = 0; c < 32; ++c)
    {
        // Each glide starts on its target and has nowhere to move, so the gain must be exact from
        // the first sample. Channels 16 to 31 are muted, and their gain is exactly 0.
        blocks.SetBypassGlide(c, 1.0f);
        blocks.SetBypassTarget(c, 1.0f);
        blocks.SetMuteGlide(c, c < 16 ? 1.0f : 0.0f);
        blocks.SetMuteTarget(c, c < 16 ? 1.0f : 0.0f);
    }
    const std::vector<std::vector<float>> signals = RandomSignals(32, 50, r);
    const Outcome got = Run(blocks, signals, {50});
    for (int c = 0; c < 32; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(blocks.AppliedGain(got.states, c), c < 16 ? 1.0f : 0.0f);
        // Compared by value, so a muted sample may come out as -0.
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(got.signals[size_t(c)][size_t(k)], c < 16 ? signals[size_t(c)][size_t(k)] : 0.0f);
        // The input peak is taken before the gain, the output peak after it.
        float peak = blocks.InputPeak(blocks.States(), c);
        for (float x : signals[size_t(c)])
            peak = fabsf(x) > peak ? fabsf(x) : peak;
        EXPECT_EQ(blocks.InputPeak(got.states, c), peak);
        // The stored input and output peaks differ but both lie below 0.5; once a sample exceeds
        // that, both end on the same maximum. A muted channel puts out zeros, so its stored output
        // peak stays.
        EXPECT_EQ(blocks.OutputPeak(got.states, c), c < 16 ? peak : blocks.OutputPeak(blocks.States(), c));
    }
}

TEST_P(Automixer, SilenceLetsEveryGroupLevelSettleAtTheLeak)
{
    // A release below one half ends exactly on the leak; a slower one comes to rest within a few
    // units in the last place above it, where (level - leak) * release no longer rounds down.
    for (float release : {0.45f, 0.9f})
    {
        SCOPED_TRACE(release);
        Random r(13);
        TQAutomixerBlocks blocks = RandomBlocks(64, r);
        blocks.SetLeak(0.002f);
        blocks.SetRelease(release);
        // Starts of 0.5, 0.6 and 0.7, all far above the leak, so each level has to fall.
        for (int g = 0; g < 3; ++g)
            blocks.SetGroupLevel(g, 0.5f + 0.1f * float(g));
        const std::vector<std::vector<float>> silence(64, std::vector<float>(1024, 0.0f));
        const Outcome got = Run(blocks, silence, {512, 512});
        for (int g = 0; g < 3; ++g)
        {
            if (release < 0.5f)
                EXPECT_EQ(blocks.GroupLevel(got.states, g), 0.002f) << g;
            else
                EXPECT_NEAR(blocks.GroupLevel(got.states, g), 0.002f, 0.002f * 1e-6f) << g;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, Automixer, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info)
                         { return std::string(info.param.name); });

TEST(AutomixerBlocks, OffsetsOfTheSixtyFourChannelBlocks)
{
    // Byte offsets of the 64-channel (TMX8) blocks.
    TQAutomixerBlocks b(64);
    // 393 words: four arrays of 64 floats up to byte 1024, the bypass and mute targets up to 1536,
    // and nine single words after them.
    EXPECT_EQ(4 * b.Coefficients().size(), 1572u);
    EXPECT_EQ(4 * b.States().size(), 1804u);
    b.SetWeight(0, 0, 1.0f);
    b.SetBypassTarget(0, 1.0f);
    b.SetMuteTarget(0, 1.0f);
    b.SetFilter(1.0f, 1.0f, 1.0f);
    b.SetFirstBuffer(7);
    b.SetOn(1);
    const uint32_t one = TQFloatBits(1.0f);
    EXPECT_EQ(b.Coefficients()[256 / 4], one);
    EXPECT_EQ(b.Coefficients()[1024 / 4], one);
    EXPECT_EQ(b.Coefficients()[1280 / 4], one);
    EXPECT_EQ(b.Coefficients()[1536 / 4], one);
    EXPECT_EQ(b.Coefficients()[1544 / 4], one);
    // The first buffer and the on word are stored as integers, unlike the floats above, which are
    // compared by their bits.
    EXPECT_EQ(b.Coefficients()[1564 / 4], 7u);
    EXPECT_EQ(b.Coefficients()[1568 / 4], 1u);
    b.SetGroupLevel(0, 1.0f);
    b.SetOutputPeak(0, 1.0f);
    // The three group levels close the block: 1792 + 3 x 4 = 1804 bytes. The output peaks are the
    // 64 floats just before them.
    EXPECT_EQ(b.States()[1792 / 4], one);
    EXPECT_EQ(b.States()[1536 / 4], one);
}

} // namespace
