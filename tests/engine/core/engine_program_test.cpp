// The whole program on fresh user folders: the built Trelliq.app and the chainer stand-in
// PluginShell.bundle in the build's plug-in folder, two process-API installations in the user's
// application-data folder. TQCInit scans and loads the stand-in, selects the installation of the
// chainer's version and listens on the RPC socket; TQCRelease writes the preferences; a second
// TQCInit reads them back.
#include "TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"

#include <dlfcn.h>
#include <sys/stat.h>

using namespace tq_engine_test;

namespace
{

typedef int (*ListInstances)(char*, int);
typedef int (*Command)(int, const char*, char*, int);

std::string InstallationXML(const std::string& description, const std::string& version)
{
    return "<?xml version=\"1.0\"?>\n<Installation><Description>" + description + "</Description><Version>" +
           version + "</Version><Vendor>Zefra</Vendor></Installation>\n";
}

class EngineProgramTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
        const std::string root = m_Folder / "data/Zefra/ZPAPI";
        tq_test::WriteFile(root + "/Main/Installation.xml", InstallationXML("Main plug-ins", "9.7.0.0"));
        tq_test::WriteFile(root + "/Extra/Installation.xml", InstallationXML("Extra plug-ins", "9.6.1.0"));
        tq_test::MakeFolders(root + "/Main/Plug-Ins");
        tq_test::MakeFolders(root + "/Extra/Plug-Ins");
        // The process-wide dictionary module the plug-ins share, from this build.
        const std::string module = TQ_DICTIONARY_MODULE;
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            zxZefraV9_7::FM::ZCStPath(module.substr(0, module.rfind('/')).c_str()));
    }

    // The stand-in's test control, from the bundle the engine loaded.
    void* Shell(const char* name) const
    {
        void* library = ::dlopen((std::string(TQ_SHELL_BUNDLE) + "/Contents/MacOS/PluginShell").c_str(),
                                 RTLD_NOW | RTLD_NOLOAD);
        return library != nullptr ? ::dlsym(library, name) : nullptr;
    }
};

} // namespace

TEST_F(EngineProgramTest, StartsOnTheBuiltApplicationWithTheChainerStandIn)
{
    ASSERT_EQ(Start(TQ_APP_BUNDLE), 0);
    auto* engine = static_cast<ZCTrelliqCore*>(m_Engine);
    // The stand-in was scanned and its dummy chainer loaded for the dummy rack.
    ASSERT_NE(engine->DummyRack(), nullptr);
    EXPECT_TRUE(engine->DummyRack()->IsDummyRack());
    auto list = reinterpret_cast<ListInstances>(Shell("PluginShellTest_ListInstances"));
    ASSERT_NE(list, nullptr);
    char text[4096] = {0};
    EXPECT_EQ(list(text, sizeof text), 1);
    EXPECT_NE(std::string(text).find("TQDM"), std::string::npos);
    // The installation of the chainer's version is selected; the chainer gave its plug-in folder.
    ZCTQ_ZPAPI_INFO table[10];
    int count = 0;
    ASSERT_EQ(TQCGetZPAPIInfos(m_Engine, table, &count), 0);
    // Main, the shell's own stock set (both of the chainer's version, both selected, each with its own
    // plug-ins folder though they share the version) and Extra.
    const std::string stock = std::string(TQ_SHELL_BUNDLE) + "/Contents/Resources/ZPAPI/Stock";
    const struct
    {
        std::string path, version, plugIns;
        bool selected;
    } expected[] = {
        {m_Folder / "data/Zefra/ZPAPI/Extra", "9.6.1.0", "", false},
        {m_Folder / "data/Zefra/ZPAPI/Main", "9.7.0.0", m_Folder / "data/Zefra/ZPAPI/Main/Plug-Ins", true},
        {stock, "9.7.0.0", stock + "/Plug-Ins", true}};
    const auto expectTable = [&]
    {
        ASSERT_EQ(count, 3);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(table[i].ZPAPIPath, expected[i].path);
            EXPECT_EQ(table[i].Version, expected[i].version) << expected[i].path;
            EXPECT_EQ(table[i].Selected, expected[i].selected) << expected[i].path;
            EXPECT_EQ(table[i].PluginsFolderPath, expected[i].plugIns) << expected[i].path;
        }
    };
    expectTable();
    EXPECT_STREQ(engine->CurrentZpapiVersion(), "9.7.0.0");
    EXPECT_EQ(engine->SelectedZpapis().GetNumComponents(), 2u);
    // The working file, the recovery file, the default mapping file, the RPC socket.
    EXPECT_TRUE(std::filesystem::exists(WorkingFile()));
    EXPECT_EQ(tq_test::ReadFile(Config("TrelliqRecoveryFile_native")), WorkingFile());
    EXPECT_TRUE(std::filesystem::exists(Config("DefaultRemoteControlConfig.tqrc")));
    struct stat info;
    ASSERT_EQ(::stat((m_Folder / "rpc/com.zefra.LibToTrelilqPipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);

    // While a menu of the chainer is open, the show-rack command is dropped; others pass.
    auto command = reinterpret_cast<Command>(Shell("PluginShellTest_Command"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command(0, "menu 1", text, sizeof text), 0) << text;
    EXPECT_TRUE(engine->DummyRack()->IsMenuOpen());
    ZCGenericRemoteControlClient* client = engine;
    m_GUI.calls.clear();
    ZCTQ_REMOTECONTROL_COMMAND show = {};
    show.commandCode = 0x80000069u;
    EXPECT_EQ(client->ExecuteRemoteControlCommand(show), 0);
    EXPECT_TRUE(m_GUI.calls.empty());
    ZCTQ_REMOTECONTROL_COMMAND recall = {};
    recall.commandCode = 0x80000057u;
    EXPECT_EQ(client->ExecuteRemoteControlCommand(recall), 7);
    EXPECT_EQ(m_GUI.calls.size(), 1u);
    EXPECT_EQ(command(0, "menu 0", text, sizeof text), 0) << text;
    EXPECT_EQ(client->ExecuteRemoteControlCommand(show), 7);

    EXPECT_EQ(Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(Config("TrelliqRecoveryFile_native")));
    // The second start reads the preferences and the table back.
    ASSERT_EQ(Start(TQ_APP_BUNDLE), 0);
    EXPECT_TRUE(m_PrefsRead);
    ASSERT_EQ(TQCGetZPAPIInfos(m_Engine, table, &count), 0);
    expectTable();
    EXPECT_EQ(Stop(), 0);
}
