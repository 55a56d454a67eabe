// The chainer's table routines on real buffers, one case table per routine with hand-computed
// vectors. Every table runs in the native module and in both i386 modules on the DSP-server
// stand-in, and must give exactly the expected bits in each.
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQRoutineCase.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{

using Floats = std::vector<float>;
using Words = std::vector<uint32_t>;

// Feeds tables of routine calls to one of three builds of the chainer and compares the bytes that
// come back with values worked out here. Build is the test parameter: it picks the module and the
// runner. A test describes buffers, coefficient words, state words and steps; RunCases packs the
// whole table into one script, RunScript executes it, and the returned words are matched by
// position with the expected ones. Longer runs take their expected values from small scalar models
// inside the tests. The overlap test at the end writes its own script and shares only RunScript.
struct Build
{
    const char* name;
    // A function rather than a string, so the path is asked for when a test runs. For the
    // DSP-server builds an empty path means there is no module to test.
    const char* (*path)();
    // Chooses the runner in RunScript. It also decides what may be skipped: only builds with this
    // flag set are, so a native run that does not succeed fails the test.
    bool onDspServer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Build. Failures then name the build instead of dumping its bytes.
void PrintTo(const Build& build, std::ostream* os)
{
    *os << build.name;
}

// The names become test name suffixes, so they must be unique and hold nothing but letters, digits
// and underscores.
const Build kBuilds[] = {{"nativeTrelliqChainer", &TQProcessPaths::NativeChainer, false},
                         {"TrelliqChainer", &TQProcessPaths::Chainer32, true},
                         {"TrelliqChainer2", &TQProcessPaths::Chainer2_32, true}};

// The data is given as it lies in memory, gaps included: six floats with stride 2 are three
// samples.
TQRoutineBuffer Buf(Floats data, int stride = 1)
{
    TQRoutineBuffer b;
    b.data = std::move(data);
    b.stride = stride;
    return b;
}

// Each expected pair is a buffer's index in the case and its contents after the step. States are
// raw 32-bit words, so floats among them go through TQFloat.
TQRoutineStep Step(int32_t n, std::vector<std::pair<int, Floats>> expected, Words states = {})
{
    TQRoutineStep s;
    s.numSamples = n;
    s.expectedBuffers = std::move(expected);
    s.expectedStates = std::move(states);
    return s;
}

// Each value is computed from its index rather than by repeated addition, so no rounding error
// builds up along the ramp.
Floats Ramp(int n, float first, float step)
{
    Floats v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = first + step * float(i);
    return v;
}

class Routines : public ::testing::TestWithParam<Build>
{
protected:
    // Runs the script in this test's build; the caller has skipped builds that are not there.
    void RunScript(const TQRackScript& script, std::vector<unsigned char>& out)
    {
        // The assertions below return from this function only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, otherwise they would go on to read output that a failed run
        // never filled.
        const Build& build = GetParam();
        std::string error;
        if (build.onDspServer)
        {
            ASSERT_TRUE(TQRunOnDspServer(build.path(), script, out, error)) << error;
        }
        else
        {
            TQNativeRun run(build.path());
            ASSERT_TRUE(run.Run(script, out, error)) << error;
        }
    }

    // Runs the whole table as a single script. TQAddRoutineCase appends to expected and labels
    // together, so index i means the same word in expected, labels and the output. The skip leaves
    // this function only; a test that calls it several times skips again at each call.
    void RunCases(const std::vector<TQRoutineCase>& cases)
    {
        const Build& build = GetParam();
        if (build.onDspServer && (!TQProcessPaths::HaveDspServer() || build.path()[0] == '\0'))
            GTEST_SKIP() << "no i386 build or DSP-server stand-in";
        TQRackScript script;
        std::vector<uint32_t> expected;
        std::vector<std::string> labels;
        // The index prefix ("c0_", "c1_") keeps the names of different cases apart within the
        // shared script.
        for (size_t i = 0; i < cases.size(); ++i)
            TQAddRoutineCase(script, "c" + std::to_string(i) + "_", cases[i], expected, labels);
        std::vector<unsigned char> out;
        ASSERT_NO_FATAL_FAILURE(RunScript(script, out));
        // The loop below reads four bytes for each expected word without a bounds check, so the
        // sizes have to agree first.
        ASSERT_EQ(out.size(), 4 * expected.size());
        int mismatches = 0;
        // Stops after 20 mismatches, so one wrong 1000-sample buffer does not flood the log.
        for (size_t i = 0; i < expected.size() && mismatches < 20; ++i)
        {
            uint32_t got;
            memcpy(&got, out.data() + 4 * i, 4);
            // Compares bits, not floats: 0 and -0 differ, and a NaN matches a NaN with the same
            // bits. The NaN peak case could not pass with a float comparison.
            if (got != expected[i])
            {
                ++mismatches;
                ADD_FAILURE() << labels[i] << ": got " << TQBitsFloat(got) << " (0x" << std::hex << got
                              << "), expected " << TQBitsFloat(expected[i]) << " (0x" << expected[i] << ")";
            }
        }
    }
};

TEST_P(Routines, Copy)
{
    // The words are a row count, then a source and a destination index for each row. In the
    // strided case the two sides advance separately: samples at 0, 2, 4 land at 0, 3, 6, and the
    // zeros between them must survive.
    RunCases({
        {"two rows, one sample beyond the block untouched",
         "MatrixCopy",
         {Buf({1, 2, 3, 9}), Buf({4, 5, 6, 9}), Buf({0, 0, 0, 0}), Buf({0, 0, 0, 0})},
         {TQInt(2), TQInt(0), TQInt(2), TQInt(1), TQInt(3)},
         {},
         {},
         {Step(3, {{2, {1, 2, 3, 0}}, {3, {4, 5, 6, 0}}})}},
        {"zero rows change nothing",
         "MatrixCopy",
         {Buf({1, 2}), Buf({7, 7})},
         {TQInt(0)},
         {},
         {},
         {Step(2, {{1, {7, 7}}})}},
        {"strides 2 and 3",
         "ZefraSoundBufCopy",
         {Buf({1, -1, 2, -1, 3, -1}, 2), Buf(Floats(9, 0.0f), 3)},
         {TQInt(1), TQInt(0), TQInt(1)},
         {},
         {},
         {Step(3, {{1, {1, 0, 0, 2, 0, 0, 3, 0, 0}}})}},
    });
}

TEST_P(Routines, Gain)
{
    // Rows are source, destination, gain. The order of rows matters in the first case: buffer 1
    // gets half of 1, 2, 3, 4 before the second row doubles buffer 0 in place; the other way round
    // it would get 1, 2, 3, 4. MatrixGainV works in whole groups of four, so 5 samples need
    // buffers of 8.
    RunCases({
        {"gain into another buffer, then in place",
         "MatrixGain",
         {Buf({1, 2, 3, 4}), Buf({0, 0, 0, 0})},
         {TQInt(2), TQInt(0), TQInt(1), TQFloat(0.5f), TQInt(0), TQInt(0), TQFloat(2.0f)},
         {},
         {},
         {Step(4, {{1, {0.5f, 1, 1.5f, 2}}, {0, {2, 4, 6, 8}}})}},
        {"n = 5 writes 8 samples",
         "MatrixGainV",
         {Buf(Ramp(8, 1, 1)), Buf(Floats(8, 9.0f))},
         {TQInt(1), TQInt(0), TQInt(1), TQFloat(2.0f)},
         {},
         {},
         {Step(5, {{1, {2, 4, 6, 8, 10, 12, 14, 16}}})}},
        {"strided source",
         "ZefraSoundBufGain",
         {Buf({1, 5, 2, 5, 3, 5}, 2), Buf({0, 0, 0})},
         {TQInt(1), TQInt(0), TQInt(1), TQFloat(-1.0f)},
         {},
         {},
         {Step(3, {{1, {-1, -2, -3}}})}},
    });
}

// Input 0 goes to the outputs with gains 1 and 2, input 1 with 0.5 and 0.25. The first sample
// gives 1 + 10 * 0.5 = 6 and 1 * 2 + 10 * 0.25 = 4.5. Had the 6 been stored before the second
// output was computed, that one would be 6 * 2 + 2.5 = 14.5.
TEST_P(Routines, PanReadsBothInputsBeforeWriting)
{
    // Outputs written over the inputs: each group's two outputs come from the inputs as they were.
    RunCases({
        {"in place",
         "MatrixPanV",
         {Buf({1, 2, 3, 4}), Buf({10, 20, 30, 40})},
         {TQInt(1), TQInt(0), TQInt(1), TQInt(0), TQInt(1), TQFloat(1.0f), TQFloat(0.5f), TQFloat(0.25f),
          TQFloat(2.0f)},
         {},
         {},
         {Step(4, {{0, {6, 12, 18, 24}}, {1, {4.5f, 9, 13.5f, 18}}})}},
    });
}

// Rows: {2 inputs, gain 0.5}, {no inputs}, {1 input, gain 3}, {three inputs that cancel in
// double precision only}.
Words SummerRows()
{
    // After the row count, each row is its number of inputs, its destination, its gain and then
    // the input indices. A row with k inputs takes 3 + k words, so a row can only be found by
    // walking the ones before it, and the empty row still has its destination and gain.
    return {TQInt(4), TQInt(2),      TQInt(2), TQFloat(0.5f), TQInt(0),      TQInt(1), TQInt(0),
            TQInt(3), TQFloat(1.0f), TQInt(1), TQInt(4),      TQFloat(3.0f), TQInt(0), TQInt(3),
            TQInt(5), TQFloat(1.0f), TQInt(6), TQInt(7),      TQInt(8)};
}

// Buffers 6 to 8 hold 1e8, a small value and -1e8. Floats near 1e8 are 8 apart, so a
// single-precision sum would lose the 1, 2, 3 that a double keeps. Buffers 3 and 5 start nonzero,
// which shows that a row overwrites its destination and that an empty row writes zeros.
std::vector<TQRoutineBuffer> SummerBuffers(int length)
{
    std::vector<TQRoutineBuffer> b = {Buf({1, 2, 3}),          Buf({3, 4, 5}), Buf({0, 0, 0}),
                                      Buf({7, 7, 7}),          Buf({0, 0, 0}), Buf({9, 9, 9}),
                                      Buf({1e8f, 1e8f, 1e8f}), Buf({1, 2, 3}), Buf({-1e8f, -1e8f, -1e8f})};
    // Repeats the last value as padding, so the vector build's fourth sample has a known result
    // too: (3 + 5) * 0.5 = 4.
    for (TQRoutineBuffer& x : b)
        x.data.resize(size_t(length), x.data.back());
    return b;
}

TEST_P(Routines, SummerEachRowWithItsOwnGain)
{
    // All three routines get the same words. ZefraSoundBuffSummer steps over the gain without
    // applying it: row 0 gives 1 + 3 = 4 where the others give 2, and row 2 gives 1 where they
    // give 3.
    RunCases({
        {"rows",
         "MatrixSummer",
         SummerBuffers(3),
         SummerRows(),
         {},
         {},
         {Step(3, {{2, {2, 3, 4}}, {3, {0, 0, 0}}, {4, {3, 6, 9}}, {5, {1, 2, 3}}})}},
        // The vector build used to apply the first row's gain to every row.
        {"rows, vector build",
         "MatrixSummerV",
         SummerBuffers(4),
         SummerRows(),
         {},
         {},
         {Step(3, {{2, {2, 3, 4, 4}}, {3, {0, 0, 0, 0}}, {4, {3, 6, 9, 9}}, {5, {1, 2, 3, 3}}})}},
        {"rows without their gain word",
         "ZefraSoundBuffSummer",
         SummerBuffers(3),
         SummerRows(),
         {},
         {},
         {Step(3, {{2, {4, 6, 8}}, {3, {0, 0, 0}}, {4, {1, 2, 3}}, {5, {1, 2, 3}}})}},
    });
}

TEST_P(Routines, SummingAndMixingBlocksLongerThanTheAccumulator)
{
    // 1000 samples run as 512 + 488; buffers are exactly 1000 (or 1000 strided) floats long.
    const Floats ramp = Ramp(1000, 0, 1);
    // The gaps hold -1, so reading the buffer as contiguous would give wrong sums.
    Floats strided(2000, -1.0f);
    for (int k = 0; k < 1000; ++k)
        strided[size_t(2 * k)] = float(k);
    // The ramp plus a buffer of ones, k + 1, for the summer that applies no gain.
    const Floats sum = Ramp(1000, 1, 1);
    // The same sum with the gain of 2, 2 * (k + 1).
    const Floats doubled = Ramp(1000, 2, 2);
    const Words rows = {TQInt(1), TQInt(2), TQInt(2), TQFloat(2.0f), TQInt(0), TQInt(1)};
    // Mixer rows differ from summer rows: a master gain follows the row count, and each input is a
    // pair of buffer index and gain.
    const Words mixRows = {TQInt(1), TQFloat(2.0f), TQInt(2), TQInt(2),
                           TQInt(0), TQFloat(1.0f), TQInt(1), TQFloat(1.0f)};
    RunCases({
        {"1000 samples",
         "MatrixSummer",
         {Buf(ramp), Buf(Floats(1000, 1.0f)), Buf(Floats(1000, 0.0f))},
         rows,
         {},
         {},
         {Step(1000, {{2, doubled}})}},
        {"1000 samples, vector build",
         "MatrixSummerV",
         {Buf(ramp), Buf(Floats(1000, 1.0f)), Buf(Floats(1000, 0.0f))},
         rows,
         {},
         {},
         {Step(1000, {{2, doubled}})}},
        {"1000 strided samples",
         "ZefraSoundBuffSummer",
         {Buf(strided, 2), Buf(Floats(1000, 1.0f)), Buf(Floats(1000, 0.0f))},
         rows,
         {},
         {},
         {Step(1000, {{2, sum}})}},
        {"1000 samples",
         "MatrixMixer",
         {Buf(ramp), Buf(Floats(1000, 1.0f)), Buf(Floats(1000, 0.0f))},
         mixRows,
         {},
         {},
         {Step(1000, {{2, doubled}})}},
        {"1000 samples, vector build",
         "MatrixMixerV",
         {Buf(ramp), Buf(Floats(1000, 1.0f)), Buf(Floats(1000, 0.0f))},
         mixRows,
         {},
         {},
         {Step(1000, {{2, doubled}})}},
    });
}

TEST_P(Routines, MixerSumsSinglePrecisionProductsInDouble)
{
    // (1 + 2^-22)^2 rounds to 1 + 2^-21 in single precision; minus 1 leaves exactly 2^-21.
    const float x = 1.0f + ldexpf(1.0f, -22);
    // Row 0 gives (2 * 0.5 + 4 * 0.25) * 2 = 4 for its first sample. The empty row takes just two
    // words, an input count of 0 and its destination. The last row computes x * x - 1.
    const Words rows = {TQInt(3), TQFloat(2.0f),  TQInt(2), TQInt(2),      TQInt(0), TQFloat(0.5f),
                        TQInt(1), TQFloat(0.25f), TQInt(0), TQInt(3),      TQInt(2), TQInt(6),
                        TQInt(4), TQFloat(x),     TQInt(5), TQFloat(-1.0f)};
    auto buffers = [&](int length)
    {
        std::vector<TQRoutineBuffer> b = {Buf({2, 4, 6}), Buf({4, 8, 12}), Buf({0, 0, 0}), Buf({5, 5, 5}),
                                          Buf({x, x, x}), Buf({1, 1, 1}),  Buf({0, 0, 0})};
        for (TQRoutineBuffer& v : b)
            v.data.resize(size_t(length), v.data.back());
        return b;
    };
    // The 2^-21 left over, times the master gain of 2. Products kept in double would leave 2^-21 +
    // 2^-44, which a float can hold, so the result would differ in its last bit and the comparison
    // would catch it.
    const float tiny = 2.0f * ldexpf(1.0f, -21);
    // ZefraSoundBufMixer must leave its destination at 0 with the very rows that give 4, 8, 12 in
    // the other two.
    RunCases({
        {"rows, master gain 2",
         "MatrixMixer",
         buffers(3),
         rows,
         {},
         {},
         {Step(3, {{2, {4, 8, 12}}, {3, {0, 0, 0}}, {6, {tiny, tiny, tiny}}})}},
        {"rows, master gain 2, vector build",
         "MatrixMixerV",
         buffers(4),
         rows,
         {},
         {},
         {Step(3, {{2, {4, 8, 12, 12}}, {3, {0, 0, 0, 0}}, {6, {tiny, tiny, tiny, tiny}}})}},
        {"left untouched", "ZefraSoundBufMixer", buffers(3), rows, {}, {}, {Step(3, {{2, {0, 0, 0}}})}},
    });
}

// Delay mixing: lines of 8 floats (mask 7) at offsets 0 and 8 of extern element 0's buffer.
Words DelayWords(float scale, float multiplier, float floorValue, float ceiling, Words rows)
{
    // The row count comes first, ahead of the six shared settings, so it is taken out of rows
    // here.
    Words w = {rows[0],         TQFloat(scale), TQInt(0), TQInt(7), TQFloat(multiplier), TQFloat(floorValue),
               TQFloat(ceiling)};
    // Starts at the second word because the count is already in front. Rows must therefore hold at
    // least that count.
    w.insert(w.end(), rows.begin() + 1, rows.end());
    return w;
}

TEST_P(Routines, MixerWithDelay)
{
    // A row is its number of taps and its destination; each tap is then source, line offset, delay
    // and gain.
    const Words oneTap = {TQInt(1), TQInt(1), TQInt(1), TQInt(0), TQInt(0), TQInt(0), TQFloat(1.0f)};
    const Words delayed = {TQInt(1), TQInt(1), TQInt(1), TQInt(0), TQInt(0), TQInt(2), TQFloat(1.0f)};
    // The states are the ramp value and the write position. The first call puts 1 to 4 in the line
    // and, two samples late, outputs 0, 0, 1, 2. The second continues from position 4, outputs 3,
    // 4, 5, 6 and wraps to (4 + 4) & 7 = 0.
    TQRoutineCase late{"delay 2 across two calls",
                       "MatrixMixerWithDelay",
                       {Buf({1, 2, 3, 4}), Buf({0, 0, 0, 0})},
                       DelayWords(1, 1, 0, 1, delayed),
                       {TQFloat(1.0f), TQInt(0)},
                       Floats(8, 0.0f),
                       {Step(4, {{1, {0, 0, 1, 2}}}, {TQFloat(1.0f), TQInt(4)}),
                        Step(4, {{1, {3, 4, 5, 6}}}, {TQFloat(1.0f), TQInt(0)})}};
    // New input for the second call, so that the output shows samples carried over from the first.
    late.steps[1].writes = {{0, {5, 6, 7, 8}}};
    // The two calls fill all eight slots, in input order because writing began at position 0.
    late.steps[1].expectedLines = {1, 2, 3, 4, 5, 6, 7, 8};
    // Copied only after the second step is complete, since the strided case reuses its expected
    // output, states and line contents.
    TQRoutineCase lateStrided = late;
    lateStrided.title = "delay 2 across two calls, strided input";
    lateStrided.routine = "ZefraSoundBufMixerWithDelay";
    lateStrided.buffers[0] = Buf({1, 0, 2, 0, 3, 0, 4, 0}, 2);
    // These floats go in as they lie in memory, so the gaps of stride 2 are written out.
    lateStrided.steps[1].writes = {{0, {5, 0, 6, 0, 7, 0, 8, 0}}};

    // Two rows; row 0 with two taps on two lines, the second tap one sample late.
    const Words twoRows = {TQInt(2), TQInt(2), TQInt(2), TQInt(0),      TQInt(0), TQInt(0), TQFloat(0.5f),
                           TQInt(1), TQInt(8), TQInt(1), TQFloat(2.0f), TQInt(0), TQInt(3)};
    Floats lines(16, 0.0f);
    // At position 0 with delay 1 the read index is (0 - 1) & 7 = 7, and the second line starts at
    // 8.
    lines[8 + 7] = 100; // read by the late tap's first sample
    // In the lifted case the ramp runs 0 to 0.5 (the floor), then 1, then 2 cut to 1. The gain is
    // the ramp less the floor, so 0, 0.5, 0.5, and an input of 4 gives 0, 2, 2; the position goes
    // from 6 to 9 & 7 = 1. In the two-row case the second sample reads back the 1 written by the
    // first.
    RunCases({
        {"delay 0, gain 1, ramp at 1: output equals input",
         "MatrixMixerWithDelay",
         {Buf({1, -2, 3, -4}), Buf({0, 0, 0, 0})},
         DelayWords(1, 1, 0, 1, oneTap),
         {TQFloat(1.0f), TQInt(0)},
         Floats(8, 0.0f),
         {Step(4, {{1, {1, -2, 3, -4}}}, {TQFloat(1.0f), TQInt(4)})}},
        late,
        lateStrided,
        {"ramp below the floor is lifted, first gain 0",
         "MatrixMixerWithDelay",
         {Buf({4, 4, 4}), Buf({0, 0, 0})},
         DelayWords(1, 2, 0.5f, 1, oneTap),
         {TQFloat(0.0f), TQInt(6)},
         Floats(8, 0.0f),
         {Step(3, {{1, {0, 2, 2}}}, {TQFloat(1.0f), TQInt(1)})}},
        {"two rows, two lines",
         "MatrixMixerWithDelay",
         {Buf({2, 4}), Buf({1, 3}), Buf({9, 9}), Buf({9, 9})},
         DelayWords(0.5f, 1, 0, 1, twoRows),
         {TQFloat(1.0f), TQInt(0)},
         lines,
         {Step(2, {{2, {(2 * 0.5f + 100 * 2) * 0.5f, (4 * 0.5f + 1 * 2) * 0.5f}}, {3, {0, 0}}},
               {TQFloat(1.0f), TQInt(2)})}},
    });
}

TEST_P(Routines, MixerWithDelayLongerThanTheAccumulator)
{
    // 1000 samples through a 2048-float line with delay 700, against the arithmetic done in one go.
    const int n = 1000, delay = 700;
    Floats in(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        in[size_t(k)] = float((k * 37) % 101) - 50.0f;
    // The first 700 outputs come from what the line already holds, so it starts with a pattern
    // instead of zeros; a wrong read index then shows from the first sample.
    Floats line(2048, 0.0f);
    for (int k = 0; k < 2048; ++k)
        line[size_t(k)] = float(k % 13);
    Floats out(static_cast<size_t>(n));
    float r = 0.25f;
    Floats reference = line;
    for (int k = 0; k < n; ++k)
    {
        // Multiplied first and clamped after, in single precision, before the sample uses it. From
        // 0.25 the ramp reaches the ceiling after about 140 samples, and the gain then stays at (1
        // - 0.125) * 0.75 = 0.65625.
        r = r * 1.01f;
        r = r < 0.125f ? 0.125f : (1.0f < r ? 1.0f : r);
        const float rampGain = (r - 0.125f) * 0.75f;
        // The conversion to unsigned makes the mask work for negative positions: at k = 0 the read
        // position is 100 - 700 = -600, which becomes 1448. Reads wrap to slot 0 at k = 600.
        const unsigned w = unsigned(100 + k) & 2047u, p = unsigned(100 + k - delay) & 2047u;
        // Written before the read below, so a delay of 0 would return the current sample.
        reference[w] = in[size_t(k)];
        // The tap is summed in double and rounded to float before the ramp gain is applied in
        // float. Another order could change the last bit.
        out[size_t(k)] = float(double(reference[p]) * double(0.5f)) * rampGain;
    }
    Words coefficients = {TQInt(1),        TQFloat(0.75f), TQInt(0),     TQInt(2047), TQFloat(1.01f),
                          TQFloat(0.125f), TQFloat(1.0f),  TQInt(1),     TQInt(1),    TQInt(0),
                          TQInt(0),        TQInt(delay),   TQFloat(0.5f)};
    TQRoutineCase c{"1000 samples",
                    "MatrixMixerWithDelay",
                    {Buf(in), Buf(Floats(size_t(n), 0.0f))},
                    coefficients,
                    {TQFloat(0.25f), TQInt(100)},
                    line,
                    {Step(n, {{1, out}}, {TQFloat(r), TQInt((100 + n) & 2047)})}};
    // Checks the whole line: slots 100 to 1099 hold the input, the others their old pattern.
    c.steps[0].expectedLines = reference;
    RunCases({c});
}

TEST_P(Routines, PeakMetersNeverLowerAPeak)
{
    const Words two = {TQInt(2), TQInt(0), TQInt(1)};
    // Each state word is one row's stored peak and takes part in the comparison: -3 lifts 2 to 3,
    // while 0.5 leaves 0.75 alone. In the strided case the -9s sit in the gaps and would show up
    // as a peak of 9 if they were read.
    RunCases({
        {"two buffers",
         "MatrixVUs",
         {Buf({1, -3, 2}), Buf({0.5f, -0.25f, 0})},
         two,
         {TQFloat(2), TQFloat(0.75f)},
         {},
         {Step(3, {}, {TQFloat(3), TQFloat(0.75f)})}},
        {"two buffers, vector build",
         "MatrixVUsV",
         {Buf({1, -3, 2, -2.5f}), Buf({0.5f, -0.25f, 0, 0})},
         two,
         {TQFloat(2), TQFloat(0.75f)},
         {},
         {Step(4, {}, {TQFloat(3), TQFloat(0.75f)})}},
        {"strided",
         "ZefrawSoundBuffVUs",
         {Buf({1, -9, -4, -9}, 2), Buf({0.5f, -0.25f})},
         two,
         {TQFloat(2), TQFloat(0.75f)},
         {},
         {Step(2, {}, {TQFloat(4), TQFloat(0.75f)})}},
    });
    // Long enough runs to go four samples at a time, contiguous and strided with stride 1: a NaN
    // sample or one equal to the peak never replaces it, and a peak past the first four counts.
    const Floats rising = {0.5f, NAN, -1, 0.25f, 2, -7, NAN, 3, -6.5f};
    // Its largest magnitude equals the stored peak of 8, with both signs. The other buffer peaks
    // at -7, in its sixth sample.
    const Floats below = {1, -2, NAN, 8, 0, -8, 0, 0, 7.5f};
    RunCases({
        {"nine samples",
         "MatrixVUs",
         {Buf(rising), Buf(below)},
         two,
         {TQFloat(1), TQFloat(8)},
         {},
         {Step(9, {}, {TQFloat(7), TQFloat(8)})}},
        {"nine samples, strided by one",
         "ZefrawSoundBuffVUs",
         {Buf(rising), Buf(below)},
         two,
         {TQFloat(1), TQFloat(8)},
         {},
         {Step(9, {}, {TQFloat(7), TQFloat(8)})}},
        {"a NaN peak stays",
         "MatrixVUs",
         {Buf(rising), Buf(below)},
         two,
         {TQFloat(NAN), TQFloat(-0.0f)},
         {},
         {Step(9, {}, {TQFloat(NAN), TQFloat(8)})}},
    });
    // Runs long enough for sixteen samples at a time and the steps after them: the greatest
    // magnitude wins wherever it sits (in each group of four of a run of sixteen, in the four-sample
    // steps after them, in the last samples), NaN samples never count. The longer run goes 64
    // samples at a time where the processor has the lanes for it, then 16, then the last under a mask.
    const std::pair<int, std::vector<int>> runs[] = {{39, {1, 6, 11, 12, 18, 33, 37, 38}},
                                                     {150, {3, 70, 127, 129, 143, 144, 149}}};
    // Each position gets its own run with a single largest sample. For 39 samples, 1, 6, 11 and 12
    // lie in the four groups of the first sixteen, 33 in the four-sample step and 37 and 38 in the
    // rest. For 150, 127 ends the second 64, 129 and 143 lie in the sixteen after it and 144 and
    // 149 in the last six.
    for (const auto& [n, places] : runs)
        for (int at : places)
        {
            Floats left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k)
            {
                // Without the planted sample no magnitude here exceeds 4 * 0.5 = 2, so 9.5 can
                // come from one place only.
                left[size_t(k)] = (k % 7 == 3) ? NAN : float(k % 5) * (k % 2 != 0 ? -0.5f : 0.5f);
                right[size_t(k)] = float((k * 3) % 11) * 0.25f;
            }
            // Set after the fill, so it also replaces a NaN at that index. It is negative, so only
            // its magnitude can win.
            left[size_t(at)] = -9.5f;
            right[size_t(at)] = NAN;
            // The value occurs three times, so the NaN planted at 18 does not remove the peak.
            const float rightPeak = 2.5f; // (k * 3) % 11 == 10 at k = 7, 18 and 29
            const std::string name = "peak at " + std::to_string(at) + " of " + std::to_string(n);
            RunCases({
                {name,
                 "MatrixVUs",
                 {Buf(left), Buf(right)},
                 two,
                 {TQFloat(1), TQFloat(0)},
                 {},
                 {Step(n, {}, {TQFloat(9.5f), TQFloat(rightPeak)})}},
                {name + ", strided by one",
                 "ZefrawSoundBuffVUs",
                 {Buf(left), Buf(right)},
                 two,
                 {TQFloat(1), TQFloat(0)},
                 {},
                 {Step(n, {}, {TQFloat(9.5f), TQFloat(rightPeak)})}},
            });
        }
}

// The smoothing step as written: s = residual + ((g - target) a + target) in double.
void SmoothStep(float& g, float& residual, float target, float a)
{
    // Adds back what the previous step lost in rounding. With a = 0.5, target 1 and a start at 0,
    // the gain goes 0.5, 0.75, 0.875 and the residual stays 0.
    const double s = double(residual) + ((double(g) - double(target)) * double(a) + double(target));
    g = float(s);
    // Needs g already rounded: the residual is the part of s that the float could not hold.
    residual = float(s - double(g));
}

TEST_P(Routines, SmoothGain)
{
    // With a = 0.1 the gain and the carried residual follow the step formula sample by sample.
    Floats glide(6);
    float g = 0.0f, residual = 0.0f;
    // The gain steps before it is used, so the first sample already has one step applied. The
    // factor 2 is the input value of the matching case.
    for (float& v : glide)
    {
        SmoothStep(g, residual, 1.0f / 3.0f, 0.1f);
        v = 2.0f * g;
    }
    const float glideGain = g, glideResidual = residual;
    // The words are a, the row count, then source, destination and target gain; the states are
    // gain and residual. With a = 0.5 the third output is 2 * 0.875 = 1.75. The vector build
    // rounds 5 samples up to two groups, so it takes two steps and ends at 0.75.
    RunCases({
        {"a = 0: target from the first sample",
         "MatrixSmoothGain",
         {Buf({1, 1, 1}), Buf({0, 0, 0})},
         {TQFloat(0), TQInt(1), TQInt(0), TQInt(1), TQFloat(2)},
         {TQFloat(0), TQFloat(0)},
         {},
         {Step(3, {{1, {2, 2, 2}}}, {TQFloat(2), TQFloat(0)})}},
        {"a = 0.5: geometric approach, one step per sample",
         "MatrixSmoothGain",
         {Buf({1, 1, 2}), Buf({0, 0, 0})},
         {TQFloat(0.5f), TQInt(1), TQInt(0), TQInt(1), TQFloat(1)},
         {TQFloat(0), TQFloat(0)},
         {},
         {Step(3, {{1, {0.5f, 0.75f, 1.75f}}}, {TQFloat(0.875f), TQFloat(0)})}},
        {"a = 0.1 with a rounding residual",
         "MatrixSmoothGain",
         {Buf(Floats(6, 2.0f)), Buf(Floats(6, 0.0f))},
         {TQFloat(0.1f), TQInt(1), TQInt(0), TQInt(1), TQFloat(1.0f / 3.0f)},
         {TQFloat(0), TQFloat(0)},
         {},
         {Step(6, {{1, glide}}, {TQFloat(glideGain), TQFloat(glideResidual)})}},
        {"vector build: one step per group of four",
         "MatrixSmoothGainV",
         {Buf(Floats(8, 1.0f)), Buf(Floats(8, 0.0f))},
         {TQFloat(0.5f), TQInt(1), TQInt(0), TQInt(1), TQFloat(1)},
         {TQFloat(0), TQFloat(0)},
         {},
         {Step(5, {{1, {0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f}}},
               {TQFloat(0.75f), TQFloat(0)})}},
    });
}

TEST_P(Routines, SmoothDelay)
{
    // Rows {source 0, destination 1, line offset 0}; mask 7.
    auto words = [](int32_t target, float multiplier, float floorValue, float ceiling)
    {
        return Words{
            TQInt(1), TQInt(7), TQInt(target), TQFloat(multiplier), TQFloat(floorValue), TQFloat(ceiling),
            TQInt(0), TQInt(1), TQInt(0)};
    };
    // The states are the fade ramp, the position, the current delay and the previous one. In the
    // first case the ramp runs 0.25, 0.5, 1, 1; less the floor, the new tap weighs 0, 0.25, 0.75,
    // 0.75 and the old tap the rest, so the third sample is 3 * 0.25 + 1 * 0.75 = 1.5. In the
    // second, both delays would read zeros from the line, so only the state words show that the
    // target of 3 was held back.
    RunCases({
        {"a completed crossfade takes the new target",
         "MatrixSmoothDelay",
         {Buf({1, 2, 3, 4}), Buf({0, 0, 0, 0})},
         words(2, 2, 0.25f, 1),
         {TQFloat(1), TQInt(0), TQInt(0), TQInt(0)},
         Floats(8, 0.0f),
         {Step(4, {{1, {1, 1.5f, 1.5f, 2.5f}}}, {TQFloat(1), TQInt(4), TQInt(2), TQInt(0)})}},
        {"a new target waits while the crossfade runs",
         "MatrixSmoothDelay",
         {Buf({2, 4}), Buf({0, 0})},
         words(3, 1, 0, 1),
         {TQFloat(0.5f), TQInt(0), TQInt(2), TQInt(0)},
         Floats(8, 0.0f),
         {Step(2, {{1, {1, 2}}}, {TQFloat(0.5f), TQInt(2), TQInt(2), TQInt(0)})}},
    });
}

TEST_P(Routines, MuxWithSmoothedGain)
{
    // The first source is weighted by g and the second by 1 - g: 4 * 0.25 + 8 * 0.75 = 7.
    RunCases({
        {"g = 0.25",
         "MatrixMuxWithSmoothedGainV",
         {Buf({4, 8, 12, 16}), Buf({8, 8, 8, 8}), Buf({0, 0, 0, 0})},
         {TQFloat(0.25f), TQInt(99), TQInt(99), TQInt(99), TQInt(1), TQInt(0), TQInt(1), TQInt(2)},
         {},
         {},
         {Step(4, {{2, {7, 8, 9, 10}}})}},
    });
}

TEST_P(Routines, RowsOverlappingTheirSourceKeepTheirOrder)
{
    // Rows inside one block, the destination one sample after or before the source, over 37
    // samples (whole vector groups and a tail). The contiguous gains and the strided copy run
    // sample by sample, so a destination after its source feeds each result into the next; the
    // vector gain runs group by group of four; the contiguous copy moves the row as memmove does.
    const Build& build = GetParam();
    // Repeats the check from RunCases, which this test does not go through.
    if (build.onDspServer && (!TQProcessPaths::HaveDspServer() || build.path()[0] == '\0'))
        GTEST_SKIP() << "no i386 build or DSP-server stand-in";
    // The vector gain writes 37 samples as 40. With the largest offset of 5 it ends at 45, inside
    // the block of 48.
    const int n = 37, padded = 40, size = 48;
    const float gain = 0.5f;
    enum Order
    {
        kSamples,
        kGroups,
        kMove
    };
    const struct
    {
        const char* routine;
        int from, to; // sample offsets in the block
        Order order;
        // The copies get the same coefficient words, so the model has to know when to use a gain
        // of 1.
        bool copy;
    } cases[] = {
        {"MatrixGain", 0, 1, kSamples, false},
        {"MatrixGain", 1, 0, kSamples, false},
        {"ZefraSoundBufGain", 0, 1, kSamples, false},
        {"ZefraSoundBufGain", 1, 0, kSamples, false},
        {"MatrixGainV", 0, 1, kGroups, false},
        {"MatrixGainV", 4, 0, kGroups, false},
        {"MatrixGainV", 0, 5, kGroups, false},
        {"MatrixCopy", 0, 1, kMove, true},
        {"MatrixCopy", 1, 0, kMove, true},
        {"ZefraSoundBufCopy", 0, 1, kSamples, true},
        {"ZefraSoundBufCopy", 1, 0, kSamples, true},
    };
    TQRackScript script;
    std::vector<Floats> expected;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const auto& c = cases[i];
        const std::string tag = "o" + std::to_string(i) + "_";
        Floats block = Ramp(size, 1, 1);
        // This has to come before the loops below, which turn block in place from the start values
        // into the expected ones.
        script.Block(tag + "b", 4 * size).Floats(tag + "b", 0, block).SoundBufs(tag + "arr", 2);
        // Both entries point into the one block, at byte offsets of four per sample; that is what
        // makes the rows overlap.
        script.SoundBuf(tag + "arr", 0, tag + "b", 4 * size_t(c.from))
            .SoundBuf(tag + "arr", 1, tag + "b", 4 * size_t(c.to));
        script.Block(tag + "coef", 16).Words(tag + "coef", 0, {TQInt(1), TQInt(0), TQInt(1), TQFloat(gain)});
        script.Block(tag + "st", 4).Externs(tag + "ext", 1);
        script.Call(c.routine, tag + "arr", -1, n, "-", -1, tag + "coef", tag + "st", tag + "ext", "-");
        // Dumps the whole block, so a write outside the row shows as well.
        script.Dump(tag + "b", 0, 4 * size);
        const float g = c.copy ? 1.0f : gain; // the copies do not read the gain word
        if (c.order == kGroups)
            for (int k = 0; k < padded; k += 4)
            {
                // All four are read before any is written. From 0 to 1 the first group stores 0.5,
                // 1, 1.5, 2 at 1 to 4, and the next group reads that 2 at index 4. Sample by
                // sample, index 2 would already be 0.25.
                float group[4];
                for (int l = 0; l < 4; ++l)
                    group[l] = block[size_t(c.from + k + l)] * g;
                for (int l = 0; l < 4; ++l)
                    block[size_t(c.to + k + l)] = group[l];
            }
        else if (c.order == kMove)
            memmove(&block[size_t(c.to)], &block[size_t(c.from)], sizeof(float) * size_t(n));
        else
            for (int k = 0; k < n; ++k)
                block[size_t(c.to + k)] = block[size_t(c.from + k)] * g;
        expected.push_back(block);
    }
    std::vector<unsigned char> out;
    ASSERT_NO_FATAL_FAILURE(RunScript(script, out));
    // The dumps follow one another in case order, 192 bytes each, which the offsets below rely on.
    ASSERT_EQ(out.size(), 4 * size_t(size) * expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        Floats got(size_t(size), 0.0f);
        memcpy(got.data(), out.data() + 4 * size_t(size) * i, 4 * size_t(size));
        EXPECT_EQ(got, expected[i]) << cases[i].routine << " from sample " << cases[i].from << " to "
                                    << cases[i].to;
    }
}

// The generator puts the build name at the end of each test name, so one build can be selected
// with a filter.
INSTANTIATE_TEST_SUITE_P(Builds, Routines, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info)
                         { return std::string(info.param.name); });

} // namespace
