// The chainer runner walking real process tables in this process: what each routine receives, the
// bank selector, the private shell-information copy, where the walk stops, the denormal guard,
// the chunked run through the I/O buffer table and the realignment of the internal buffers.
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQTableBuilder.h"

#include "process/api/ZPProcessAPI.h"

#include <gtest/gtest.h>
#include <string.h>
#include <xmmintrin.h>

#include <vector>

using namespace ZPAPI_1;

namespace
{

struct RecordedCall
{
    ZefraSoundBuf* inputs;
    int32_t numInputs;
    int32_t numSamples;
    ZefraSoundBuf* outputs;
    int32_t numOutputs;
    int32_t* result;
    char* coefficients;
    char* states;
    ExternStruct* externs;
    sNativeShellInfo* shell;
    int32_t sideChain;
    uint32_t mxcsr;
    std::vector<float*> inputData; // data pointers of the input records at the time of the call
};

std::vector<RecordedCall> gCalls;

void RecordingRoutine(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples, ZefraSoundBuf* outputs,
                      int32_t numOutputs, int32_t* result, char* coefficients, char* states,
                      ExternStruct* externs, sNativeShellInfo* shell)
{
    RecordedCall call{inputs,
                      numInputs,
                      numSamples,
                      outputs,
                      numOutputs,
                      result,
                      coefficients,
                      states,
                      externs,
                      shell,
                      shell != nullptr ? shell->fSideChainChannels : -999,
                      _mm_getcsr(),
                      {}};
    for (int32_t i = 0; inputs != nullptr && i < numInputs; ++i)
        call.inputData.push_back(inputs[i].fData);
    gCalls.push_back(call);
}

class ChainerRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        fSavedControlWord = _mm_getcsr();
        fRun.AddLocalFunction("Record", reinterpret_cast<void*>(&RecordingRoutine));
        ASSERT_TRUE(fRun.IsLoaded()) << TQProcessPaths::NativeChainer();
    }
    void TearDown() override { _mm_setcsr(fSavedControlWord); }

    // The chainer's coefficient block (table in extern element 1), state block and extern array
    // with the table in element 1.
    void LayOutChainer(TQRackScript& s, size_t tableEntries, int32_t chunkSize)
    {
        s.Block("coef", 64).Ints("coef", 0, {0, chunkSize});
        s.Block("st", 32);
        s.Block("table", TQTableBuilder::TableBytes(tableEntries));
        s.Externs("ext", 5).Extern("ext", 1, "table", 0, int32_t(TQTableBuilder::TableBytes(tableEntries)));
        s.Shell("sh").SideChain("sh", 3);
    }

    bool Run(const TQRackScript& s)
    {
        std::string error;
        const bool ok = fRun.Run(s, fOutput, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    char* At(const std::string& name) { return static_cast<char*>(fRun.Address(name)); }

    TQNativeRun fRun{TQProcessPaths::NativeChainer()};
    std::vector<unsigned char> fOutput;
    uint32_t fSavedControlWord = 0;
};

int32_t DumpedWord(const std::vector<unsigned char>& bytes, size_t index)
{
    int32_t v = 0;
    memcpy(&v, bytes.data() + 4 * index, 4);
    return v;
}

TEST_F(ChainerRunner, EveryRoutineGetsItsBuffersBankStatesExternsAndAPrivateShellCopy)
{
    TQRackScript s;
    LayOutChainer(s, 4, 0);
    s.SoundBufs("arr", 8);
    s.Block("bankA", 16).Block("bankB", 16).Block("sel", 8).Ints("sel", 0, {0, 1});
    s.Block("rst", 16).Externs("rext", 1);
    TQTableEntry first;
    first.function = "Record";
    first.bank0 = "bankA";
    first.bank1 = "bankB";
    first.selector = "sel";
    first.states = "rst";
    first.externs = "rext";
    first.numInputs = 2;
    first.sideChain = 5;
    first.inputIndex = 1;
    first.numOutputs = 3;
    first.outputIndex = 4;
    TQTableEntry second = first;
    second.selector = "sel";
    second.selectorOffset = 4;
    second.states = "-";
    second.externs = "-";
    second.numInputs = 1;
    second.sideChain = 0;
    second.inputIndex = 0;
    second.numOutputs = 1;
    second.outputIndex = 7;
    TQTableBuilder::Write(s, "table", 0, first);
    TQTableBuilder::Write(s, "table", 1, second);
    TQTableBuilder::Write(s, "table", 2, TQTableEntry()); // ends the walk
    TQTableBuilder::Write(s, "table", 3, first);          // never reached
    s.Call("MixerChainerProc", "arr", -1, 64, "-", -1, "coef", "-", "ext", "sh").DumpResult();
    ASSERT_TRUE(Run(s));

    ZefraSoundBuf* arr = reinterpret_cast<ZefraSoundBuf*>(At("arr"));
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(DumpedWord(fOutput, 0), 64); // the caller's result slot receives the block size
    const RecordedCall& a = gCalls[0];
    EXPECT_EQ(a.inputs, arr + 1);
    EXPECT_EQ(a.numInputs, 2);
    EXPECT_EQ(a.numSamples, 64);
    EXPECT_EQ(a.outputs, arr + 4);
    EXPECT_EQ(a.numOutputs, 3);
    EXPECT_EQ(a.coefficients, At("bankA"));
    EXPECT_EQ(a.states, At("rst"));
    EXPECT_EQ(static_cast<void*>(a.externs), At("rext"));
    EXPECT_EQ(a.sideChain, 5);
    ASSERT_NE(a.result, nullptr);
    const RecordedCall& b = gCalls[1];
    EXPECT_EQ(b.inputs, arr + 0);
    EXPECT_EQ(b.outputs, arr + 7);
    EXPECT_EQ(b.coefficients, At("bankB")); // its selector word holds 1
    EXPECT_EQ(b.states, nullptr);
    EXPECT_EQ(b.externs, nullptr);
    EXPECT_EQ(b.sideChain, 0);
    // Both routines get the same private copy, never the caller's record, which stays as it was.
    sNativeShellInfo* callers = reinterpret_cast<sNativeShellInfo*>(At("sh"));
    EXPECT_NE(a.shell, callers);
    EXPECT_EQ(a.shell, b.shell);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(callers->fSideChainChannels, 3);

    // Switching the selector words switches the banks on the next call.
    gCalls.clear();
    TQRackScript flip;
    flip.Ints("sel", 0, {1, 0}).Call("MixerChainerProc", "arr", -1, 32, "-", -1, "coef", "-", "ext", "sh");
    ASSERT_TRUE(Run(flip));
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0].coefficients, At("bankB"));
    EXPECT_EQ(gCalls[1].coefficients, At("bankA"));
    EXPECT_EQ(gCalls[0].numSamples, 32);
}

TEST_F(ChainerRunner, WalkStopsAtAZeroEntryOrAfterExactlyOneHundredEntries)
{
    struct Case
    {
        size_t entries;  // entries in the table block
        size_t routines; // leading entries that name the routine; a zero entry follows if room
        size_t expectedCalls;
    };
    const Case cases[] = {{1, 0, 0}, {6, 5, 5}, {100, 100, 100}, {120, 120, 100}, {101, 99, 99}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.routines << " routines");
        gCalls.clear();
        fOutput.clear();
        TQRackScript s;
        LayOutChainer(s, c.entries, 0);
        s.SoundBufs("arr", 1).Block("bank", 4).Block("sel", 4);
        TQTableEntry e;
        e.function = "Record";
        e.bank0 = "bank";
        e.selector = "sel";
        for (size_t i = 0; i < c.routines; ++i)
            TQTableBuilder::Write(s, "table", i, e);
        if (c.routines < c.entries)
            TQTableBuilder::Write(s, "table", c.routines, TQTableEntry());
        // The table block is exactly as long as its entries: a walk past 100 would read outside it.
        s.Call("MixerChainerProc", "arr", -1, 16, "-", -1, "coef", "-", "ext", "sh").DumpResult();
        ASSERT_TRUE(Run(s));
        EXPECT_EQ(gCalls.size(), c.expectedCalls);
        EXPECT_EQ(DumpedWord(fOutput, 0), 16);
    }
}

// Nothing of a passive bank is read, by the walk or by the call, whose rows may name records far
// outside the array (a read of one would fault here); the rows count from the array each entry's call
// is given.
TEST_F(ChainerRunner, GainAndMeterStagesReadOnlyTheRowsOfTheBankTheSelectorNames)
{
    TQRackScript s;
    LayOutChainer(s, 4, 0);
    s.Block("x", 4 * 64)
        .Block("y", 4 * 64)
        .SoundBufs("arr", 3)
        .SoundBuf("arr", 1, "x")
        .SoundBuf("arr", 2, "y");
    std::vector<float> ramp(64);
    for (int k = 0; k < 64; ++k)
        ramp[size_t(k)] = float(k % 9) - 4.5f;
    s.Floats("x", 0, ramp).Floats("y", 0, std::vector<float>(64, 7.0f));
    const int32_t far = 1 << 30;
    // Gain: active bank 1 (x -> y at 0.5, counted from arr + 1), passive bank 0 far off.
    s.Block("gainA", 16).Ints("gainA", 0, {1000, far, far}).Floats("gainA", 12, {1.0f});
    s.Block("gainB", 16).Ints("gainB", 0, {1, 0, 1}).Floats("gainB", 12, {0.5f});
    // Meters before and after it: active bank 0 (y), passive bank 1 far off.
    s.Block("vuA", 8).Ints("vuA", 0, {1, 2}).Block("vuB", 12).Ints("vuB", 0, {3, far, far});
    s.Block("sel", 8).Ints("sel", 0, {1, 0}).Block("peaks", 8).Block("peaks2", 8);
    TQTableEntry gain;
    gain.function = "ZefraSoundBufGain";
    gain.bank0 = "gainA";
    gain.bank1 = "gainB";
    gain.selector = "sel";
    gain.inputIndex = 1;
    TQTableEntry meters;
    meters.function = "ZefrawSoundBuffVUs";
    meters.bank0 = "vuA";
    meters.bank1 = "vuB";
    meters.selector = "sel";
    meters.selectorOffset = 4;
    meters.states = "peaks";
    TQTableEntry after = meters;
    after.states = "peaks2";
    TQTableBuilder::Write(s, "table", 0, meters);
    TQTableBuilder::Write(s, "table", 1, gain);
    TQTableBuilder::Write(s, "table", 2, after);
    TQTableBuilder::Write(s, "table", 3, TQTableEntry());
    s.Call("MixerChainerProc", "arr", -1, 64, "-", -1, "coef", "-", "ext", "sh");
    ASSERT_TRUE(Run(s));

    const float* y = reinterpret_cast<const float*>(At("y"));
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(y[k], ramp[size_t(k)] * 0.5f) << k;
    EXPECT_EQ(reinterpret_cast<const float*>(At("peaks"))[0], 7.0f);   // y before the gain
    EXPECT_EQ(reinterpret_cast<const float*>(At("peaks2"))[0], 2.25f); // |-4.5| * 0.5
}

TEST_F(ChainerRunner, DenormalGuardIsOnInsideTheWalkAndRestoresEachOfTheFourStates)
{
    const uint32_t ftz = 0x8000, daz = 0x40;
    const uint32_t base = 0x1f80; // exceptions masked, round to nearest
    for (uint32_t bits : {0u, ftz, daz, ftz | daz})
    {
        SCOPED_TRACE(testing::Message() << "control word " << std::hex << (base | bits));
        gCalls.clear();
        fOutput.clear();
        TQRackScript s;
        LayOutChainer(s, 2, 0);
        s.SoundBufs("arr", 1).Block("bank", 4).Block("sel", 4);
        TQTableEntry e;
        e.function = "Record";
        e.bank0 = "bank";
        e.selector = "sel";
        TQTableBuilder::Write(s, "table", 0, e);
        s.ControlWord(base | bits)
            .Call("MixerChainerProc", "arr", -1, 8, "-", -1, "coef", "-", "ext", "sh")
            .DumpControlWord();
        ASSERT_TRUE(Run(s));
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].mxcsr & (ftz | daz), ftz | daz);
        EXPECT_EQ(uint32_t(DumpedWord(fOutput, 0)), base | bits);
    }
}

// Inputs in0 (stride 1) and in1 (stride 2), output out0, one internal-read and one internal-write
// row; I/O table in extern element 2, internal buffers in elements 3 and 4.
class ChunkedRunner : public ChainerRunner
{
protected:
    void LayOut(TQRackScript& s, int32_t chunkSize, int32_t inputRows, int32_t outputRows)
    {
        LayOutChainer(s, 2, chunkSize);
        s.Ints("coef", 8, {inputRows, outputRows, 1, 1, 8, 16});
        s.Ints("st", 12, {2, 3, 4});
        s.Block("in0", 4 * 150).Block("in1", 4 * 300).Block("out0", 4 * 150);
        s.Block("io", 32 * sizeof(ZefraSoundBuf)).Block("intA", 4 * 256).Block("intB", 4 * 256);
        s.Extern("ext", 2, "io", 0, 32 * sizeof(ZefraSoundBuf));
        s.Extern("ext", 3, "intA", 0, 4 * 256).Extern("ext", 4, "intB", 0, 4 * 256);
        s.SoundBufs("ins", 2).SoundBuf("ins", 0, "in0").SoundBuf("ins", 1, "in1", 0, 2);
        s.SoundBufs("outs", 1).SoundBuf("outs", 0, "out0");
        s.Block("bank", 4).Block("sel", 4);
        TQTableEntry e;
        e.function = "Record";
        e.bank0 = "bank";
        e.selector = "sel";
        e.numInputs = inputRows + outputRows + 2;
        TQTableBuilder::Write(s, "table", 0, e);
    }
    float* F(const std::string& name) { return fRun.FloatsOf(name); }
};

TEST_F(ChunkedRunner, BlockOf150InChunksOf64RunsThreeWalksAndAdvancesTheRows)
{
    TQRackScript s;
    LayOut(s, 64, 3, 1);
    s.Call("MixerChainerProcDefiningIOTable", "ins", 2, 150, "outs", 1, "coef", "st", "ext", "sh")
        .DumpResult();
    ASSERT_TRUE(Run(s));
    EXPECT_EQ(DumpedWord(fOutput, 0), 150);

    ZefraSoundBuf* io = reinterpret_cast<ZefraSoundBuf*>(At("io"));
    void* ioPointer = nullptr;
    memcpy(&ioPointer, At("st"), 8);
    EXPECT_EQ(ioPointer, io);
    ASSERT_EQ(gCalls.size(), 3u);
    const int32_t lengths[] = {64, 64, 22};
    for (size_t c = 0; c < 3; ++c)
    {
        SCOPED_TRACE(testing::Message() << "chunk " << c);
        const RecordedCall& call = gCalls[c];
        EXPECT_EQ(call.numSamples, lengths[c]);
        EXPECT_EQ(call.inputs, io);
        ASSERT_EQ(call.inputData.size(), 6u);
        EXPECT_EQ(call.inputData[0], F("in0") + 64 * c);
        EXPECT_EQ(call.inputData[1], F("in1") + 2 * 64 * c); // advanced by stride times chunk
        EXPECT_EQ(call.inputData[2], F("in0") + 64 * c);     // three rows over two inputs repeat
        EXPECT_EQ(call.inputData[3], F("out0") + 64 * c);
        // The internal buffers swap roles every chunk: what one chunk writes, the next one reads.
        float* readBuffer = (c % 2 == 0) ? F("intA") : F("intB");
        float* writeBuffer = (c % 2 == 0) ? F("intB") : F("intA");
        EXPECT_EQ(call.inputData[4], readBuffer + 8);
        EXPECT_EQ(call.inputData[5], writeBuffer + 16);
    }
    EXPECT_EQ(reinterpret_cast<int32_t*>(At("st"))[2], 1); // flipped by Prepare and both Advances
    EXPECT_EQ(io[4].fStride, 1);
    EXPECT_EQ(io[4].fCount, 1);
}

TEST_F(ChunkedRunner, ChunkSizeZeroOrNegativeRunsTheWholeBlockOnce)
{
    for (int32_t chunk : {0, -5})
    {
        SCOPED_TRACE(chunk);
        gCalls.clear();
        TQRackScript s;
        LayOut(s, chunk, 2, 1);
        s.Call("MixerChainerProcDefiningIOTable", "ins", 2, 150, "outs", 1, "coef", "st", "ext", "sh");
        ASSERT_TRUE(Run(s));
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].numSamples, 150);
    }
}

TEST_F(ChunkedRunner, RowsWithoutASourceArrayBecomeEmptyRecords)
{
    struct Case
    {
        const char* inputs;
        int32_t numInputs;
        const char* outputs;
        int32_t numOutputs;
    };
    // The engine's own convention passes -1 counts and no output array.
    const Case cases[] = {{"ins", -1, "-", -1}, {"ins", 0, "outs", 0}, {"-", 2, "-", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.inputs << " " << c.numInputs << " " << c.outputs << " " << c.numOutputs);
        gCalls.clear();
        TQRackScript s;
        LayOut(s, 64, 2, 2);
        s.Call("MixerChainerProcDefiningIOTable", c.inputs, c.numInputs, 100, c.outputs, c.numOutputs, "coef",
               "st", "ext", "sh");
        ASSERT_TRUE(Run(s));
        ASSERT_EQ(gCalls.size(), 2u);
        ZefraSoundBuf* io = reinterpret_cast<ZefraSoundBuf*>(At("io"));
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_EQ(io[row].fData, nullptr) << row; // and not advanced past null
            EXPECT_EQ(io[row].fStride, 1);
            EXPECT_EQ(io[row].fCount, 1);
        }
        EXPECT_EQ(io[4].fData, F("intB") + 8); // internal rows still work after the advance
    }
}

TEST_F(ChainerRunner, AdjustMatrixBRealignsEveryInternalWriteRowAtItsOwnOffset)
{
    // Two input rows and one output row precede the internal rows: the write offsets are the
    // words after the single read offset, 6 + 1 + i.
    auto lay = [&](TQRackScript& s)
    {
        LayOutChainer(s, 1, 8);
        s.Ints("coef", 8, {2, 1, 1, 2, 0, 10, 40, 99, 99});
        s.Ints("st", 8, {0, 2, 3, 4});
        s.Block("io", 8 * sizeof(ZefraSoundBuf)).Block("intA", 4 * 64).Block("intB", 4 * 64);
        s.Extern("ext", 2, "io", 0, 8 * sizeof(ZefraSoundBuf));
        s.Extern("ext", 3, "intA", 0, 4 * 64).Extern("ext", 4, "intB", 0, 4 * 64);
        std::vector<float> a(64), b(64);
        for (int i = 0; i < 64; ++i)
        {
            a[i] = float(i);
            b[i] = float(1000 + i);
        }
        s.Floats("intA", 0, a).Floats("intB", 0, b);
    };
    TQRackScript s;
    lay(s);
    s.Call("Chainer_AdjustMatrixB", "-", -1, 4, "-", -1, "coef", "st", "ext", "sh");
    ASSERT_TRUE(Run(s));
    std::vector<float> expected(64);
    for (int i = 0; i < 64; ++i)
        expected[i] = float(i);
    for (int o : {10, 40})
    {
        for (int i = 0; i < 4; ++i)
            expected[o + 4 + i] = float(o + i); // the block's 4 samples moved up by 8 - 4
        for (int i = 0; i < 4; ++i)
            expected[o + i] = float(1000 + o + 4 + i); // then the other buffer's samples after the block
    }
    const float* a = fRun.FloatsOf("intA");
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(a[i], expected[i]) << i;
    EXPECT_EQ(fRun.FloatsOf("intB")[12], 1012.0f);
    void* ioPointer = nullptr;
    memcpy(&ioPointer, At("st"), 8);
    EXPECT_EQ(ioPointer, At("io"));
    EXPECT_EQ(reinterpret_cast<int32_t*>(At("st"))[2], 0); // the selector is left alone

    // A block as long as the chunk, or longer, changes nothing but the I/O table pointer.
    for (int32_t n : {8, 12})
    {
        TQNativeRun run(TQProcessPaths::NativeChainer());
        TQRackScript t;
        lay(t);
        t.Call("Chainer_AdjustMatrixB", "-", -1, n, "-", -1, "coef", "st", "ext", "sh");
        std::vector<unsigned char> out;
        std::string error;
        ASSERT_TRUE(run.Run(t, out, error)) << error;
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(run.FloatsOf("intA")[i], float(i)) << n;
    }
}

} // namespace
