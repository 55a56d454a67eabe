// LV2 plug-ins the whole way: PluginShell.bundle loaded through the chainer's proxy, its memory
// allocated by the host, the unit run by the mixer path on the loopback device, the test LV2 path
// holding Debian's swh amp, x42 nodelay and fil4 and swh's artificial latency. The amp at -6.0206 dB
// halves both channels; nodelay's delay, changed while it runs, is seen at idle and announced with
// code 18, sub-code 5, and the rack's latency follows; a latency beyond the delay stage is marked in
// the menu. A running plug-in's state goes into its slot's own chunk.
#include "ShellAudioHost.h"
#include "ShellLoopbackRig.h"

#include "tests/peers/shell/TQShellFixture.h"

#include <cstdlib>
#include <filesystem>

namespace
{

using namespace tq_shell_test;

class LV2Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string path = std::getenv("LV2_PATH");
        std::filesystem::create_directories(path);
        for (const char* bundle : {"amp-swh.lv2", "nodelay.lv2", "latency-swh.lv2", "fil4.lv2"})
            std::filesystem::create_directory_symlink(std::string("/usr/lib/lv2/") + bundle,
                                                      path + "/" + bundle);
    }
};

static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
static ::testing::Environment* const gLV2 = ::testing::AddGlobalTestEnvironment(new LV2Environment);

// The id the shell pinned for a URI, from its table in the user's data folder.
std::string PinnedId(const std::string& uri)
{
    const std::string table = tq_test::ReadFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Zefra/LV2/ids");
    const size_t at = table.find("\t" + uri + "\n");
    return at == std::string::npos || at < 4 ? std::string() : table.substr(at - 4, 4);
}

// A stereo chainer of the bundle, its unit run by the mixer path on the loopback device.
class ShellAudioBundleLV2 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(rig.Open());
        ASSERT_EQ(0, proxy.LoadPluginDLL());
        ASSERT_EQ(0, proxy.CreateAlg());
        ASSERT_EQ(0,
                  proxy.InitAlgToHardware(&ShellAudioHost::Callback, reinterpret_cast<long>(&host), 48000));
        index = control.Count() - 1;
        ASSERT_EQ(0, host.memory.AllocateProcessMemoryForPlugin(proxy));
        ASSERT_EQ(zxZefraV9_7::eNoErr, proxy.InitNativeProcessFunc(function));
        const tq_test::TQMatrix& m = rig.matrix;
        const int in = int(m.firstInput), out = int(m.firstOutput), internal = int(m.firstInternal);
        ASSERT_EQ(0, proxy.SetChainerInputsOffset(in, in + 1));
        ASSERT_EQ(0, proxy.SetChainerOutputsOffset(out, out + 1));
        ASSERT_EQ(0, proxy.SetChainerInternalChannelsOffset(internal));
        unit.memory = &host.memory;
        unit.processFunction = &function;
        ASSERT_NO_FATAL_FAILURE(rig.Run(unit));
    }

    void TearDown() override
    {
        rig.Close();
        proxy.DisposeAlg();
    }

    ShellLoopbackRig rig;
    ShellAudioHost host;
    zxZefraV9_7::ZCChainerInstanceProxy proxy{ChainerComponent("TQCS")};
    TestControl control;
    int index = -1;
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs unit;
};

} // namespace

TEST_F(ShellAudioBundleLV2, AKnownAnswerAndALatencyThatChangesWhileItRuns)
{
    const std::string amp = PinnedId("http://plugin.org.uk/swh-plugins/amp");
    const std::string nodelay = PinnedId("http://gareus.org/oss/lv2/nodelay");
    ASSERT_EQ(amp.size(), 4u);
    ASSERT_EQ(nodelay.size(), 4u);
    int result = -1;
    control.Run(index, "insert 0 " + amp, &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    control.Run(index, "param 0 0 -6.0206", &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ShellLoopbackRig::Wrong(rig.Stream(8, 0.5f), 0, 0.5, 1e-6), 0u) << control.Dump(index);

    control.Run(index, "insert 1 " + nodelay, &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    EXPECT_NE(control.Dump(index).find("latency 0 "), std::string::npos) << control.Dump(index);
    control.Run(index, "param 1 0 256", &result);
    ASSERT_EQ(result, 0);
    rig.Stream(2, 0.5f);
    control.Run(index, "idle", &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(host.latencyChanged, std::vector<int>{1});
    EXPECT_NE(control.Dump(index).find("latency 256 "), std::string::npos) << control.Dump(index);
    // Announced once: the next idle has nothing new.
    control.Run(index, "idle", &result);
    EXPECT_EQ(host.latencyChanged.size(), 1u);

    // A latency beyond what the delay stage pads is marked in the menu once the plug-in ran (swh's
    // artificial latency: 2.5 s).
    const std::string title = "Artificial latency \xE2\x80\x94 Steve Harris";
    EXPECT_NE(control.Run(index, "menu-tree 6").find(title + "\n"), std::string::npos);
    const std::string reply = control.Run(index, "menu-choose 6 Insert > Utility > " + title, &result);
    ASSERT_EQ(result, 0) << reply << "\n" << control.Run(index, "menu-tree 6");
    EXPECT_NE(control.Run(index, "menu-tree 7")
                  .find(title + " (latency 120000 samples: more than the delay stage pads)\n"),
              std::string::npos)
        << control.Run(index, "menu-tree 7");
}

// The session keeps each slot's own chunk (and the host copies a slot through it): it carries the
// state the plug-in runs with, as the rack's chunk does, also once its controls have changed.
TEST_F(ShellAudioBundleLV2, ASlotsOwnChunkCarriesTheStateItsPlugInRunsWith)
{
    const std::string fil4 = PinnedId("http://gareus.org/oss/lv2/fil4#stereo");
    ASSERT_EQ(fil4.size(), 4u);
    int result = -1;
    control.Run(index, "insert 0 " + fil4, &result);
    ASSERT_EQ(result, 0) << control.Dump(index);
    control.Run(index, "param 0 1 3", &result);
    ASSERT_EQ(result, 0);
    rig.Stream(2, 0.5f);
    zxZefraV9_7::Utils::ZCStMemObj chunk;
    ASSERT_EQ(0, proxy.GetChildChunk(0, chunk, false, uint32_t(Code("XPst"))));
    const std::string own(chunk.GetPtr(), chunk.GetPtrSize());
    EXPECT_NE(own.find("fil4#kbtuning&gt; &quot;440.0&quot;"), std::string::npos) << own;
}
