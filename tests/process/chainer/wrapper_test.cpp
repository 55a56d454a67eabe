// The wrapper routine: a wrapped process function runs on records picked from the buffer array,
// with clamped counts and side-chain channels, and its outputs' peaks land in the state block.
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQRoutineCase.h"

#include "process/api/ZPProcessAPI.h"

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

using namespace ZPAPI_1;

namespace
{

struct WrappedCall
{
    std::vector<ZefraSoundBuf> inputs;
    int32_t numInputs;
    int32_t numSamples;
    std::vector<ZefraSoundBuf> outputs;
    int32_t numOutputs;
    int32_t* result;
    char* coefficients;
    char* states;
    ExternStruct* externs;
    sNativeShellInfo* shell;
    int32_t sideChain;
};

std::vector<WrappedCall> gCalls;
float gWrite = 0.0f; // written to every sample of every output by the wrapped function

void Wrapped(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples, ZefraSoundBuf* outputs,
             int32_t numOutputs, int32_t* result, char* coefficients, char* states, ExternStruct* externs,
             sNativeShellInfo* shell)
{
    // The local arrays always hold ten records; a count above ten would read past them.
    WrappedCall call{std::vector<ZefraSoundBuf>(inputs, inputs + 10),
                     numInputs,
                     numSamples,
                     std::vector<ZefraSoundBuf>(outputs, outputs + 10),
                     numOutputs,
                     result,
                     coefficients,
                     states,
                     externs,
                     shell,
                     shell != nullptr ? shell->fSideChainChannels : -999};
    gCalls.push_back(call);
    for (int32_t j = 0; j < numOutputs; ++j)
        for (int32_t k = 0; k < numSamples; ++k)
            outputs[j].fData[k * outputs[j].fStride] = (k == 1) ? -gWrite : gWrite / 2;
}

// Scribbles over the records of both local arrays past the ones it was given, as a careless
// plug-in might, after noting the call.
void Scribbling(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples, ZefraSoundBuf* outputs,
                int32_t numOutputs, int32_t* result, char* coefficients, char* states, ExternStruct* externs,
                sNativeShellInfo* shell)
{
    Wrapped(inputs, numInputs, numSamples, outputs, numOutputs, result, coefficients, states, externs, shell);
    memset(static_cast<void*>(inputs + numInputs), 0xA5, size_t(10 - numInputs) * sizeof(ZefraSoundBuf));
    memset(static_cast<void*>(outputs + numOutputs), 0x5A, size_t(10 - numOutputs) * sizeof(ZefraSoundBuf));
}

class Wrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        gWrite = 0.0f;
        fRun.AddLocalFunction("Wrapped", reinterpret_cast<void*>(&Wrapped));
        fRun.AddLocalFunction("Scribbling", reinterpret_cast<void*>(&Scribbling));
        ASSERT_TRUE(fRun.IsLoaded());
    }

    // Buffers b0..b11 of 8 floats in records 0..11 (b5 with stride 2 and 16 floats); wrapper
    // state "ws" naming the wrapped function and state block "wst".
    void LayOut(TQRackScript& s, int32_t ni, int32_t limit, int32_t no, int32_t q, std::vector<int32_t> list,
                std::vector<float> peaks = {})
    {
        s.SoundBufs("arr", 12);
        for (int i = 0; i < 12; ++i)
        {
            const std::string b = "b" + std::to_string(i);
            s.Block(b, i == 5 ? 64 : 32).SoundBuf("arr", i, b, 0, i == 5 ? 2 : 1);
        }
        s.Block("wst", 16).Block("coef", 16).Externs("ext", 1).Shell("sh").SideChain("sh", 4);
        s.Block("ws", 32 + 4 * 40).Function("ws", 0, "Wrapped").Pointer("ws", 8, "wst");
        s.Ints("ws", 16, {ni, limit, no, q}).Ints("ws", 32, list);
        if (!peaks.empty())
            s.Floats("ws", 32 + 4 * size_t(q), peaks);
    }

    bool Run(const TQRackScript& s)
    {
        std::string error;
        const bool ok = fRun.Run(s, fOutput, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    char* At(const std::string& name) { return static_cast<char*>(fRun.Address(name)); }
    float Peak(int32_t q, int j) { return reinterpret_cast<float*>(At("ws") + 32)[q + j]; }

    TQNativeRun fRun{TQProcessPaths::NativeChainer()};
    std::vector<unsigned char> fOutput;
};

TEST_F(Wrapper, NullStatePointerCallsNothingAndWritesNothing)
{
    TQRackScript s;
    LayOut(s, 1, 0, 1, 2, {0, 1});
    s.Call("WrapperUtilityFunc", "arr", 12, 8, "arr", 12, "coef", "-", "ext", "sh");
    ASSERT_TRUE(Run(s));
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(reinterpret_cast<sNativeShellInfo*>(At("sh"))->fSideChainChannels, 4);
}

TEST_F(Wrapper, WrappedFunctionGetsCopiesOfTheListedRecordsAndTheSmallerCounts)
{
    TQRackScript s;
    LayOut(s, 3, 2, 2, 0, {7, 5, 2, 9, 5});
    s.Call("WrapperUtilityFunc", "arr", 2, 6, "-", 12, "coef", "ws", "ext", "sh");
    ASSERT_TRUE(Run(s));
    ASSERT_EQ(gCalls.size(), 1u);
    const WrappedCall& c = gCalls[0];
    ZefraSoundBuf* arr = reinterpret_cast<ZefraSoundBuf*>(At("arr"));
    EXPECT_EQ(c.numInputs, 2); // min(3, argument 2)
    EXPECT_EQ(c.numOutputs, 2);
    EXPECT_EQ(c.numSamples, 6);
    EXPECT_EQ(c.inputs[0].fData, arr[7].fData);
    EXPECT_EQ(c.inputs[1].fData, arr[5].fData);
    EXPECT_EQ(c.inputs[1].fStride, 2);
    EXPECT_EQ(c.inputs[2].fData, arr[2].fData);
    EXPECT_EQ(c.inputs[3].fData, nullptr); // the rest of the local array is zeroed
    EXPECT_EQ(c.outputs[0].fData, arr[9].fData);
    EXPECT_EQ(c.outputs[1].fData, arr[5].fData);
    EXPECT_EQ(c.outputs[2].fData, nullptr);
    EXPECT_EQ(c.coefficients, At("coef"));
    EXPECT_EQ(c.states, At("wst"));
    EXPECT_EQ(static_cast<void*>(c.externs), At("ext"));
    EXPECT_EQ(static_cast<void*>(c.shell), At("sh"));
    EXPECT_EQ(c.sideChain, 2); // 4 limited to 2
}

TEST_F(Wrapper, SideChainLimitAboveTheCountLeavesIt)
{
    TQRackScript s;
    LayOut(s, 1, 6, 1, 0, {0, 1});
    s.Call("WrapperUtilityFunc", "arr", 12, 8, "-", 12, "coef", "ws", "ext", "sh");
    ASSERT_TRUE(Run(s));
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].sideChain, 4);
}

TEST_F(Wrapper, PeaksOfEachOutputThroughItsStrideNeverLowered)
{
    gWrite = 3.0f; // outputs become {1.5, -3, 1.5, ...}
    TQRackScript s;
    // q = ni + no: the peaks follow the index list directly; the second peak starts above 3.
    LayOut(s, 1, 0, 2, 3, {0, 5, 6}, {0.0f, 8.0f});
    s.Call("WrapperUtilityFunc", "arr", 12, 4, "-", 12, "coef", "ws", "ext", "sh");
    ASSERT_TRUE(Run(s));
    EXPECT_EQ(Peak(3, 0), 3.0f);
    EXPECT_EQ(Peak(3, 1), 8.0f);
    EXPECT_EQ(fRun.FloatsOf("b5")[2], -3.0f); // sample 1 of the stride-2 output
    // With q = 0 no peak word is touched.
    gCalls.clear();
    TQNativeRun run(TQProcessPaths::NativeChainer());
    run.AddLocalFunction("Wrapped", reinterpret_cast<void*>(&Wrapped));
    TQRackScript t;
    t.SoundBufs("arr", 2).Block("b0", 32).Block("b1", 32).SoundBuf("arr", 0, "b0").SoundBuf("arr", 1, "b1");
    t.Block("ws", 64).Function("ws", 0, "Wrapped").Pointer("ws", 8, "ws").Ints("ws", 16, {1, 0, 1, 0, 0, 1});
    t.Floats("ws", 40, {-7.0f, -7.0f, -7.0f, -7.0f}).Shell("sh");
    t.Call("WrapperUtilityFunc", "arr", 2, 4, "-", 2, "-", "ws", "-", "sh").Dump("ws", 40, 16);
    std::vector<unsigned char> out;
    std::string error;
    ASSERT_TRUE(run.Run(t, out, error)) << error;
    EXPECT_EQ(TQFloatsAt(out, 0, 4), std::vector<float>(4, -7.0f));
}

TEST_F(Wrapper, EveryCallStartsFromWhollyZeroedRecords)
{
    // Three calls on one stack, the wrapped function scribbling over the local records it was not
    // given each time: every call still finds the listed records whole and every other one zero.
    TQRackScript s;
    LayOut(s, 2, 0, 1, 3, {4, 6, 8});
    s.Function("ws", 0, "Scribbling");
    for (int call = 0; call < 3; ++call)
        s.Call("WrapperUtilityFunc", "arr", 12, 8, "-", 12, "coef", "ws", "ext", "sh");
    ASSERT_TRUE(Run(s));
    ASSERT_EQ(gCalls.size(), 3u);
    ZefraSoundBuf* arr = reinterpret_cast<ZefraSoundBuf*>(At("arr"));
    const ZefraSoundBuf zero = {};
    for (const WrappedCall& c : gCalls)
    {
        EXPECT_EQ(memcmp(&c.inputs[0], &arr[4], sizeof zero), 0);
        EXPECT_EQ(memcmp(&c.inputs[1], &arr[6], sizeof zero), 0);
        EXPECT_EQ(memcmp(&c.outputs[0], &arr[8], sizeof zero), 0);
        for (int r = 2; r < 10; ++r)
            EXPECT_EQ(memcmp(&c.inputs[size_t(r)], &zero, sizeof zero), 0) << "input record " << r;
        for (int r = 1; r < 10; ++r)
            EXPECT_EQ(memcmp(&c.outputs[size_t(r)], &zero, sizeof zero), 0) << "output record " << r;
    }
}

TEST_F(Wrapper, CountsAboveTenAreClampedToTheLocalArrays)
{
    // Twelve inputs and eleven outputs listed: ten of each reach the wrapped function, and the
    // output indices are still read from after all twelve input indices.
    std::vector<int32_t> list;
    for (int i = 0; i < 12; ++i)
        list.push_back(i);
    for (int j = 0; j < 11; ++j)
        list.push_back(11 - j);
    gWrite = 2.0f;
    TQRackScript s;
    LayOut(s, 12, 0, 11, 23, list);
    s.Call("WrapperUtilityFunc", "arr", 50, 4, "-", 50, "coef", "ws", "ext", "sh");
    ASSERT_TRUE(Run(s));
    ASSERT_EQ(gCalls.size(), 1u);
    ZefraSoundBuf* arr = reinterpret_cast<ZefraSoundBuf*>(At("arr"));
    EXPECT_EQ(gCalls[0].numInputs, 10);
    EXPECT_EQ(gCalls[0].numOutputs, 10);
    EXPECT_EQ(gCalls[0].inputs[9].fData, arr[9].fData);
    EXPECT_EQ(gCalls[0].outputs[0].fData, arr[11].fData);
    EXPECT_EQ(gCalls[0].outputs[9].fData, arr[2].fData);
    // Ten peaks written after the list, the eleventh word left alone.
    const float* words = reinterpret_cast<float*>(At("ws") + 32);
    EXPECT_EQ(words[23 + 9], 2.0f);
    EXPECT_EQ(words[23 + 10], 0.0f);
}

// The wrapper around the module's own MatrixGain, in every build: records 3 and 1 become the
// wrapped function's inputs 0 and 1, its gain row writes local 1 from local 0, and the peak of the
// listed output (record 1) is measured.
TEST(WrapperBuilds, WrappedModuleRoutineGivesTheSameBitsInEveryBuild)
{
    TQRackScript s;
    s.SoundBufs("arr", 4);
    for (int i = 0; i < 4; ++i)
        s.Block("b" + std::to_string(i), 16).SoundBuf("arr", i, "b" + std::to_string(i));
    s.Floats("b3", 0, {1.0f, -6.0f, 2.5f, 0.25f});
    s.Block("coef", 16).Words("coef", 0, {TQInt(1), TQInt(0), TQInt(1), TQFloat(0.5f)});
    s.Block("ws", 64).Function("ws", 0, "MatrixGain").Ints("ws", 16, {2, 0, 1, 3, 3, 1, 1});
    s.Floats("ws", 44, {1.0f});
    s.Shell("sh").Call("WrapperUtilityFunc", "arr", 4, 4, "-", 4, "coef", "ws", "-", "sh");
    s.Dump("b1", 0, 16).Dump("ws", 44, 4);
    const std::vector<float> expected = {0.5f, -3.0f, 1.25f, 0.125f, 3.0f};

    std::vector<unsigned char> native;
    std::string error;
    TQNativeRun run(TQProcessPaths::NativeChainer());
    ASSERT_TRUE(run.Run(s, native, error)) << error;
    EXPECT_EQ(TQFloatsAt(native, 0, 5), expected);
    if (!TQProcessPaths::HaveDspServer())
        GTEST_SKIP() << "no DSP-server stand-in";
    for (const char* module : {TQProcessPaths::Chainer32(), TQProcessPaths::Chainer2_32()})
    {
        std::vector<unsigned char> dsp;
        ASSERT_TRUE(TQRunOnDspServer(module, s, dsp, error)) << error;
        EXPECT_EQ(dsp, native) << module;
    }
}

} // namespace
