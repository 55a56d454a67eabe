// The DSP-server job script read by its own runner: every command lays out or dumps memory as
// written, and every bad line stops the script with the line, the command and the reason.
#include "peers/dspserver/ZCDspJob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace ZPAPI_1;

namespace
{

// Reports what it was handed: the sum of every count, the first input sample and the side chain.
void Probe(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples, ZefraSoundBuf* outputs,
           int32_t numOutputs, int32_t* result, char* coefficients, char*, ExternStruct* externs,
           sNativeShellInfo* shellInfo)
{
    *result = numInputs * 1000 + numSamples * 10 + numOutputs;
    // Reads sample 0 of input 0 and the shell info without checks, so a script that calls Probe
    // must supply both. An input of 1.0 with 2 side-chain channels gives 3.0.
    outputs[0].fData[0] = inputs[0].fData[0] + float(shellInfo->fSideChainChannels);
    // Carries the extern's size out through the coefficient block, so a later dump of that block
    // shows what the extern line stored.
    std::memcpy(coefficients, &externs[0].size, 4);
}

struct Ran
{
    bool ok = false;
    std::string error;
    std::vector<unsigned char> output;
};

Ran RunScript(const std::string& text)
{
    // The lookup knows one name. Null for any other name is what makes the job report that the
    // module does not export it.
    ZCDspJob job([](const std::string& name) -> void*
                 { return name == "Probe" ? reinterpret_cast<void*>(&Probe) : nullptr; });
    Ran ran;
    std::istringstream in(text);
    // Output and error are filled by reference, so bytes dumped before a failing line can still be
    // looked at beside the error.
    ran.ok = job.Run(in, ran.output, ran.error);
    return ran;
}

std::vector<unsigned char> Bytes(std::initializer_list<unsigned> values)
{
    std::vector<unsigned char> bytes;
    for (unsigned v : values)
        bytes.push_back(static_cast<unsigned char>(v));
    return bytes;
}

} // namespace

TEST(DspJob, CommandsLayOutCallAndDump)
{
    // The word 3f800000 is 1.0f. It goes in at offset 4 and the input buffer points at that same
    // offset, so Probe sees 1.0 as its first sample. A lone "-" passes a null pointer, here for
    // the argument Probe ignores.
    const Ran ran = RunScript("# a comment, then an empty line\n"
                              "\n"
                              "block data 16\n"
                              "words data 4 3f800000 0a0b0c0d\n"
                              "dump data 4 8\n"
                              "block out 8\n"
                              "bufs in 1\n"
                              "buf in 0 data 4 1\n"
                              "bufs outs 1\n"
                              "buf outs 0 out 0 1\n"
                              "externs ext 1\n"
                              "extern ext 0 data 0 77\n"
                              "block coef 8\n"
                              "shell sh\n"
                              "sidechain sh 2\n"
                              "call Probe in 1 64 outs 1 coef - ext sh\n"
                              "dumpresult\n"
                              "dump out 0 4\n"
                              "dump coef 0 4\n"
                              "block ptrs 16\n"
                              "ptr ptrs 0 - 0\n"
                              "fptr ptrs 8 Probe\n"
                              "dump ptrs 0 8\n");
    ASSERT_TRUE(ran.ok) << ran.error;
    // Words are written as numbers but dumped as memory, lowest byte first: 0a0b0c0d comes out as
    // 0d 0c 0b 0a.
    std::vector<unsigned char> expected = Bytes({0x00, 0x00, 0x80, 0x3f, 0x0d, 0x0c, 0x0b, 0x0a});
    // One input, 64 samples and one output make 1641.
    const int32_t result = 1 * 1000 + 64 * 10 + 1;
    const float out = 1.0f + 2.0f;
    const int32_t externSize = 77;
    const unsigned char* r = reinterpret_cast<const unsigned char*>(&result);
    const unsigned char* o = reinterpret_cast<const unsigned char*>(&out);
    const unsigned char* e = reinterpret_cast<const unsigned char*>(&externSize);
    // The pieces are appended in the order of the script's dump commands: result, output sample,
    // coefficient, then pointer field.
    expected.insert(expected.end(), r, r + 4);
    expected.insert(expected.end(), o, o + 4);
    expected.insert(expected.end(), e, e + 4);
    // The dump stops at 8 bytes, before the function pointer at offset 8, whose value can differ
    // from run to run.
    expected.insert(expected.end(), 8, 0); // the null pointer field
    EXPECT_EQ(ran.output, expected);
}

TEST(DspJob, BadLinesStopTheScriptAndSayWhy)
{
    struct Case
    {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frob x", "line 1 (frob): unknown command"},
        {"block a 4\nblock", "line 2 (block): too few arguments"},
        {"words a", "line 1 (words): too few arguments"},
        {"ptr a 0 b", "line 1 (ptr): too few arguments"},
        {"fptr a 0", "line 1 (fptr): too few arguments"},
        {"buf a 0 b 0", "line 1 (buf): too few arguments"},
        {"extern a 0 b 0", "line 1 (extern): too few arguments"},
        {"shell", "line 1 (shell): too few arguments"},
        {"sidechain a", "line 1 (sidechain): too few arguments"},
        {"call Probe a 1 2 b 1 c d e", "line 1 (call): too few arguments"},
        {"dump a 0", "line 1 (dump): too few arguments"},
        {"block a four", "line 1 (block): bad number four"},
        {"words nothing 0 1", "line 1 (words): unknown object nothing"},
        {"block a 4\nwords a 0 1 2", "line 2 (words): range outside a"},
        {"block a 4\nwords a 0 xyz", "line 2 (words): bad word xyz"},
        {"block a 8\nptr a 0 nothing 0", "line 2 (ptr): unknown object nothing"},
        {"block a 8\nfptr a 0 Absent", "line 2 (fptr): module does not export Absent"},
        {"call Absent a 1 2 b 1 c d e f", "line 1 (call): module does not export Absent"},
        {"block a 4\ndump a 2 4", "line 2 (dump): range outside a"},
    };
    for (const Case& c : cases)
    {
        // Every case gets a new job, so block "a" of one script is unknown to the next.
        const Ran ran = RunScript(c.script);
        EXPECT_FALSE(ran.ok) << c.script;
        EXPECT_EQ(ran.error, c.error) << c.script;
    }
}
