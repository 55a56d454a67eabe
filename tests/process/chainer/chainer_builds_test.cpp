// The same tables and inputs through the native module in this process and through each i386
// module on the DSP-server stand-in: identical output bits. And the one place where the i386
// builds differ on purpose: TrelliqChainer2 runs without the denormal guard.
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQRepresentativeRack.h"
#include "tests/process/support/TQRoutineCase.h"
#include "tests/process/support/TQTableBuilder.h"

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

namespace
{

// Each scenario is scripted once as a TQRackScript, and the bytes its dump steps return are the
// only thing compared. RunNative and RunDsp replay a script and hand back those bytes; a failed
// run is recorded without stopping the test, so callers check the size before relying on the
// content. ExpectSameInEveryBuild takes the native dump as the reference and holds each i386
// module against it word by word. The denormal test skips the native run and checks the two i386
// modules against fixed values instead.
std::vector<unsigned char> RunNative(const TQRackScript& script)
{
    TQNativeRun run(TQProcessPaths::NativeChainer());
    std::vector<unsigned char> out;
    std::string error;
    EXPECT_TRUE(run.Run(script, out, error)) << error;
    return out;
}

std::vector<unsigned char> RunDsp(const char* module, const TQRackScript& script)
{
    std::vector<unsigned char> out;
    std::string error;
    EXPECT_TRUE(TQRunOnDspServer(module, script, out, error)) << error;
    return out;
}

// Index of the first differing 32-bit word, or -1.
long FirstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // A size mismatch also yields 0, the same answer as a difference in the first word; the
    // caller's separate size check tells the two apart.
    if (a.size() != b.size())
        return 0;
    // Comparing raw words rather than floats keeps 0.0 and -0.0 distinct and lets identical NaNs
    // match.
    for (size_t i = 0; i + 4 <= a.size(); i += 4)
        if (memcmp(a.data() + i, b.data() + i, 4) != 0)
            return long(i / 4);
    return -1;
}

void ExpectSameInEveryBuild(const TQRackScript& script)
{
    const std::vector<unsigned char> native = RunNative(script);
    ASSERT_FALSE(native.empty());
    if (!TQProcessPaths::HaveDspServer())
        GTEST_SKIP() << "no DSP-server stand-in";
    for (const char* module : {TQProcessPaths::Chainer32(), TQProcessPaths::Chainer2_32()})
    {
        const std::vector<unsigned char> dsp = RunDsp(module, script);
        EXPECT_EQ(dsp.size(), native.size()) << module;
        EXPECT_EQ(FirstDifference(native, dsp), -1) << module;
    }
}

TEST(ChainerBuilds, RepresentativeRackGivesIdenticalBitsOverSeveralBlocks)
{
    ExpectSameInEveryBuild(TQRepresentativeRack::Job(64, 3));
}

TEST(ChainerBuilds, RepresentativeRackWithBlocksLongerThanTheAccumulatorAndNotAMultipleOfFour)
{
    // 1001 is 4 * 250 + 1, which leaves one sample over after the groups of four.
    ExpectSameInEveryBuild(TQRepresentativeRack::Job(1001, 2));
}

TEST(ChainerBuilds, ChunkedRunThroughTheIOTableGivesIdenticalBits)
{
    // Word 1 is the chunk size, words 2 to 5 count the input, output, internal read and internal
    // write rows, and then come two read offsets and two write offsets, in samples.
    TQRackScript s;
    // The first 8 bytes are left for the I/O table pointer; the words after it are the buffer
    // selector and the extern elements of the I/O table and both internal buffers.
    s.Block("coef", 64).Ints("coef", 0, {0, 64, 4, 4, 2, 2, 0, 128, 0, 128});
    s.Block("st", 24).Ints("st", 8, {0, 2, 3, 4});
    s.Block("io", 16 * 24).Block("intA", 4 * 512).Block("intB", 4 * 512);
    s.Block("table", TQTableBuilder::TableBytes(6));
    s.Externs("ext", 5).Extern("ext", 1, "table", 0, int32_t(TQTableBuilder::TableBytes(6)));
    s.Extern("ext", 2, "io", 0, 16 * 24).Extern("ext", 3, "intA", 0, 2048).Extern("ext", 4, "intB", 0, 2048);
    s.Shell("sh").SoundBufs("ins", 4).SoundBufs("outs", 4);
    for (int i = 0; i < 4; ++i)
    {
        s.Block("in" + std::to_string(i), 4 * 200).SoundBuf("ins", i, "in" + std::to_string(i));
        s.Block("out" + std::to_string(i), 4 * 200).SoundBuf("outs", i, "out" + std::to_string(i));
    }
    // Rows of the I/O table: 0-3 inputs, 4-7 outputs, 8-9 internal reads, 10-11 internal writes.
    const std::vector<std::pair<const char*, std::vector<uint32_t>>> routines = {
        {"MatrixGain", {TQInt(2), TQInt(0), TQInt(10), TQFloat(0.5f), TQInt(1), TQInt(11), TQFloat(-1.0f)}},
        {"MatrixMixer",
         {TQInt(1), TQFloat(1.0f), TQInt(2), TQInt(4), TQInt(8), TQFloat(1.0f), TQInt(2), TQFloat(0.3f)}},
        {"MatrixSummerV", {TQInt(1), TQInt(2), TQInt(5), TQFloat(0.5f), TQInt(9), TQInt(3)}},
        {"ZefraSoundBufCopy", {TQInt(1), TQInt(8), TQInt(6)}},
        {"MatrixSmoothGain", {TQFloat(0.9f), TQInt(1), TQInt(0), TQInt(7), TQFloat(2.0f)}},
    };
    // One selector word serves all entries, since each fills only bank 0.
    s.Block("sel", 4);
    for (size_t i = 0; i < routines.size(); ++i)
    {
        const std::string c = "c" + std::to_string(i);
        s.Block(c, 4 * routines[i].second.size()).Words(c, 0, routines[i].second);
        s.Block("s" + std::to_string(i), 16);
        TQTableEntry e;
        e.function = routines[i].first;
        e.bank0 = c;
        e.selector = "sel";
        e.states = "s" + std::to_string(i);
        TQTableBuilder::Write(s, "table", i, e);
    }
    // Three chunks flip the buffer selector three times per block, so the second block starts with
    // the internal buffers in swapped roles and reads what the first one left.
    for (int block = 0; block < 2; ++block)
    {
        for (int i = 0; i < 4; ++i)
        {
            std::vector<float> v(200);
            // The remainder runs from 0 to 28, so samples stay within -2 and 2; the step i + 3
            // gives every input its own pattern.
            for (int k = 0; k < 200; ++k)
                v[size_t(k)] = float((k * (i + 3) + 17 * block) % 29) / 7.0f - 2.0f;
            s.Floats("in" + std::to_string(i), 0, v);
        }
        // 150 samples run as chunks of 64, 64 and 22, the last not a multiple of four.
        s.Call("MixerChainerProcDefiningIOTable", "ins", 4, 150, "outs", 4, "coef", "st", "ext", "sh");
        for (int i = 0; i < 4; ++i)
            s.Dump("out" + std::to_string(i), 0, 4 * 200);
        // The state dump starts at byte 8 because the pointer before it is an address, which may
        // differ between processes.
        s.Dump("intA", 0, 2048).Dump("intB", 0, 2048).Dump("st", 8, 16).Dump("s4", 0, 8);
    }
    ExpectSameInEveryBuild(s);
}

TEST(ChainerBuilds, DenormalGuardInTrelliqChainerButNotInTrelliqChainer2)
{
    if (!TQProcessPaths::HaveDspServer())
        GTEST_SKIP() << "no DSP-server stand-in";
    const uint32_t ftz = 0x8000, daz = 0x40, base = 0x1f80;
    // 0x100 lies below 0x00800000, the smallest normal float, and gain 1 keeps its bits unless
    // something flushes them.
    const float denormal = TQBitsFloat(0x00000100u);
    for (uint32_t bits : {0u, ftz, daz, ftz | daz})
    {
        SCOPED_TRACE(testing::Message() << "control word " << std::hex << (base | bits));
        // One MatrixGain entry, gain 1, on a denormal input.
        TQRackScript s;
        s.SoundBufs("arr", 2).Block("x", 16).Block("y", 16).SoundBuf("arr", 0, "x").SoundBuf("arr", 1, "y");
        s.Floats("x", 0, {denormal, denormal, denormal, denormal});
        s.Block("g", 16).Words("g", 0, {TQInt(1), TQInt(0), TQInt(1), TQFloat(1.0f)}).Block("sel", 4);
        s.Block("table", TQTableBuilder::TableBytes(1)).Block("coef", 4);
        s.Externs("ext", 2).Extern("ext", 1, "table", 0, int32_t(TQTableBuilder::TableBytes(1))).Shell("sh");
        TQTableEntry e;
        e.function = "MatrixGain";
        e.bank0 = "g";
        e.selector = "sel";
        TQTableBuilder::Write(s, "table", 0, e);
        s.ControlWord(base | bits).Call("MixerChainerProc", "arr", -1, 4, "-", -1, "coef", "-", "ext", "sh");
        s.Dump("y", 0, 4).DumpControlWord();

        const std::vector<unsigned char> guarded = RunDsp(TQProcessPaths::Chainer32(), s);
        const std::vector<unsigned char> unguarded = RunDsp(TQProcessPaths::Chainer2_32(), s);
        // The copies below read 4 bytes at offsets 0 and 4, so a short dump must stop here.
        ASSERT_EQ(guarded.size(), 8u);
        ASSERT_EQ(unguarded.size(), 8u);
        uint32_t y = 0, after = 0;
        memcpy(&y, guarded.data(), 4);
        memcpy(&after, guarded.data() + 4, 4);
        EXPECT_EQ(y, 0u);                       // read as zero inside the guard
        EXPECT_EQ(after & ~0x3fu, base | bits); // the low six bits are sticky exception flags
        // Either bit alone is enough for zero: daz reads the input as zero, ftz flushes the
        // denormal product.
        memcpy(&y, unguarded.data(), 4);
        memcpy(&after, unguarded.data() + 4, 4);
        EXPECT_EQ(y, bits == 0 ? 0x100u : 0u);  // only the caller's own bits apply
        EXPECT_EQ(after & ~0x3fu, base | bits); // the low six bits are sticky exception flags
    }
}

} // namespace
