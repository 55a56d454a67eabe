// Slots, events and levels of a rack, and its controller strip with MIDI pick-up, against the
// stand-in's chain (a strip test plug-in with a 4-state, a continuous and a 3-character-named control).
#include "TQRackFixture.h"

using namespace tq_rack_test;

namespace
{

class RackStripTest : public RackTest
{
protected:
    void SetUp() override
    {
        // Written before the engine starts, so that the stand-in's catalogue lists it.
        const std::string folder =
            m_Folder / "data/Zefra/ZPAPI/Main/Plug-Ins/StripTest.bundle/Contents/Resources";
        tq_test::MakeFolders(folder);
        tq_test::WriteFile(
            folder + "/ShellPlugIn.xml",
            "<ShellPlugIn><ID>TSTR</ID><Name>Strip Test</Name><Vendor>Trelliq Test</Vendor>"
            "<GenericType>GAIN</GenericType><Latency>0</Latency><SideChainInput>false</SideChainInput>"
            "<StateWords>0</StateWords><ProcessLibrary>" TQ_SHELL_TEST_DSP "</ProcessLibrary>"
            "<ProcessFunction>ShellTestGainProc</ProcessFunction><Controls>"
            "<Control Name=\"Mode\" Short4=\"Mode\" Short3=\"Mod\" Short1=\"M\" Unit=\"\" States=\"4\" "
            "Min=\"0\" Max=\"3\" Default=\"0\"/>"
            "<Control Name=\"Level\" Short4=\"\" Short3=\"Lvl\" Short1=\"L\" Unit=\"dB\" States=\"0\" "
            "Min=\"0\" Max=\"1000\" Default=\"500\"/>"
            "<Control Name=\"Drive\" Short4=\"Driv\" Short3=\"Drv\" Short1=\"D\" Unit=\"%\" States=\"0\" "
            "Min=\"0\" Max=\"1000\" Default=\"0\"/>"
            "</Controls></ShellPlugIn>");
        RackTest::SetUp();
    }

    // The values of a slot as the stand-in's dump lists them.
    std::vector<double> Values(int instance, int slot) const
    {
        const std::string line = Line(Dump(instance), "slot A " + std::to_string(slot) + ":");
        std::vector<double> values;
        const size_t at = line.find("values=");
        if (at == std::string::npos)
            return values;
        std::istringstream in(line.substr(at + 7, line.find(' ', at) - at - 7));
        for (std::string item; std::getline(in, item, ',');)
            values.push_back(std::atof(item.c_str()));
        return values;
    }
};

} // namespace

TEST_F(RackTest, SlotsEventsAndLevels)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    const int chainer = LastInstance();
    // Empty slots: zero entries in the levels record.
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    std::memset(&levels, 0x5A, sizeof levels);
    ASSERT_EQ(TQCGetAudioLevelsAndPluginsStatus(rack, &levels), 0);
    for (const ZCTQ_SLOT_LEVEL_AND_STATE& slot : levels.slots)
    {
        EXPECT_FALSE(slot.populated);
        EXPECT_EQ(slot.level, 0.0);
        EXPECT_EQ(slot.meterFlag, 0);
    }
    // Six plug-ins, only slot 5's enabled: the previous enabled plug-in from slot 0 wraps round to 5.
    for (int s = 0; s < 6; ++s)
        Run(chainer, "insert " + std::to_string(s) + " TGAN");
    for (int s = 0; s < 5; ++s)
        Run(chainer, "enable " + std::to_string(s));
    int found = -2;
    EXPECT_EQ(rack->GetPreviousEnabledPluginIndex(0, &found), 0);
    EXPECT_EQ(found, 5);
    EXPECT_EQ(rack->GetPreviousEnabledPluginIndex(7, &found), 0);
    EXPECT_EQ(found, 5);
    EXPECT_EQ(TQCGetFirstEnabledPluginIndex(rack, &found), 0);
    EXPECT_EQ(found, 5);
    int count = 0;
    EXPECT_EQ(TQCGetNumberOfPluginsInRack(rack, &count), 0);
    EXPECT_EQ(count, 6);
    bool enabled = false;
    EXPECT_EQ(TQCIsPluginEnabled(rack, 5, &enabled), 0);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(TQCIsPluginEnabled(rack, 8, &enabled), 1);
    zxZefraV9_7::ZCFixedString<31> name;
    EXPECT_EQ(rack->GetPluginNameFromIndex(-1, name), -7971);
    EXPECT_EQ(rack->GetPluginNameFromIndex(5, name), 0);
    EXPECT_FALSE(name.empty());
    ZCTQ_PLUGIN_INFO info;
    std::memset(&info, 0, sizeof info);
    info.slot = 5;
    ASSERT_EQ(TQCGetPluginInfo(rack, &info), 0);
    EXPECT_TRUE(info.populated);
    EXPECT_STREQ(info.pluginCode, "TGAN");
    EXPECT_EQ(info.hotPluginNumber, -1);
    ASSERT_EQ(TQCGetAudioLevelsAndPluginsStatus(rack, &levels), 0);
    EXPECT_TRUE(levels.slots[5].populated);
    EXPECT_FALSE(levels.slots[6].populated);

    // A key-down with code 4 reaches the plug-in as 6 and, not handled, opens the selected slot's UI
    // (which asks the GUI whether the rack is its selected one).
    Run(chainer, "select 5");
    m_GUI.calls.clear();
    ZCTQ_KEYEVENT key = {};
    key.keyCode = 4;
    key.keyDown = true;
    EXPECT_EQ(TQCHandleRackKeyEvent(rack, key), 14);
    std::string dump = Dump(chainer);
    EXPECT_EQ(Field(dump, "keys", "down"), 1);
    EXPECT_EQ(Field(dump, "keys", "last"), 6);
    EXPECT_EQ(m_GUI.Count(67), 1u);
    // A double click with the mouse-down byte also set goes once, as a double click.
    ZCTQ_MOUSEEVENT mouse = {};
    mouse.x = 5 * 80 + 10;
    mouse.y = 40;
    mouse.mouseDown = true;
    mouse.doubleClick = true;
    TQCHandleRackMouseEvent(rack, mouse);
    dump = Dump(chainer);
    EXPECT_EQ(Field(dump, "keys", "mousedowns"), 1);
    EXPECT_EQ(Field(dump, "keys", "clicks"), 2);
    EXPECT_FALSE(m_Core->IsMouseEventInProgress());
    // Navigation and selection selectors.
    const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION next = ZCTQ_RC_PLUG_NAVIGATION_NEXT;
    EXPECT_EQ(TQCNavigatePluginInRack(rack, &next), 0);
    EXPECT_EQ(rack->NavigatePluginInRack(3), -1);
    EXPECT_EQ(TQCDeselectAllPluginsInCurrentRack(rack), 0);
    EXPECT_EQ(Line(Dump(chainer), "selector set 12 "), "selector set 12 = -1");
}

TEST_F(RackStripTest, ControllerStripTable)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    const int chainer = LastInstance();
    // An entry that was never named sends nothing.
    EXPECT_EQ(TQCSetControllerValue(rack, 0, 100, false), 0);
    Run(chainer, "insert 0 TSTR");
    Run(chainer, "select 0");
    Run(chainer, "notify 12");
    ASSERT_TRUE(rack->ControlNames()[0].valid);
    // Short names: the 4-character one, else the 3-character one.
    char first[8][33], second[8][33];
    ASSERT_EQ(TQCGetControlsShortName(rack, first, second), 0);
    EXPECT_STREQ(first[0], "Mode");
    EXPECT_STREQ(first[1], "Lvl");
    EXPECT_STREQ(first[2], "Driv");
    EXPECT_STREQ(first[3], "");
    // Step-up on the 4-state control at 3 wraps to 0; step-down on a continuous one at 0 stays 0.
    Run(chainer, "param 0 0 3");
    EXPECT_EQ(TQCSetControllerValue(rack, 0, 0x4000, false), 0);
    EXPECT_EQ(Values(chainer, 0).at(0), 0.0);
    EXPECT_EQ(TQCSetControllerValue(rack, 2, 0x4001, false), 0);
    EXPECT_EQ(Values(chainer, 0).at(2), 0.0);
    // Keyboard on the continuous control: 995 → 1000, 1000 → 0.
    Run(chainer, "param 0 1 995");
    EXPECT_EQ(TQCSetControlValueByKeyboard(rack, 1), 0);
    EXPECT_EQ(Values(chainer, 0).at(1), 1000.0);
    EXPECT_EQ(TQCSetControlValueByKeyboard(rack, 1), 0);
    EXPECT_EQ(Values(chainer, 0).at(1), 0.0);
    // Values of the strip read back; numbers outside 0-15 read nothing.
    double value = 7;
    EXPECT_EQ(TQCGetControllerValue(rack, 0, &value), 0);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(TQCGetControllerValue(rack, 16, &value), 0);
    EXPECT_EQ(value, -1.0);
    char text[64], unit[64];
    EXPECT_EQ(TQCGetControlValueAndUnit(rack, 1, text, unit), 0);
    EXPECT_STREQ(unit, "dB");

    // MIDI pick-up: the continuous control at 500 waits for a value that reaches it.
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    prefs.RemoteControl.MidiPickupMode = 1;
    ASSERT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, true), 0);
    ASSERT_EQ(m_Core->GetMidiPickupMode(), 1);
    Run(chainer, "param 0 1 500");
    rack->HandlePageTableControls(11); // the value moved elsewhere: pick-up starts again
    for (int midi : {1000, 4000, 8000})
    {
        EXPECT_EQ(TQCSetControllerValue(rack, 1, midi, true), 0);
        EXPECT_EQ(Values(chainer, 0).at(1), 500.0) << midi;
        EXPECT_EQ(rack->ControlNames()[1].takeover, 2) << midi;
    }
    m_GUI.calls.clear();
    EXPECT_EQ(TQCSetControllerValue(rack, 1, 9000, true), 0);
    EXPECT_GT(Values(chainer, 0).at(1), 500.0);
    EXPECT_EQ(rack->ControlNames()[1].takeover, 3);
    EXPECT_EQ(m_GUI.Count(45), 1u);
    EXPECT_EQ(TQCSetControllerValue(rack, 1, 0, true), 0);
    EXPECT_EQ(Values(chainer, 0).at(1), 0.0);

    // The gain sliders: -1 toggles the input gain 0 → 1000, 250 → 0.
    prefs.RemoteControl.MidiPickupMode = 0;
    ASSERT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, true), 0);
    EXPECT_EQ(rack->SendControllerValueDirect("Input Gain", 0.0, 0), 0);
    EXPECT_EQ(TQCMoveGainSlider(rack, 1, -1), 0);
    EXPECT_EQ(Field(Dump(chainer), "gains", "input"), 1000);
    EXPECT_EQ(rack->SendControllerValueDirect("Input Gain", 250.0, 0), 0);
    EXPECT_EQ(TQCMoveGainSlider(rack, 1, -1), 0);
    EXPECT_EQ(Field(Dump(chainer), "gains", "input"), 0);
    EXPECT_EQ(TQCMoveGainSlider(rack, 3, -1), 0);

    // The selected control: its kind and a step of it.
    int type = 0;
    EXPECT_EQ(TQCGetTypeOfSelectedPluginControl(rack, &type), 0);
    EXPECT_GE(type, 1);
    EXPECT_LE(type, 3);
}
