// The editor's file with the running engine: the engine watches its mapping file in a temporary XDG
// tree, the editor saves two commands into it, the engine notices, takes the file whole, and a
// Control Change from the loopback MIDI input and a key become the engine's commands.
#include "tests/engine/core/TQEngineFixture.h"

#include <chrono>
#include <thread>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "tests/remote/TQRemoteTestSettings.h"

using namespace tq_engine_test;

namespace
{

class EditorWithEngine : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TQPortMidiLoopback::Install();
        m_Input = TQPortMidiLoopback::AddInput("Editor Test In");
    }
    void TearDown() override
    {
        TQPortMidiLoopback::Uninstall();
        EngineTest::TearDown();
    }

    // Idle passes, 5 ms apart, until the GUI was called with the reason; false after a minute.
    bool IdleUntil(int reason)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_GUI.Count(reason) == 0)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    int Apply(const std::string& mapping)
    {
        ZCTQ_REMOTECONTROL_PREFERENCES rc = tq_test::RemoteSettings(mapping);
        tq_test::AddInputPort(rc, "Editor Test In");
        std::memset(&m_Midi, 0x33, sizeof m_Midi);
        std::memset(&m_Keys, 0x33, sizeof m_Keys);
        m_Midi.count = m_Keys.count = 0;
        return TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys);
    }

    int m_Input = -1;
    ZCTQ_RC_FAILED_PARAMS m_Midi, m_Keys;
};

} // namespace

TEST_F(EditorWithEngine, ASavedMappingDrivesTheEngine)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    const std::string mapping = Config("Editor.tqrc");
    ZCCommandManager manager;
    ZCTQRCFile file(mapping);
    ASSERT_EQ(file.Write(manager, false), 0); // an empty mapping to watch
    ASSERT_EQ(Apply(mapping), 0);

    m_GUI.calls.clear();
    ASSERT_NE(manager.AddCommand("Recall Next Snapshot", ZCMIDIEvent("Control Change", 85, 0, 0, 0)),
              nullptr);
    ASSERT_NE(manager.AddCommand("Rack On/Off", ZCKeyEvent('r')), nullptr);
    ASSERT_EQ(file.Write(manager, false), 0);
    ASSERT_TRUE(IdleUntil(46)); // the mapping file changed
    EXPECT_EQ(m_GUI.Count(46), 1u);

    // What the GUI does on that notification: the settings again, which take the file whole.
    ASSERT_EQ(Apply(mapping), 0);
    EXPECT_EQ(m_Midi.count, 0);
    EXPECT_EQ(m_Keys.count, 0);

    TQPortMidiLoopback::WriteShort(m_Input, 0xB0, 85, 100);
    ASSERT_TRUE(IdleUntil(static_cast<int>(0x80000043u)));

    ZCTQ_KEYEVENT key = {};
    key.keyCode = 'r';
    key.keyDown = true;
    TQCHandleRackKeyEvent(m_Engine, key);
    EXPECT_EQ(m_GUI.Count(static_cast<int>(0x8000003Cu)), 1u);
    EXPECT_EQ(Stop(), 0);
}
