// LV2 slots on the loopback device: the chainer is a process unit of the mixer path's first
// processing group and a 1 kHz sine streams through a stereo rack whose slot holds Debian's swh amp,
// a mono plug-in that runs once per channel.
#include "ShellLoopbackRig.h"

#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "peers/shell/process/ShellChainProcessor.h"
#include "peers/shell/process/ShellProcessPaths.h"
#include "tests/peers/shell/lv2/TQLV2Bundles.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ShellAudioLV2, AmpAtMinusSixDecibelsHalvesBothChannels)
{
    tq_lv2_test::LV2Folder folder({"amp-swh.lv2"});
    const auto catalogue = folder.Catalogue();
    ShellLoopbackRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Open());
    zxZefraV9_7::ZCProcessMemoryNative memory;
    zxZefraV9_7::ZCCallBackNative callback{memory};
    ShellHostMemory host{&zxZefraV9_7::CommonCallBack, reinterpret_cast<long>(&callback)};
    ShellChainProcessor processor{host, ShellProcessPaths::ChainerModule(), ShellProcessPaths::TestDSP()};
    ZSProcessMemoryRequest request;
    processor.FillProcessMemoryRequest(request);
    memory.SetProcessMemoryRequest(request);
    ASSERT_EQ(0, memory.AllocateProcessMemory());
    zxZefraV9_7::ZCNativeProcessFunc function;
    ASSERT_EQ(zxZefraV9_7::eNoErr,
              function.LoadProcessFunc(ShellProcessPaths::ChainerModule().c_str(), "MixerChainerProc"));
    ZCNativeProcessMemoryAndFuncPtrs unit;
    unit.memory = &memory;
    unit.processFunction = &function;

    ShellChainDescription chain;
    const tq_test::TQMatrix& m = rig.matrix;
    chain.inputs[0] = int32_t(m.firstInput);
    chain.inputs[1] = int32_t(m.firstInput + 1);
    chain.outputs[0] = int32_t(m.firstOutput);
    chain.outputs[1] = int32_t(m.firstOutput + 1);
    chain.internal = int32_t(m.firstInternal);
    chain.slots[3].plugIn = catalogue->FindURI(tq_lv2_test::kAmp);
    ASSERT_TRUE(chain.slots[3].plugIn && chain.slots[3].plugIn->IsLoadable());
    chain.slots[3].instance = 1;
    chain.slots[3].values = {-6.0206f};
    ASSERT_EQ(0, processor.Start(chain));
    rig.Run(unit);
    const ShellStreamed s = rig.Stream(8, 0.5f);
    EXPECT_EQ(ShellLoopbackRig::Wrong(s, 0, 0.5, 1e-6), 0u) << "both channels y = 0.5 x";
    EXPECT_NEAR(ShellLoopbackRig::Peak(s.out[1]), 0.25, 1e-3);
    rig.Close();
}
