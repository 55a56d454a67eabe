// The rack tests' fixture: the engine started on the built Trelliq.app with the chainer stand-in
// PluginShell.bundle, the stand-in's test plug-ins ('TGAN', 'TCMP', 'TDLY') in the selected
// process-API installation, full racks made on that engine with a recording rack-channel double,
// and the stand-in's test control (commands and dumps of each chainer instance).
#pragma once

#include "tests/engine/core/TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"

#include <dlfcn.h>

#include <memory>
#include <sstream>

namespace tq_rack_test
{

// The rack channel's GUI side: records every call; reason 6 answers where the rack is.
class RackGUI
{
public:
    static unsigned Notify(void* sender, void* context, int reason, void* data)
    {
        RackGUI* self = static_cast<RackGUI*>(context);
        Call call{sender, reason, {0, 0, 0, 0}};
        if ((reason == 1 || reason == 5) && data != nullptr)
            std::memcpy(call.values, data, (reason == 1 ? 4 : 2) * sizeof(int));
        self->calls.push_back(call);
        if (reason == 6 && data != nullptr)
        {
            std::memcpy(data, self->place, sizeof self->place);
            ++self->placeQueries;
            if (self->onPlace)
                self->onPlace();
            return self->visible ? 1 : 0;
        }
        return 0;
    }

    size_t Count(int reason) const
    {
        size_t n = 0;
        for (const Call& call : calls)
            n += call.reason == reason ? 1 : 0;
        return n;
    }

    struct Call
    {
        void* sender;
        int reason;
        int values[4];
    };
    std::vector<Call> calls;
    bool visible = false;
    int place[5] = {10, 20, 640, 96, 0}; // x, y, width, height, top limit
    int placeQueries = 0;
    std::function<void()> onPlace;
};

class RackTest : public tq_engine_test::EngineTest
{
protected:
    typedef int (*ListInstances)(char*, int);
    typedef int (*Command)(int, const char*, char*, int);
    typedef int (*DumpFn)(int, char*, int);

    void SetUp() override
    {
        EngineTest::SetUp();
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
        const std::string root = m_Folder / "data/Zefra/ZPAPI";
        tq_test::WriteFile(root + "/Main/Installation.xml",
                           "<?xml version=\"1.0\"?>\n<Installation><Description>Main plug-ins</Description>"
                           "<Version>9.7.0.0</Version><Vendor>Zefra</Vendor></Installation>\n");
        const std::string plugins = TQ_SHELL_TEST_PLUGINS;
        tq_test::MakeFolders(root + "/Main/Plug-Ins");
        for (const char* bundle : {"ShellGain.bundle", "ShellCompressor.bundle", "ShellDelay.bundle"})
            std::filesystem::copy(plugins + "/" + bundle, root + "/Main/Plug-Ins/" + bundle,
                                  std::filesystem::copy_options::recursive);
        const std::string module = TQ_DICTIONARY_MODULE;
        zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            zxZefraV9_7::FM::ZCStPath(module.substr(0, module.rfind('/')).c_str()));
        // The stand-in scans its installations once per process: a later test points it at its own.
        if (auto command = reinterpret_cast<Command>(Shell("PluginShellTest_Command")))
        {
            char reply[256];
            command(-1, ("rescan " + root).c_str(), reply, int(sizeof reply));
        }
        ASSERT_EQ(Start(TQ_APP_BUNDLE), 0);
        m_Core = static_cast<ZCTrelliqCore*>(m_Engine);
        m_List = reinterpret_cast<ListInstances>(Shell("PluginShellTest_ListInstances"));
        m_Command = reinterpret_cast<Command>(Shell("PluginShellTest_Command"));
        m_Dump = reinterpret_cast<DumpFn>(Shell("PluginShellTest_Dump"));
        ASSERT_NE(m_List, nullptr);
        ASSERT_NE(m_Command, nullptr);
        ASSERT_NE(m_Dump, nullptr);
    }

    void TearDown() override
    {
        if (m_Command != nullptr)
        {
            Process("fail CreateInstance 0");
            Process("fail CreateGUI 0");
        }
        m_Racks.clear();
        if (m_Engine != nullptr)
        {
            EXPECT_EQ(Stop(), 0);
        }
        EngineTest::TearDown();
    }

    void* Shell(const char* name) const
    {
        void* library = ::dlopen((std::string(TQ_SHELL_BUNDLE) + "/Contents/MacOS/PluginShell").c_str(),
                                 RTLD_NOW | RTLD_NOLOAD);
        return library != nullptr ? ::dlsym(library, name) : nullptr;
    }

    // A full rack on the engine, kept until the test ends; null when the constructor threw (the code
    // in thrown).
    ZCTrelliqRack* MakeRack(int mode, void* view = nullptr, int* thrown = nullptr)
    {
        ZCTQ_RECT rect = {0, 0, 640, 96};
        try
        {
            auto* rack =
                new ZCTrelliqRack(m_Core, view != nullptr ? view : &m_FakeView, rect, mode, &RackGUI::Notify,
                                  &m_RackGUI, nullptr, m_Core->AllocateRackAllocationIndex());
            m_Racks.emplace_back(rack);
            return rack;
        }
        catch (int code)
        {
            if (thrown != nullptr)
                *thrown = code;
            return nullptr;
        }
    }

    int InstanceCount() const
    {
        char text[8192];
        return m_List(text, sizeof text);
    }
    // The chainer instance of the rack made last.
    int LastInstance() const { return InstanceCount() - 1; }

    std::string Run(int instance, const std::string& command) const
    {
        char reply[4096] = {0};
        const int err = m_Command(instance, command.c_str(), reply, sizeof reply);
        EXPECT_EQ(err, 0) << command << ": " << reply;
        return reply;
    }
    std::string Process(const std::string& command) const { return Run(-1, command); }

    std::string Dump(int instance) const
    {
        std::string text(65536, '\0');
        const int n = m_Dump(instance, &text[0], int(text.size()));
        text.resize(n >= 0 && size_t(n) < text.size() ? size_t(n) : strnlen(text.c_str(), text.size()));
        return text;
    }
    // The slot lines of an instance's dump (both setups); without values, only the plug-ins and flags.
    std::string ChainOf(int instance, bool withValues = true) const
    {
        std::string text;
        std::istringstream in(Dump(instance));
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, 5, "slot ") == 0)
                text += (withValues ? line : line.substr(0, line.find(" values="))) + "\n";
        return text;
    }
    // The line of a dump that starts with the prefix.
    static std::string Line(const std::string& dump, const std::string& prefix)
    {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, prefix.size(), prefix) == 0)
                return line;
        return std::string();
    }
    static int Field(const std::string& dump, const std::string& prefix, const std::string& key)
    {
        const std::string line = Line(dump, prefix);
        const size_t at = line.find(" " + key + "=");
        return at == std::string::npos ? -9999 : std::atoi(line.c_str() + at + key.size() + 2);
    }

    ZCTrelliqCore* m_Core = nullptr;
    RackGUI m_RackGUI;
    int m_FakeView = 0; // a view that is no window: it never draws
    std::vector<std::unique_ptr<ZCTrelliqRack>> m_Racks;
    ListInstances m_List = nullptr;
    Command m_Command = nullptr;
    DumpFn m_Dump = nullptr;
};

} // namespace tq_rack_test
