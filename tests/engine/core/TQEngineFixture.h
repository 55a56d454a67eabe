// The engine tests' fixture: fresh XDG folders in a temporary folder, an application bundle made
// from the built Trelliq.app whose internal scan view names a plug-in folder of the test, and a
// recording GUI notification function that answers as the GUI does.
#pragma once

#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "engineapi/TQCApi.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tq_engine_test
{

// One notification the engine raised.
struct Call
{
    void* sender;
    int reason;
    intptr_t data;
};

// The GUI double: records every call and answers reasons 1, 26, 30, 47, 61, 67, 71 and 91 as the
// GUI does (22 would release the rack named; there are no racks yet).
class RecordingGUI
{
public:
    static unsigned Notify(void* sender, void* context, int reason, void* data)
    {
        RecordingGUI* self = static_cast<RecordingGUI*>(context);
        {
            // Recalls notify from the preset-loading threads too.
            std::lock_guard<std::mutex> lock(self->callsMutex);
            self->calls.push_back(Call{sender, reason, reinterpret_cast<intptr_t>(data)});
        }
        // A test's own answer (the scripted GUI of the undo and rack tests) comes first.
        if (self->script)
        {
            unsigned answer = 0;
            if (self->script(sender, reason, data, answer))
                return answer;
        }
        switch (reason)
        {
        case 1:
            return self->createdRackIndex;
        case 26:
            return self->contentAnswer;
        case 30:
            return 0;
        case 47:
            return 0;
        case 61:
            if (data != nullptr)
                *static_cast<int*>(data) = 1;
            return 0;
        case 67:
            return self->rackSelectedAnswer;
        case 71:
            return self->progress;
        case 91:
            return 1;
        default:
            return self->commandAnswer;
        }
    }

    size_t Count(int reason) const
    {
        size_t n = 0;
        for (const Call& call : calls)
            n += call.reason == reason ? 1 : 0;
        return n;
    }

    std::vector<Call> calls;
    std::mutex callsMutex;
    unsigned createdRackIndex = 0;
    unsigned progress = 42;
    unsigned commandAnswer = 7;
    unsigned contentAnswer = 1; // reason 26: may the rack content change
    // Called first for every notification; answering true makes its answer the GUI's.
    std::function<bool(void* sender, int reason, void* data, unsigned& answer)> script;
    unsigned rackSelectedAnswer = 0; // 67: 1 when the rack asked about is the GUI's selected rack
};

// What the test application bundle holds.
struct AppSpec
{
    bool chainerComponents = true; // the four chainer subtypes in the plug-in folder
    bool otherComponent = true;    // one component that is no chainer
    bool schemaCreate = true;      // 'SQLR' 1000
    bool emptySchemaCreate = false;
    bool deviceSettings = true; // 'XZAD' 1000
    bool resourceContainer = true;
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.ok());
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DESKTOP_DIR",
              "TQ_RPC_SOCKET_FOLDER", "DISPLAY", "TQ_LOCAL_DATA_DIR", "LV2_PATH"})
        {
            const char* value = std::getenv(name);
            m_Saved[name] = value != nullptr ? std::make_pair(true, std::string(value))
                                             : std::make_pair(false, std::string());
        }
        // The audio stand-in's threads may run already (a test lists its devices first, an earlier
        // test of the program started them): the environment changes between their reads of it.
        using tq_coreaudio::SetEnvironmentVariable;
        SetEnvironmentVariable("HOME", (m_Folder / "home").c_str());
        SetEnvironmentVariable("XDG_CONFIG_HOME", (m_Folder / "config").c_str());
        SetEnvironmentVariable("XDG_DATA_HOME", (m_Folder / "data").c_str());
        SetEnvironmentVariable("XDG_CACHE_HOME", (m_Folder / "cache").c_str());
        SetEnvironmentVariable("XDG_DESKTOP_DIR", (m_Folder / "desktop").c_str());
        SetEnvironmentVariable("TQ_RPC_SOCKET_FOLDER", (m_Folder / "rpc").c_str());
        // The chainer stand-in's local-domain installations: this test's, not the machine's.
        SetEnvironmentVariable("TQ_LOCAL_DATA_DIR", (m_Folder / "local").c_str());
        // No LV2 plug-ins but a test's own.
        SetEnvironmentVariable("LV2_PATH", (m_Folder / "lv2").c_str());
        // The plug-in scan never asks for a folder in a window here.
        SetEnvironmentVariable("DISPLAY", nullptr);
        tq_test::MakeFolders(m_Folder / "home");
        tq_test::MakeFolders(m_Folder / "desktop");
        tq_test::MakeFolders(m_Folder / "rpc");
    }

    void TearDown() override
    {
        for (const auto& entry : m_Saved)
            tq_coreaudio::SetEnvironmentVariable(entry.first.c_str(),
                                                 entry.second.first ? entry.second.second.c_str() : nullptr);
    }

    // A copy of the built application bundle whose internal scan view names this test's plug-in
    // folder, with the resources that the AppSpec argument asks for.
    std::string MakeApp(const AppSpec& spec = AppSpec())
    {
        const std::string app = m_Folder / "Apps/Trelliq.app";
        std::error_code ec;
        std::filesystem::remove_all(app, ec);
        tq_test::MakeFolders(m_Folder / "Apps");
        if (!spec.resourceContainer)
            return m_Folder / "Apps/NotABundle";
        std::filesystem::copy(TQ_APP_BUNDLE, app, std::filesystem::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << ec.message();
        const std::string resources = app + "/Contents/Resources/";
        const std::string plugins = m_Folder / "Plugins";
        std::filesystem::remove_all(plugins, ec);
        tq_test::MakeFolders(plugins);
        tq_test::WriteFile(resources + "ScanFilter/1004.xml", "folders:\n  - " + plugins + "\n");
        if (!spec.schemaCreate)
            std::filesystem::remove(resources + "SQLR/1000.sql", ec);
        if (spec.emptySchemaCreate)
            tq_test::WriteFile(resources + "SQLR/1000.sql", "");
        if (!spec.deviceSettings)
            std::filesystem::remove(resources + "XZAD/1000.xml", ec);
        std::vector<tq_scan_test::SubComponentSpec> subs;
        if (spec.chainerComponents)
            subs = {{"TQCM", "Chainer Mono", {"raPI"}, true},
                    {"TQCS", "Chainer Stereo", {"raPI"}, true},
                    {"TQCX", "Chainer Mono-to-Stereo", {"raPI"}, true},
                    {"TQDM", "Chainer Dummy", {"raPI"}, true}};
        if (spec.otherComponent)
            subs.push_back({"TQC1", "Other", {"raPI"}, true});
        if (!subs.empty())
        {
            tq_scan_test::BundleSpec bundle;
            bundle.subComponents = subs;
            tq_scan_test::MakeScanBundle(plugins, "ChainerShell", bundle);
        }
        return app;
    }

    std::string Config(const std::string& leaf) const
    {
        return m_Folder / ("config/Zefra Preferences/" + leaf);
    }
    std::string WorkingFile() const { return m_Folder / "data/Zefra/Untitled_native.tqdb"; }

    // TQCInit with the recording GUI; the engine handle in m_Engine.
    int Start(const std::string& app, bool crashed = false)
    {
        m_App = app;
        std::memset(m_Version, 0, sizeof m_Version);
        m_PrefsRead = true;
        return TQCInit(&m_Engine, nullptr, const_cast<char*>(m_App.c_str()), &m_PrefsRead,
                       &RecordingGUI::Notify, &m_GUI, m_Version, crashed);
    }

    int Stop()
    {
        const int result = TQCRelease(m_Engine);
        m_Engine = nullptr;
        return result;
    }

    tq_test::TQTempFolder m_Folder{"tq_engine"};
    std::map<std::string, std::pair<bool, std::string>> m_Saved;
    RecordingGUI m_GUI;
    std::string m_App;
    void* m_Engine = nullptr;
    bool m_PrefsRead = false;
    char m_Version[512];
};

} // namespace tq_engine_test
