// The representative rack's table and memory.
#include "tests/process/support/TQRepresentativeRack.h"

#include "tests/process/support/TQTableBuilder.h"

#include <string>
#include <vector>

namespace
{

// Writes the script text for a run of the chainer; nothing is executed here. Job lays the memory
// out once, then repeats inputs, call and dumps per block, so states and delay lines carry over
// from one block to the next. LayOut turns the rows of Entries into coefficient and state blocks
// plus a table entry per row, and the names E builds from the row index tie those blocks to the
// entry and to the later dump. LayOut, WriteInputs and DumpAll must get the same maxSamples, since
// it sets the block sizes.
constexpr int kLineFloats = 10240; // five delay lines of 2048 floats
// Room for the largest state here: the wrapper's two pointers and seven words end at byte 44. One
// fixed size lets rows without states be dumped like the others.
constexpr int kStateBytes = 64;
// Index of the WrapperUtilityFunc row in Entries. LayOut finds that row by name but DumpAll by
// this number, so moving the row means changing it too.
constexpr int kWrapperEntry = 16;

uint32_t I(int32_t v)
{
    return uint32_t(v);
}
// Keeps the bit pattern, not the value: 0.25f becomes 0x3E800000, where a plain conversion would
// give 0.
uint32_t F(float f)
{
    return TQFloatBits(f);
}

// Rounds up to a multiple of four: 5 gives 8, 8 stays 8, 0 stays 0.
int Padded(int n)
{
    return (n + 3) & ~3;
}

std::string E(int i, const char* what)
{
    return "e" + std::to_string(i) + what;
}

struct RackEntry
{
    const char* routine;
    std::vector<uint32_t> coefficients;
    std::vector<uint32_t> states;
    bool usesLines;
};

// The row order is the table order. The number of rows must equal kEntries, which sizes the table
// block: with 21 rows the terminating entry would fall past its end.
std::vector<RackEntry> Entries()
{
    return {
        {"MatrixCopy", {I(2), I(0), I(8), I(1), I(9)}, {}, false},
        {"MatrixGain", {I(2), I(2), I(10), F(0.25f), I(3), I(11), F(-0.25f)}, {}, false},
        {"MatrixGainV", {I(2), I(4), I(12), F(1.5f), I(5), I(13), F(-0.75f)}, {}, false},
        {"ZefraSoundBufGain", {I(2), I(28), I(30), F(0.5f), I(29), I(31), F(2.0f)}, {}, false},
        {"MatrixPanV", {I(1), I(6), I(7), I(14), I(15), F(0.7f), F(0.3f), F(0.6f), F(0.4f)}, {}, false},
        {"MatrixSummer",
         {I(2), I(3), I(16), F(0.5f), I(0), I(1), I(2), I(2), I(17), F(2.0f), I(3), I(4)},
         {},
         false},
        {"MatrixSummerV",
         {I(2), I(4), I(18), F(0.25f), I(8), I(9), I(10), I(11), I(1), I(19), F(3.0f), I(12)},
         {},
         false},
        {"ZefraSoundBuffSummer", {I(1), I(2), I(30), F(9.0f), I(28), I(29)}, {}, false},
        {"MatrixMixer",
         {I(2), F(0.9f), I(3), I(20), I(0), F(0.1f), I(5), F(0.2f), I(7), F(0.3f), I(2), I(21), I(14),
          F(1.1f), I(15), F(-0.4f)},
         {},
         false},
        {"MatrixMixerV",
         {I(2), F(1.1f), I(2), I(22), I(16), F(0.6f), I(17), F(0.3f), I(3), I(23), I(18), F(0.2f), I(19),
          F(0.3f), I(13), F(0.4f)},
         {},
         false},
        {"MatrixMixerWithDelay",
         {I(1), F(1.0f), I(0), I(2047), F(1.05f), F(0.01f), F(1.0f), I(2), I(24), I(0), I(0), I(10), F(0.5f),
          I(1), I(2048), I(100), F(0.25f)},
         {F(0.0f), I(0)},
         true},
        {"ZefraSoundBufMixerWithDelay",
         {I(1), F(0.8f), I(0), I(2047), F(1.02f), F(0.0f), F(1.0f), I(1), I(31), I(29), I(4096), I(33),
          F(0.8f)},
         {F(0.0f), I(5)},
         true},
        {"MatrixSmoothGain",
         {F(0.99f), I(2), I(20), I(25), F(1.0f), I(21), I(26), F(0.3f)},
         {F(0.0f), F(0.0f), F(1.0f), F(0.0f)},
         false},
        {"MatrixSmoothGainV",
         {F(0.95f), I(2), I(22), I(27), F(0.8f), I(23), I(23), F(0.5f)},
         {F(0.1f), F(0.0f), F(0.9f), F(0.0f)},
         false},
        {"MatrixSmoothDelay",
         {I(2), I(2047), I(40), F(1.1f), F(0.001f), F(1.0f), I(24), I(24), I(6144), I(25), I(25), I(8192)},
         {F(1.0f), I(0), I(0), I(0)},
         true},
        {"MatrixMuxWithSmoothedGainV",
         {F(0.3f), I(0), I(0), I(0), I(2), I(26), I(27), I(10), I(12), I(13), I(11)},
         {},
         false},
        {"WrapperUtilityFunc",
         {I(1), I(0), I(1), F(0.5f)},
         {},
         false}, // coefficients of the wrapped MatrixGain
        {"MatrixVUs", {I(8), I(20), I(21), I(22), I(23), I(24), I(25), I(26), I(27)}, {}, false},
        {"MatrixVUsV", {I(8), I(8), I(9), I(10), I(11), I(12), I(13), I(14), I(15)}, {}, false},
        {"ZefrawSoundBuffVUs", {I(4), I(28), I(29), I(30), I(31)}, {}, false},
    };
}

} // namespace

void TQRepresentativeRack::LayOut(TQRackScript& s, int maxSamples)
{
    const int floats = Padded(maxSamples);
    s.SoundBufs("arr", kBuffers);
    for (int i = 0; i < 28; ++i)
    {
        const std::string b = "buf" + std::to_string(i);
        s.Block(b, 4 * size_t(floats)).SoundBuf("arr", i, b);
    }
    // Two interleaved stereo buffers behind records 28, 29 and 30, 31.
    s.Block("il0", 8 * size_t(floats)).Block("il1", 8 * size_t(floats));
    // Stride 2 with a 4-byte offset puts sample n of record 29 at byte 4 + 8n, between the samples
    // of record 28.
    s.SoundBuf("arr", 28, "il0", 0, 2).SoundBuf("arr", 29, "il0", 4, 2);
    s.SoundBuf("arr", 30, "il1", 0, 2).SoundBuf("arr", 31, "il1", 4, 2);

    s.Block("lines", 4 * kLineFloats).Externs("rext", 1).Extern("rext", 0, "lines", 0, 4 * kLineFloats);
    s.Block("sel", 8).Ints("sel", 0, {0, 1});
    // One entry more than the rack has, for the terminator: 21 * 68 = 1428 bytes.
    s.Block("table", TQTableBuilder::TableBytes(kEntries + 1));
    s.Block("coef", 8).Ints("coef", 0, {0, 0});
    s.Externs("ext", 2).Extern("ext", 1, "table", 0, int32_t(TQTableBuilder::TableBytes(kEntries + 1)));
    s.Shell("sh");

    const std::vector<RackEntry> entries = Entries();
    for (int i = 0; i < int(entries.size()); ++i)
    {
        const RackEntry& r = entries[size_t(i)];
        s.Block(E(i, "c"), 4 * r.coefficients.size()).Words(E(i, "c"), 0, r.coefficients);
        s.Block(E(i, "s"), kStateBytes).Words(E(i, "s"), 0, r.states);
        TQTableEntry entry;
        entry.function = r.routine;
        entry.bank0 = E(i, "c");
        entry.bank1 = E(i, "c");
        entry.selector = "sel";
        entry.states = E(i, "s");
        entry.externs = r.usesLines ? "rext" : "-";
        // The input and output indices keep their default 0, so a routine gets the whole array and
        // its coefficient words can name records by their number in "arr".
        entry.numInputs = kBuffers;
        entry.numOutputs = kBuffers;
        if (i == 1)
        {
            // Bank 1 selected through selector word 1; bank 0 holds other gains.
            s.Block("e1c0", 4 * r.coefficients.size())
                .Words("e1c0", 0, {I(2), I(2), I(10), F(9.0f), I(3), I(11), F(9.0f)});
            // The other rows have the same block in both banks, so only this one can show a wrong
            // bank choice: gains of 9 instead of 0.25 and -0.25.
            entry.bank0 = "e1c0";
            entry.selectorOffset = 4;
        }
        if (std::string(r.routine) == "WrapperUtilityFunc")
        {
            // MatrixGain on records 14 and 15 (its inputs 0 and 1), output record 15, peak after the list.
            s.Block("wst", 4);
            s.Function(E(i, "s"), 0, "MatrixGain").Pointer(E(i, "s"), 8, "wst");
            s.Ints(E(i, "s"), 16, {2, 0, 1, 3, 14, 15, 15});
        }
        TQTableBuilder::Write(s, "table", size_t(i), entry);
    }
    // A default entry has an empty function name, which Write turns into zeros.
    TQTableBuilder::Write(s, "table", size_t(entries.size()), TQTableEntry());
}

void TQRepresentativeRack::WriteInputs(TQRackScript& s, int maxSamples, int block)
{
    const int floats = Padded(maxSamples);
    // Block 0 starts from 12345, block 1 from 20264. Values are drawn in sequence across buffers 0
    // to 7 and then il0, so a change of size or order changes the signals from that point on.
    uint32_t seed = 12345u + 7919u * uint32_t(block);
    auto next = [&]()
    {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator. The 24 left give -1 for
        // 0 and 1 - 2^-23 for the largest, and fit a float exactly.
        return float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23); // in [-1, 1)
    };
    for (int i = 0; i < 8; ++i)
    {
        std::vector<float> v(static_cast<size_t>(floats));
        for (float& x : v)
            x = next();
        s.Floats("buf" + std::to_string(i), 0, v);
    }
    std::vector<float> il(2 * size_t(floats));
    for (float& x : il)
        x = next() * 0.5f;
    s.Floats("il0", 0, il);
}

void TQRepresentativeRack::DumpAll(TQRackScript& s, int maxSamples)
{
    const int floats = Padded(maxSamples);
    for (int i = 0; i < 28; ++i)
        s.Dump("buf" + std::to_string(i), 0, 4 * size_t(floats));
    s.Dump("il0", 0, 8 * size_t(floats)).Dump("il1", 0, 8 * size_t(floats));
    // The wrapper's state block starts with two pointer fields, which differ between builds.
    for (int i = 0; i < kEntries; ++i)
        s.Dump(E(i, "s"), i == kWrapperEntry ? 16 : 0, i == kWrapperEntry ? kStateBytes - 16 : kStateBytes);
    s.Dump("lines", 0, 4 * kLineFloats);
}

TQRackScript TQRepresentativeRack::Job(int blockSize, int numBlocks)
{
    TQRackScript s;
    LayOut(s, blockSize);
    for (int b = 0; b < numBlocks; ++b)
    {
        WriteInputs(s, blockSize, b);
        s.Call("MixerChainerProc", "arr", -1, blockSize, "-", -1, "coef", "-", "ext", "sh").DumpResult();
        DumpAll(s, blockSize);
    }
    return s;
}
