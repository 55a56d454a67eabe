// TrelliqCoreTest driven from outside the library, as the GUI tests drive it: a program change put on
// a loopback MIDI input reaches the engine channel as its mapped command at the next idle pass, a
// 1 kHz sine fed into the loopback audio device comes back through a rack with the stand-in's gain at
// the gain set, and a virtual device that stalls or is removed under the engine raises reason 25.
#include "tests/engine/core/api/TQProgramEngine.h"

#include "engineapi/TQTestApi.h"
#include "tests/remote/TQMappingText.h"
#include "tests/remote/TQRemoteTestSettings.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <functional>
#include <thread>

using namespace tq_program_test;

namespace
{

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

class TestLibraryTest : public ::testing::Test
{
protected:
    // One set of user folders for the program: the chainer stand-in scans its installations once.
    static void SetUpTestSuite()
    {
        s_Folder = new tq_test::TQTempFolder("tq_test_library");
        UseFreshUserFolders(*s_Folder / "user");
        InstallShellTestPlugIns(*s_Folder / "user");
    }
    static void TearDownTestSuite()
    {
        delete s_Folder;
        s_Folder = nullptr;
    }

    void SetUp() override
    {
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
        ASSERT_TRUE(s_Folder->ok());
        ASSERT_EQ(TQTestResetDevices(), 0);
    }

    void TearDown() override
    {
        if (m_Rack != nullptr)
        {
            EXPECT_EQ(TQCReleaseRack(m_Engine, m_Rack), 0);
        }
        if (m_Engine != nullptr)
        {
            EXPECT_EQ(TQCRelease(m_Engine), 0);
        }
        TQTestResetDevices();
    }

    int SelectDevice(const char* name, int rate = 48000, int frames = 256)
    {
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "%s", name);
        params.SamplingRate = rate;
        params.BufferSize = frames;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        params.RecoveryType = 1;
        return TQCSetAudioParams(m_Engine, &params);
    }

    static tq_test::TQTempFolder* s_Folder;
    ProgramGUI m_GUI;
    ProgramGUI m_RackGUI;
    void* m_Engine = nullptr;
    void* m_Rack = nullptr;
};

tq_test::TQTempFolder* TestLibraryTest::s_Folder = nullptr;

} // namespace

TEST_F(TestLibraryTest, AProgramChangeReachesTheEngineAsItsMappedCommand)
{
    ASSERT_EQ(TQTestMidiInstall(), 0);
    const int in = TQTestMidiAddInput("Desk In");
    ASSERT_GE(in, 0);
    const int out = TQTestMidiAddOutput("Desk Out");
    ASSERT_GE(out, 0);
    ASSERT_EQ(StartEngine(m_Engine, m_GUI), 0);
    const std::string mapping = *s_Folder / "show.tqrc";
    ASSERT_TRUE(tq_test::WriteFile(
        mapping, tq_test::MappingText({tq_test::MIDICommand("Store Snapshot", "Program Change", 3, 5, -1)})));
    ZCTQ_REMOTECONTROL_PREFERENCES settings = tq_test::RemoteSettings(mapping);
    tq_test::AddInputPort(settings, "Desk In");
    tq_test::AddOutputPort(settings, "Desk Out");
    ZCTQ_RC_FAILED_PARAMS midiProblems = {}, keyProblems = {};
    ASSERT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, &settings, &midiProblems, &keyProblems), 0);

    const unsigned char programChange[] = {0xC3, 5};
    ASSERT_EQ(TQTestMidiPut(in, programChange, sizeof programChange), 0);
    // The MIDI timer thread reads it; the next idle pass hands it over.
    ASSERT_TRUE(WaitFor([&] { return TQTestMidiPending(in) == 0; }));
    const unsigned long long ticks = TQTestMidiTimerTicks();
    ASSERT_TRUE(WaitFor([&] { return TQTestMidiTimerTicks() >= ticks + 2; }));
    m_GUI.Clear();
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    size_t stores = 0;
    for (const ProgramGUI::Call& call : m_GUI.Calls())
        if (unsigned(call.reason) == TQRC_STORE_SNAPSHOT)
        {
            ++stores;
            EXPECT_EQ(call.sender, m_Engine);
            EXPECT_EQ(call.data, 0);
        }
    EXPECT_EQ(stores, 1u);
    // The input goes through to the output port as it came, System Exclusive too.
    std::vector<unsigned char> thru;
    auto TakeThru = [&](size_t bytes)
    {
        return WaitFor(
            [&]
            {
                unsigned char buffer[64];
                const long n = TQTestMidiTake(out, buffer, sizeof buffer);
                thru.insert(thru.end(), buffer, buffer + (n > 0 ? n : 0));
                return thru.size() >= bytes;
            });
    };
    EXPECT_TRUE(TakeThru(2));
    EXPECT_EQ(thru, std::vector<unsigned char>(programChange, programChange + 2));
    const unsigned char identity[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    ASSERT_EQ(TQTestMidiPut(in, identity, sizeof identity), 0);
    thru.clear();
    EXPECT_TRUE(TakeThru(sizeof identity));
    EXPECT_EQ(thru, std::vector<unsigned char>(identity, identity + sizeof identity));
    // Bad input is refused whole: a message cut short, a stray data byte.
    const unsigned char cut[] = {0x90, 60};
    const unsigned char stray[] = {60, 0x90, 60, 100};
    EXPECT_EQ(TQTestMidiPut(in, cut, sizeof cut), 1);
    EXPECT_EQ(TQTestMidiPut(in, stray, sizeof stray), 1);
    EXPECT_EQ(TQTestMidiPending(in), 0);
    EXPECT_EQ(TQCRelease(m_Engine), 0);
    m_Engine = nullptr;
    EXPECT_EQ(TQTestMidiUninstall(), 0);
}

TEST_F(TestLibraryTest, ASineComesBackThroughARackAtItsGain)
{
    const unsigned loopback = TQTestLoopbackDevice();
    ASSERT_NE(loopback, 0u);
    ASSERT_EQ(TQTestSetStepped(loopback, true), 0);
    ASSERT_EQ(StartEngine(m_Engine, m_GUI), 0);
    ShellControl shell;
    ASSERT_TRUE(shell.Find());
    ASSERT_EQ(SelectDevice("Loopback"), 0);
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    int view = 0; // a view that is no window
    const ZCTQ_RECT rect = {0, 0, 640, 96};
    ASSERT_EQ(TQCCreateRack(m_Engine, &m_Rack, &view, rect, 2, &ProgramGUI::Notify, &m_RackGUI), 0);
    ASSERT_EQ(TQCSetRackActive(m_Rack, true, false, false), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(m_Rack, 0, 0, 0, 0), 0);
    const int chainer = shell.LastInstance();
    ASSERT_EQ(shell.Run(chainer, "insert 0 TGAN"), "");
    ASSERT_EQ(shell.Run(chainer, "param 0 0 250"), ""); // -6 dB

    const size_t frames = 256, blocks = 16, settle = 8;
    std::vector<float> input(frames * blocks * 2);
    for (size_t k = 0; k < frames * blocks; ++k)
        for (size_t c = 0; c < 2; ++c)
            input[2 * k + c] = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(k) / 48000.0 + double(c)));
    ASSERT_EQ(TQTestFeedInput(loopback, input.data(), input.size()), 0);
    ASSERT_EQ(TQTestStep(loopback, unsigned(blocks), 0), 0);
    std::vector<float> output(input.size() + 16);
    ASSERT_EQ(TQTestTakeOutput(loopback, output.data(), output.size()), long(input.size()));
    const double gain = std::pow(10.0, -6.0 / 20.0);
    size_t wrong = 0;
    for (size_t n = frames * settle * 2; n < input.size(); ++n)
        wrong += std::fabs(double(output[n]) - double(input[n]) * gain) > 1e-5 ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(TQTestBuffersRun(loopback), blocks);
    EXPECT_EQ(TQTestTakeOutput(loopback, output.data(), output.size()), 0); // all taken
    EXPECT_EQ(TQTestTakeOutput(12345, output.data(), output.size()), -1);
}

TEST_F(TestLibraryTest, TheCurrentDevicesStateChangesRaiseReason25)
{
    const unsigned box = TQTestAddDevices("name=Stage Box; inputs=2; outputs=2; stepped=1");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(TQTestAddDevices("name=Bad; inputs=lots"), 0u);
    ASSERT_EQ(StartEngine(m_Engine, m_GUI), 0);
    ASSERT_EQ(SelectDevice("Stage Box"), 0);
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    m_GUI.Clear();
    // A notification raised as hardware raises it: the device changed (reason 4), no state change.
    ASSERT_EQ(TQTestRaiseDeviceNotification(box, 0x64696666 /* 'diff' */, false), 0);
    TQTestFlushDeviceNotifications();
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(m_GUI.Count(4), 1u);
    EXPECT_EQ(m_GUI.Count(25), 0u);
    m_GUI.Clear();
    // A stepped device that is not stepped stalls: once the idle passes notice, 39 and one 25.
    for (int pass = 0; pass < 250; ++pass)
        ASSERT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_GE(m_GUI.Count(39), 1u);
    EXPECT_EQ(m_GUI.Count(25), 1u);
    // Removed: 25 again, and no more while nothing changes.
    m_GUI.Clear();
    ASSERT_EQ(TQTestRemoveDevice(box), 0);
    TQTestFlushDeviceNotifications();
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(m_GUI.Count(25), 1u);
    EXPECT_EQ(m_GUI.Count(39), 1u); // it was streaming
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(m_GUI.Count(25), 1u);
    EXPECT_EQ(TQTestRemoveDevice(box), 1);
    unsigned listed[8] = {};
    const int count = TQTestListDevices(listed, 8);
    EXPECT_EQ(std::count(listed, listed + std::min(count, 8), box), 0);
    // The loopback device goes and comes back under a new ID.
    const unsigned loopback = TQTestLoopbackDevice();
    ASSERT_EQ(TQTestRemoveDevice(loopback), 0);
    EXPECT_EQ(TQTestLoopbackDevice(), 0u);
    const unsigned again = TQTestRestoreLoopbackDevice();
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, loopback);
}

TEST(TestLibraryExports, OnlyTheTQCFunctionsAndTheSeams)
{
    Dl_info info = {};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&TQTestLoopbackDevice), &info), 0);
    const std::string command = std::string("nm -D --defined-only '") + info.dli_fname + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int tqc = 0, seams = 0;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        char address[64], kind[8], name[512];
        if (std::sscanf(line, "%63s %7s %511s", address, kind, name) != 3)
            continue;
        const std::string symbol = name;
        if (symbol.compare(0, 6, "TQTest") == 0)
            ++seams;
        else if (symbol.compare(0, 3, "TQC") == 0 || symbol == "_Z27TQCIsRunningOnHarlenConsolePb")
            ++tqc;
        else
            ADD_FAILURE() << "exported: " << symbol;
    }
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_GT(tqc, 0);
    EXPECT_GT(seams, 0);
}
