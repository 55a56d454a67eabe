// The whole way: PluginShell.bundle loaded through the chainer's proxy, its memory allocated by
// the host from its 'PmRq', its process function bound from 'sPTP' and 'sPFN', the rack's offsets
// set through the entry points, and the unit run by the mixer path on the loopback device. Slot
// edits made with the bundle's test control change what reaches the device outputs.
#include "ShellAudioHost.h"
#include "ShellLoopbackRig.h"

#include "tests/peers/shell/TQShellFixture.h"

namespace
{

using namespace tq_shell_test;

static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

class ShellAudioBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(rig.Open());
        ASSERT_EQ(0, proxy.LoadPluginDLL());
        ASSERT_EQ(0, proxy.CreateAlg());
        created = true;
        ASSERT_EQ(0,
                  proxy.InitAlgToHardware(&ShellAudioHost::Callback, reinterpret_cast<long>(&host), 48000));
        index = control.Count() - 1;
        ASSERT_GE(index, 0);
        ASSERT_EQ(0, host.memory.AllocateProcessMemoryForPlugin(proxy));
        ASSERT_EQ(zxZefraV9_7::eNoErr, proxy.InitNativeProcessFunc(function));
        ASSERT_NE(function.GetMainProcessFunc(), nullptr);
        const tq_test::TQMatrix& m = rig.matrix;
        const int in = int(m.firstInput), out = int(m.firstOutput), internal = int(m.firstInternal);
        ASSERT_EQ(0, proxy.SetChainerInputsOffset(in, in + 1));
        ASSERT_EQ(0, proxy.SetChainerOutputsOffset(out, out + 1));
        ASSERT_EQ(0, proxy.SetChainerInternalChannelsOffset(internal));
        ASSERT_EQ(0, proxy.SetChainerSideChainOffset(internal + 4, internal + 5));

        unit.memory = &host.memory;
        unit.processFunction = &function;
        ASSERT_NO_FATAL_FAILURE(rig.Run(unit));
    }

    void TearDown() override
    {
        rig.Close();
        if (created)
            proxy.DisposeAlg();
    }

    size_t Wrong(size_t delay, double gain, double tolerance)
    {
        return ShellLoopbackRig::Wrong(rig.Stream(8, 0.5f), delay, gain, tolerance);
    }

    ShellLoopbackRig rig;
    ShellAudioHost host;
    zxZefraV9_7::ZCChainerInstanceProxy proxy{ChainerComponent("TQCS")};
    bool created = false;
    TestControl control;
    int index = -1;
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs unit;
};

} // namespace

TEST_F(ShellAudioBundle, SlotEditsReachTheDeviceOutputs)
{
    EXPECT_EQ(Wrong(0, 1.0, 0.0), 0u) << control.Dump(index);

    int result = -1;
    control.Run(index, "insert 0 TGAN", &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    control.Run(index, "param 0 0 250", &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Wrong(0, std::pow(10.0, -6.0 / 20.0), 1e-6), 0u) << control.Dump(index);

    control.Run(index, "insert 1 TDLY", &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    EXPECT_EQ(Wrong(64, std::pow(10.0, -6.0 / 20.0), 1e-6), 0u) << control.Dump(index);

    control.Run(index, "bypass 0", &result);
    ASSERT_EQ(result, 0);
    control.Run(index, "delete 1", &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Wrong(0, 1.0, 0.0), 0u) << control.Dump(index);
}

TEST_F(ShellAudioBundle, StockPlugInsRunAtTheRateTheHostGaveAndFollowARateChange)
{
    int result = -1;
    control.Run(index, "insert 0 ZSDL", &result); // the stock delay, from the bundle's own installation
    ASSERT_EQ(result, 0) << control.Dump(index);
    control.Run(index, "param 0 0 10", &result); // 10 ms
    ASSERT_EQ(result, 0);
    // Fresh: its line is silent, so the first 480 samples (10 ms at 48 kHz) are zeros.
    EXPECT_EQ(Wrong(480, 1.0, 1e-6), 0u) << control.Dump(index);

    ASSERT_EQ(0, proxy.ChangeSampleRate(96000));
    const ShellStreamed s = rig.Stream(32, 0.5f);
    size_t wrong = 0;
    for (int c = 0; c < 2; ++c)
        for (size_t n = 960; n < s.out[c].size(); ++n)
            wrong += std::fabs(double(s.out[c][n]) - double(s.in[c][n - 960])) > 1e-6;
    EXPECT_EQ(wrong, 0u) << "10 ms are 960 samples at 96 kHz";
    EXPECT_EQ(-50, proxy.ChangeSampleRate(0));
}
