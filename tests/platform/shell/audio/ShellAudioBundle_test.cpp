// The whole way: PluginShell.bundle loaded through the chainer's proxy, its memory allocated by
// the host from its 'PmRq', its process function bound from 'sPTP' and 'sPFN', the rack's offsets
// set through the entry points, and the unit run by the mixer path on the loopback device. Slot
// edits made with the bundle's test control change what reaches the device outputs.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"
#include "tests/platform/shell/TQShellFixture.h"

#include <cmath>

namespace
{

using namespace tq_test;
using namespace tq_shell_test;

// Drives one chainer instance from loading to disposal and compares the samples leaving a stepped
// loopback device with those fed in. SetUp builds the device and mixer path first, then creates
// the chainer, allocates its memory, binds its process function, sets its channel offsets and only
// then adds the unit and starts streaming. The test edits slots by command, and after each round
// of edits Wrong streams eight blocks and counts the samples that miss the expected delay and
// gain. The running count of fed samples keeps the sine in phase across streams.
static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

constexpr int kBlock = 256;
constexpr double kPi = 3.14159265358979323846;

// The host of one chainer: memory messages answered from its process memory, slot-edit queries
// answered "allowed", every other message taken.
struct AudioHost
{
    zxZefraV9_7::ZCProcessMemoryNative memory;
    zxZefraV9_7::ZCCallBackNative native{memory};

    static int Callback(int message, long reference, void* a, void* b, void* c)
    {
        // The reference is the AudioHost's address, passed as a long to InitAlgToHardware, so the
        // cast back needs a long as wide as a pointer and a host that outlives the chainer.
        AudioHost& host = *reinterpret_cast<AudioHost*>(reference);
        switch (message)
        {
        // The number in a selects the query: 3 writes 1 to fSecondValue, 5 writes 0 to fKind, and
        // a null b or another number leaves the record alone but still returns 0.
        case 56:
            if (b != nullptr && reinterpret_cast<intptr_t>(a) == 3)
                static_cast<ZSChainerInfo*>(b)->fSecondValue = 1; // the edit may go ahead
            if (b != nullptr && reinterpret_cast<intptr_t>(a) == 5)
                static_cast<ZSChainerInfo*>(b)->fKind = 0; // not in Show mode
            return 0;
        case 16: case 17: case 18: case 19: case 28: case 36: case 51: case 53:
            return 0;
        default:
            // The common callback is handed the address of native, not of the AudioHost, so the
            // reference has to be swapped here.
            return zxZefraV9_7::CommonCallBack(message, reinterpret_cast<long>(&host.native), a, b, c);
        }
    }
};

class ShellAudioBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tq_coreaudio::ResetVirtualDevices();
        loop = tq_coreaudio::LoopbackDeviceID();
        ASSERT_TRUE(tq_coreaudio::SetStepped(loop, true));
        ASSERT_TRUE(matrix.Init());
        device = new ZCTQCoreAudioDevice(nullptr, loop, false, true);
        ASSERT_EQ(0, device->SetCurrentBufferSize(kBlock));
        ASSERT_EQ(0, device->SetActive(true));
        ASSERT_TRUE(path.Make(device, matrix));

        ASSERT_EQ(0, proxy.LoadPluginDLL());
        ASSERT_EQ(0, proxy.CreateAlg());
        // Set only after CreateAlg succeeds: a failed ASSERT in SetUp still leads to TearDown,
        // which must not dispose an alg that was never created.
        created = true;
        ASSERT_EQ(0, proxy.InitAlgToHardware(&AudioHost::Callback, reinterpret_cast<long>(&host), 48000));
        index = control.Count() - 1;
        ASSERT_GE(index, 0);
        ASSERT_EQ(0, host.memory.AllocateProcessMemoryForPlugin(proxy));
        ASSERT_EQ(zxZefraV9_7::eNoErr, proxy.InitNativeProcessFunc(function));
        ASSERT_NE(function.GetMainProcessFunc(), nullptr);
        const int in = int(matrix.firstInput), out = int(matrix.firstOutput), internal = int(matrix.firstInternal);
        ASSERT_EQ(0, proxy.SetChainerInputsOffset(in, in + 1));
        ASSERT_EQ(0, proxy.SetChainerOutputsOffset(out, out + 1));
        ASSERT_EQ(0, proxy.SetChainerInternalChannelsOffset(internal));
        ASSERT_EQ(0, proxy.SetChainerSideChainOffset(internal + 4, internal + 5));

        unit.memory = &host.memory;
        unit.processFunction = &function;
        ASSERT_EQ(0, path.connection->AddProcessUnit(&unit, 0));
        path.connection->AddInputChannel(-1);
        path.connection->AddOutputChannel(-1);
        ASSERT_EQ(0, device->SetStreaming(true));
    }

    void TearDown() override
    {
        if (device != nullptr)
        {
            // Streaming stops before the path goes, the path goes while the device it needs still
            // exists, and the alg is disposed after both, since the path was given a unit pointing
            // at its memory and function.
            device->SetStreaming(false);
            path.Destroy(device);
            device->Release();
        }
        if (created)
            proxy.DisposeAlg();
        tq_coreaudio::ResetVirtualDevices();
    }

    // Streams a 1 kHz sine; out[c][n] against in[c][n].
    void Stream(int blocks, std::vector<float> (&in)[2], std::vector<float> (&out)[2])
    {
        std::vector<float> input(size_t(blocks) * kBlock * 2);
        for (auto& v : in)
            v.clear();
        for (auto& v : out)
            v.clear();
        for (size_t k = 0; k < size_t(blocks) * kBlock; ++k)
            for (int c = 0; c < 2; ++c)
            {
                // Adding c shifts channel 1 by one radian, so swapped channels would not match,
                // and fed + k carries on the phase of the last call.
                input[2 * k + size_t(c)] = float(0.5 * std::sin(2.0 * kPi * 1000.0 * double(fed + k) / 48000.0 + c));
                in[c].push_back(input[2 * k + size_t(c)]);
            }
        fed += size_t(blocks) * kBlock;
        ASSERT_TRUE(tq_coreaudio::FeedInput(loop, input));
        ASSERT_TRUE(tq_coreaudio::Step(loop, unsigned(blocks)));
        const std::vector<float> output = tq_coreaudio::TakeOutput(loop);
        ASSERT_EQ(output.size(), input.size());
        for (size_t k = 0; 2 * k + 1 < output.size(); ++k)
            for (int c = 0; c < 2; ++c)
                out[c].push_back(output[2 * k + size_t(c)]);
    }

    // Samples of both channels that are not in[n - delay] x gain (within tolerance).
    size_t Wrong(size_t delay, double gain, double tolerance)
    {
        std::vector<float> in[2], out[2];
        Stream(8, in, out);
        size_t wrong = 0;
        for (int c = 0; c < 2; ++c)
            for (size_t n = 0; n < out[c].size(); ++n)
            {
                // With delay 64, sample 63 must be 0 and sample 64 must equal in[0] x gain. Zeros
                // are right only for the first stream after a delay is inserted, when it holds no
                // earlier audio.
                const double expected = n < delay ? 0.0 : in[c][n - delay] * gain;
                if (std::fabs(out[c][n] - expected) > tolerance)
                    ++wrong;
            }
        return wrong;
    }

    AudioDeviceID loop = 0;
    TQMatrix matrix;
    TQMixerPath path;
    ZCTQCoreAudioDevice* device = nullptr;
    AudioHost host;
    zxZefraV9_7::ZCChainerInstanceProxy proxy{ChainerComponent("TQCS")};
    bool created = false;
    TestControl control;
    int index = -1;
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs unit;
    size_t fed = 0;
};

} // namespace

TEST_F(ShellAudioBundle, SlotEditsReachTheDeviceOutputs)
{
    EXPECT_EQ(Wrong(0, 1.0, 0.0), 0u) << control.Dump(index);

    int result = -1;
    control.Run(index, "insert 2 TGAN", &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    control.Run(index, "param 2 0 250", &result);
    ASSERT_EQ(result, 0);
    // -6 dB is a factor of about 0.5012, so the 0.5 sine should peak near 0.2506.
    EXPECT_EQ(Wrong(0, std::pow(10.0, -6.0 / 20.0), 1e-6), 0u) << control.Dump(index);

    control.Run(index, "insert 5 TDLY", &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    EXPECT_EQ(Wrong(64, std::pow(10.0, -6.0 / 20.0), 1e-6), 0u) << control.Dump(index);

    control.Run(index, "bypass 2", &result);
    ASSERT_EQ(result, 0);
    control.Run(index, "delete 5", &result);
    ASSERT_EQ(result, 0);
    // With the gain bypassed and the delay deleted, the tolerance is back to 0.0: every sample
    // must equal its input exactly.
    EXPECT_EQ(Wrong(0, 1.0, 0.0), 0u) << control.Dump(index);
}
