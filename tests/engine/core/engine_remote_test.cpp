// The engine's remote-control glue with the recording GUI: commands and notices reach the GUI's
// function, MIDI ports are reported from PortMidi's loopback table, and the mapping-file watcher is
// made, retargeted and left alone as the settings say.
#include "TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/watcher/ZCFileChangeNotificationManager.h"

#include <chrono>
#include <thread>

using namespace tq_engine_test;

namespace
{

class EngineRemoteTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TQPortMidiLoopback::Install();
    }
    void TearDown() override
    {
        TQPortMidiLoopback::Uninstall();
        EngineTest::TearDown();
    }

    ZCTrelliqCore* Core() const { return static_cast<ZCTrelliqCore*>(m_Engine); }

    // Settings naming the mapping file, with no MIDI ports asked for.
    ZCTQ_REMOTECONTROL_PREFERENCES Settings(const std::string& mapping)
    {
        ZCTQ_REMOTECONTROL_PREFERENCES rc;
        std::memset(&rc, 0, sizeof rc);
        rc.MidiChannelForSnapshotRecall = -1;
        for (int32_t& g : rc.MidiCtrlMsgForSnapshotGroupNo)
            g = -1;
        std::strncpy(rc.RemoteControlConfigFile, mapping.c_str(), sizeof rc.RemoteControlConfigFile - 1);
        return rc;
    }

    ZCTQ_RC_FAILED_PARAMS m_Midi{}, m_Keys{};
};

} // namespace

TEST_F(EngineRemoteTest, CommandsAndNoticesReachTheGUI)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    ZCGenericRemoteControlClient* client = Core();
    m_GUI.calls.clear();
    int argument = 5;
    ZCTQ_REMOTECONTROL_COMMAND command = {};
    for (uint32_t code : {0x80000069u, 0x80000057u, 0x8000003Cu})
    {
        command.commandCode = code;
        command.commandData = reinterpret_cast<intptr_t>(&argument);
        EXPECT_EQ(client->ExecuteRemoteControlCommand(command), 7) << std::hex << code;
    }
    ASSERT_EQ(m_GUI.calls.size(), 3u);
    EXPECT_EQ(static_cast<uint32_t>(m_GUI.calls[0].reason), 0x80000069u);
    EXPECT_EQ(m_GUI.calls[0].data, reinterpret_cast<intptr_t>(&argument));
    EXPECT_EQ(m_GUI.calls[0].sender, m_Engine);
    EXPECT_LT(m_GUI.calls[2].reason, 0); // the top bit is set
    EXPECT_EQ(client->RemoteControlActionReceived(), 7);
    EXPECT_EQ(m_GUI.calls.back().reason, 43);
    EXPECT_EQ(client->GetProgressStatus(), 42);
    EXPECT_EQ(m_GUI.calls.back().reason, 71);
    EXPECT_EQ(TQCRemoteCommandAborted(m_Engine, 0x80000053), 0);
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineRemoteTest, PortsFromTheLoopbackTable)
{
    for (int i = 0; i < 20; ++i)
        TQPortMidiLoopback::AddInput(("In " + std::to_string(i)).c_str());
    TQPortMidiLoopback::AddOutput("Out A");
    ASSERT_EQ(Start(MakeApp()), 0);
    ZCTQ_REMOTECONTROL_PORTS_INFO info;
    std::memset(&info, 0x55, sizeof info);
    const ZCTQ_REMOTECONTROL_PROTOCOL midi = ZCTQ_REMOTECONTROL_PROTOCOL_MIDI;
    EXPECT_EQ(TQCGetRemoteControlPortsInfo(m_Engine, &midi, &info), 0);
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.inputPortCount, 20);
    EXPECT_STREQ(info.inputPortNames[0], "In 0");
    EXPECT_STREQ(info.inputPortNames[15], "In 15");
    EXPECT_EQ(info.outputPortCount, 1);
    EXPECT_STREQ(info.outputPortNames[0], "Out A");
    // Another protocol leaves the record untouched.
    ZCTQ_REMOTECONTROL_PORTS_INFO untouched;
    std::memset(&untouched, 0x55, sizeof untouched);
    ZCTQ_REMOTECONTROL_PORTS_INFO copy = untouched;
    const ZCTQ_REMOTECONTROL_PROTOCOL other = static_cast<ZCTQ_REMOTECONTROL_PROTOCOL>(1);
    EXPECT_EQ(TQCGetRemoteControlPortsInfo(m_Engine, &other, &untouched), 0);
    EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof copy), 0);
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineRemoteTest, TheMappingFileWatcher)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    const std::string first = Config("DefaultRemoteControlConfig.tqrc");
    const std::string second = m_Folder / "Other.tqrc";
    tq_test::WriteFile(second, tq_test::ReadFile(first));

    // An empty path: the settings are applied and no watcher is made.
    ZCTQ_REMOTECONTROL_PREFERENCES rc = Settings("");
    EXPECT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys), 0);
    EXPECT_EQ(Core()->FileWatcher(), nullptr);
    // A path makes one; another path retargets it.
    rc = Settings(first);
    EXPECT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys), 0);
    ASSERT_NE(Core()->FileWatcher(), nullptr);
    EXPECT_EQ(Core()->FileWatcher()->GetFilePath(), first);
    ZCFileChangeNotificationManager* watcher = Core()->FileWatcher();
    rc = Settings(second);
    EXPECT_EQ(TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys), 0);
    EXPECT_EQ(Core()->FileWatcher(), watcher);
    EXPECT_EQ(Core()->FileWatcher()->GetFilePath(), second);
    // A refusing MIDI interface (a port that does not exist) leaves the watcher as it is and comes first.
    rc = Settings(first);
    rc.NumOfMidiActivePortsToUse = 1;
    std::strcpy(rc.MidiActivePortsToUse[0], "No Such Port");
    const int refused = TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys);
    EXPECT_NE(refused, 0);
    EXPECT_EQ(Core()->FileWatcher()->GetFilePath(), second);

    // Writing the watched file raises 46 from an idle pass.
    m_GUI.calls.clear();
    tq_test::WriteFile(second, tq_test::ReadFile(first) + "\n");
    for (int i = 0; i < 100 && m_GUI.Count(46) == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    }
    EXPECT_EQ(m_GUI.Count(46), 1u);
    // Only the device manager's idle with devicesOnly: a further change is not reported by it.
    tq_test::WriteFile(second, tq_test::ReadFile(first));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(m_GUI.Count(46), 1u);
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    EXPECT_EQ(m_GUI.Count(46), 2u);
    EXPECT_EQ(Stop(), 0);
}
