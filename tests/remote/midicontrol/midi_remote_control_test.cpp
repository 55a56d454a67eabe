// The MIDI front end from end to end: loopback input, the timer thread, the queue, delivery from the
// idle pass and the commands the client receives.
#include <gtest/gtest.h>

#include <string.h>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "tests/remote/TQMappingText.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/remote/TQWaitFor.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

using tq_test::MappingText;
using tq_test::MIDICommand;

namespace
{

// Follows MIDI messages through the whole front end, from the loopback device to the recorded
// commands. A test adjusts the settings, and Apply writes a mapping file and loads it; Send then
// writes short messages, waits for the timer and runs one idle pass, during which the client is
// called. Longer messages are written directly and followed by Deliver. The client counts activity
// apart from commands, so a test can tell an unmapped message from one that never arrived.
class MIDIRemote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQPortMidiLoopback::Install();
        in = TQPortMidiLoopback::AddInput("Desk In");
        out = TQPortMidiLoopback::AddOutput("Desk Out");
        // Made after the devices exist, so that the port named in the settings can be found.
        midi.reset(new ZCMIDIRemoteControlInterface(&client));
        settings = tq_test::RemoteSettings(folder / "map.tqrc");
        tq_test::AddInputPort(settings, "Desk In");
    }
    void TearDown() override
    {
        // The front end uses the loopback's ports and has to be gone before the loopback is.
        midi.reset();
        TQPortMidiLoopback::Uninstall();
    }
    int Apply(const std::vector<std::string>& commands, bool fourteenBit = false)
    {
        // The settings already name this path, so writing the file is enough. Changes a test makes
        // to the settings take effect with the call below.
        EXPECT_TRUE(tq_test::WriteFile(folder / "map.tqrc", MappingText(commands, fourteenBit)));
        memset(&problems, 0, sizeof problems);
        return midi->SetRemoteControlParams(&settings, &problems);
    }
    // Writes the events, lets the timer read them and runs one idle pass.
    void Send(const std::vector<std::vector<unsigned char>>& messages)
    {
        // Bytes a test leaves out are sent as 0, so a program change can be given with two.
        for (const auto& m : messages)
            TQPortMidiLoopback::WriteShort(in, m[0], m.size() > 1 ? m[1] : 0, m.size() > 2 ? m[2] : 0);
        Deliver();
    }
    void Deliver()
    {
        ASSERT_TRUE(tq_test::WaitFor([&] { return TQPortMidiLoopback::Pending(in) == 0; }));
        // The last read may still be in progress when the input is empty, so two further ticks are
        // awaited before the idle pass. Without them the pass could run before the events are
        // queued.
        const uint64_t ticks = TQPortMidiLoopback::TimerTicks();
        ASSERT_TRUE(tq_test::WaitFor([&] { return TQPortMidiLoopback::TimerTicks() >= ticks + 2; }));
        EXPECT_EQ(0, midi->DoIdle());
    }

    tq_test::TQTempFolder folder{"tq_midi_rc"};
    tq_test::TQRecordingRemoteClient client;
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    ZCTQ_REMOTECONTROL_PREFERENCES settings;
    ZCTQ_RC_FAILED_PARAMS problems;
    int in = -1;
    int out = -1;
};

} // namespace

TEST_F(MIDIRemote, ProgramChangeRecallsTheSnapshot)
{
    settings.MidiChannelForSnapshotRecall = 3;
    ASSERT_EQ(0, Apply({}));
    // Status 0xC3 is a program change on channel 3, the recall channel; no mapping in the file is
    // needed for it.
    Send({{0xC3, 5}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_RECALL_SNAPSHOT_NUMBER, client.commands[0].code);
    EXPECT_EQ(5, client.commands[0].data);
    EXPECT_EQ(1, client.actions);
    // On another channel it is only activity.
    Send({{0xC4, 5}});
    EXPECT_EQ(1u, client.commands.size());
    EXPECT_EQ(2, client.actions);
}

TEST_F(MIDIRemote, BankSelectAddsItsBanks)
{
    settings.MidiChannelForSnapshotRecall = 3;
    settings.MidiUtilizeBSForSnapRecall = true;
    ASSERT_EQ(0, Apply({}));
    // Controllers 0 and 32 give the upper and lower part of the bank and produce no command
    // themselves. The program change then yields (0 * 128 + 2) * 128 + 5 = 261.
    Send({{0xB3, 0, 0}, {0xB3, 32, 2}, {0xC3, 5}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(261, client.commands[0].data);
}

TEST_F(MIDIRemote, SnapshotGroupControllerInSevenBitMode)
{
    settings.MidiChannelForSnapshotRecall = 3;
    settings.MidiCtrlMsgForSnapshotGroupNo[0] = 20;
    settings.MidiCtrlMsgForSnapshotGroupNo[1] = 200; // rejected with 19, the group index as name
    // The call answers -1 for the bad controller number, but the good one is in force and is used
    // below.
    EXPECT_EQ(-1, Apply({}));
    ASSERT_EQ(1, problems.count);
    EXPECT_EQ(19, problems.entries[0].code);
    EXPECT_STREQ("1", problems.entries[0].name);
    Send({{0xB3, 20, 10}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_RECALL_SNAPSHOT_NUMBER, client.commands[0].code);
    // The controller of group index 0 with value 10 gives 128 + 10 = 138.
    EXPECT_EQ(138, client.commands[0].data);
}

TEST_F(MIDIRemote, ContinuousControllerScalesItsValue)
{
    // The mapping is for channel 1, controller 7. The last argument, -2, asks for the value to be
    // passed on; other tests use -1 for a plain trigger.
    ASSERT_EQ(0, Apply({MIDICommand("Input Gain", "Control Change", 1, 7, -2)}));
    Send({{0xB1, 7, 127}, {0xB1, 7, 64}, {0xB1, 7, 0}, {0xB2, 7, 10}});
    ASSERT_EQ(3u, client.commands.size());
    EXPECT_EQ(TQRC_INPUT_GAIN, client.commands[0].code);
    EXPECT_EQ(16383, client.commands[0].data);
    // The seven bits are used for both halves of the 14-bit value: 64 * 128 + 64 = 8256. This way
    // 127 reaches the full 16383 and 0 stays 0.
    EXPECT_EQ(8256, client.commands[1].data);
    EXPECT_EQ(0, client.commands[2].data);
    // The fourth message is on channel 2, which has no mapping: it counts as activity and gives no
    // command.
    EXPECT_EQ(4, client.actions);
}

TEST_F(MIDIRemote, FourteenBitControllersPair)
{
    ASSERT_EQ(0, Apply({MIDICommand("Output Gain", "Control Change", 0, 7, -2)}, true));
    EXPECT_TRUE(midi->Is14BitMode());
    // The first half alone must not give a command, or the gain would jump before the second half
    // arrives.
    Send({{0xB0, 7, 1}});
    EXPECT_TRUE(client.commands.empty());
    Send({{0xB0, 39, 0x10}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_OUTPUT_GAIN, client.commands[0].code);
    // Controller 39 is 7 + 32 and carries the lower seven bits: 1 * 128 + 16 = 144, which is 0x90.
    EXPECT_EQ(0x90, client.commands[0].data);
}

TEST_F(MIDIRemote, NoteOnWithoutVelocityIsANoteOff)
{
    ASSERT_EQ(0, Apply({MIDICommand("Store Snapshot", "Note Off", 0, 60, -1)}));
    // A Note Off with velocity 64 does not fire the mapping and counts only as activity. The Note
    // On with velocity 0 below is looked up as a Note Off and does fire it.
    Send({{0x80, 60, 64}});
    EXPECT_TRUE(client.commands.empty());
    EXPECT_EQ(1, client.actions);
    Send({{0x90, 60, 0}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_STORE_SNAPSHOT, client.commands[0].code);
    EXPECT_EQ(0, client.commands[0].data);
}

TEST_F(MIDIRemote, ControlCommandsShareOnePair)
{
    ASSERT_EQ(0, Apply({MIDICommand("Continuous Control #2", "Control Change", 0, 16, -2),
                        MIDICommand("Discrete Control #5", "Control Change", 0, 17, -2),
                        MIDICommand("Continuous Control #3", "Control Change", 0, 18, -1)}));
    Send({{0xB0, 16, 127}, {0xB0, 17, 1}, {0xB0, 18, 50}});
    ASSERT_EQ(3u, client.commands.size());
    EXPECT_EQ(TQRC_CONTINUOUS_CONTROL, client.commands[0].code);
    // Names count from 1 and indexes from 0, so control #2 is index 1.
    EXPECT_EQ(1, client.commands[0].pair.index);
    EXPECT_EQ(16383, client.commands[0].pair.value);
    EXPECT_EQ(TQRC_DISCRETE_CONTROL, client.commands[1].code);
    EXPECT_EQ(4, client.commands[1].pair.index);
    EXPECT_EQ(129, client.commands[1].pair.value);
    // The data is equal although the pairs differ: one pair is refilled for each command, so a
    // client has to read it while it handles the command.
    EXPECT_EQ(client.commands[0].data, client.commands[1].data);
    // A trigger still hands the GUI a pair, never the bare index where it reads a record.
    EXPECT_EQ(client.commands[0].data, client.commands[2].data);
    EXPECT_EQ(2, client.commands[2].pair.index);
    // The controller sent 50, but a trigger passes on 0.
    EXPECT_EQ(0, client.commands[2].pair.value);
}

TEST_F(MIDIRemote, ValueKindThreeMatchesTheDataByte)
{
    // A last argument of 0 or more is a data byte to match exactly, so 0x3F does nothing and 0x40
    // fires.
    ASSERT_EQ(0, Apply({MIDICommand("Next Rack Navigation", "Control Change", 0, 21, 0x40)}));
    Send({{0xB0, 21, 0x3F}, {0xB0, 21, 0x40}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_NEXT_RACK, client.commands[0].code);
}

TEST_F(MIDIRemote, RPNValueReachesItsMapping)
{
    // The final 7 is the parameter number. The four controllers below together form one value, so
    // they give one command and not four.
    ASSERT_EQ(0, Apply({MIDICommand("Input Gain", "RPN Control Change", 2, 0, -2, 7)}));
    Send({{0xB2, 101, 0}, {0xB2, 100, 7}, {0xB2, 6, 64}, {0xB2, 38, 5}});
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_INPUT_GAIN, client.commands[0].code);
    // 64 * 128 + 5 = 0x2005. The value already has 14 bits and is passed on without the scaling
    // used for a single controller.
    EXPECT_EQ(0x2005, client.commands[0].data);
}

TEST_F(MIDIRemote, SysExGivesTheRackPair)
{
    // The key packs bytes 6 to 11 by seven bits each.
    auto key = [](long long b11)
    { return (1LL << 35) | (2LL << 28) | (3LL << 21) | (4LL << 14) | (5LL << 7) | b11; };
    ASSERT_EQ(0, Apply({MIDICommand("Input Gain Rack #3", "System Exclusive", 0, key(6), -2),
                        MIDICommand("Mute On/Off Rack #4", "System Exclusive", 0, key(7), -1)}));
    auto message = [](unsigned char b1, unsigned char b11)
    {
        // Eighteen bytes in all, the one length the port delivers. Bytes 6 to 11 select the
        // mapping and must agree with the key built above.
        return std::vector<unsigned char>{0xF0, b1,   0x10, 0x3E, 0x11, 0x00, 0x01, 0x02, 0x03,
                                          0x04, 0x05, b11,  0x00, 0x00, 0x00, 0x01, 0x02, 0xF7};
    };
    TQPortMidiLoopback::WriteBytes(in, message(0x43, 0x06));
    TQPortMidiLoopback::WriteBytes(in, message(0x44, 0x06)); // another maker
    TQPortMidiLoopback::WriteBytes(in, message(0x43, 0x07)); // a trigger template: ignored
    Deliver();
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_INPUT_GAIN_RACK, client.commands[0].code);
    // Rack #3 is index 2.
    EXPECT_EQ(2, client.commands[0].pair.index);
    // The 1 and 2 near the end of the message are joined by seven bits, 1 * 128 + 2 = 130, and
    // shifted by four: 2080.
    EXPECT_EQ(((1 << 7) | 2) << 4, client.commands[0].pair.value);
    // The two messages without a command still count as activity.
    EXPECT_EQ(3, client.actions);
}

TEST_F(MIDIRemote, InputThatCannotOpenKeepsThePreviousTables)
{
    ASSERT_EQ(0, Apply({MIDICommand("Input Gain", "Control Change", 0, 7, -2)}));
    ASSERT_EQ(1u, midi->ShortMessageEntries());
    TQPortMidiLoopback::SetOpenFails(in, true);
    // The new file maps nothing, so the single entry found below can only come from the earlier
    // call. The return value, 30, differs from the code in the problem record, 29.
    EXPECT_EQ(30, Apply({}));
    ASSERT_EQ(1, problems.count);
    EXPECT_EQ(29, problems.entries[0].code);
    EXPECT_STREQ("Desk In", problems.entries[0].name);
    EXPECT_EQ(1u, midi->ShortMessageEntries());
}

TEST_F(MIDIRemote, PortsAreListedAndUnknownPortsSkipped)
{
    tq_test::AddInputPort(settings, "Not There");
    tq_test::AddOutputPort(settings, "Desk Out");
    // A port that does not exist leaves no entry in the record, unlike one that exists and fails
    // to open; here the return value alone tells of it.
    EXPECT_EQ(29, Apply({})); // one of two configured inputs opened, no problem entry for it
    EXPECT_EQ(0, problems.count);
    EXPECT_EQ(std::vector<std::string>{"Desk In"}, midi->GetPortsList());
    EXPECT_EQ(std::vector<std::string>{"Desk Out"}, midi->GetOutPortsList());
    bool active = false;
    EXPECT_EQ(0, midi->GetOutPortStatus("Desk Out", active));
    EXPECT_TRUE(active);
    // An unknown name is answered with -1, which keeps it apart from a known port that is
    // inactive.
    EXPECT_EQ(-1, midi->GetPortStatus("Not There", active));
    // Everything read is echoed to the open output.
    Send({{0x90, 1, 2}});
    EXPECT_EQ(1u, TQPortMidiLoopback::TakeWritten(out).size());
}

TEST_F(MIDIRemote, QueueKeepsTheNewestWhileTheMainThreadStalls)
{
    ASSERT_EQ(0, Apply({MIDICommand("Input Gain", "Control Change", 0, 7, -2)}));
    // The first 50 messages carry 0 and the other 100 carry 127. The queue holds 100, so if it
    // dropped the newest instead of the oldest, zeros would show up among the commands.
    for (int i = 0; i < 150; ++i)
        TQPortMidiLoopback::WriteShort(in, 0xB0, 7, static_cast<unsigned char>(i < 50 ? 0 : 127));
    Deliver();
    EXPECT_EQ(100u, client.commands.size());
    for (const auto& c : client.commands)
        EXPECT_EQ(16383, c.data);
}

TEST(MIDIRemoteWithoutDevices, ConstructsAndAnswersThirtyForConfiguredInputs)
{
    TQPortMidiLoopback::Install();
    {
        // The inner block destroys the front end before the loopback is uninstalled.
        tq_test::TQRecordingRemoteClient client;
        ZCMIDIRemoteControlInterface midi(&client);
        ZCTQ_REMOTECONTROL_PREFERENCES s = tq_test::RemoteSettings("");
        tq_test::AddInputPort(s, "Desk In");
        ZCTQ_RC_FAILED_PARAMS problems;
        memset(&problems, 0, sizeof problems);
        // 30 stands for no configured input open, against 29 when some of them are.
        EXPECT_EQ(30, midi.SetRemoteControlParams(&s, &problems));
        EXPECT_EQ(0, problems.count);
        EXPECT_EQ(0, midi.GetNumberOfPorts());
    }
    TQPortMidiLoopback::Uninstall();
}

TEST(MIDIRemoteOnPortMidi, ConstructsOnTheRealLibrary)
{
    // Debian's PortMidi over ALSA: on a machine without a sequencer it reports no devices, and the
    // front end still constructs; a configured port that is not there gives 30.
    TQPortMidiUse(nullptr);
    tq_test::TQRecordingRemoteClient client;
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    // Held by a pointer so that construction can sit inside the assertion and the object still
    // lives on for the checks below.
    ASSERT_NO_THROW(midi.reset(new ZCMIDIRemoteControlInterface(&client)));
    ZCTQ_REMOTECONTROL_PREFERENCES s = tq_test::RemoteSettings("");
    tq_test::AddInputPort(s, "Trelliq test port that no machine has");
    // The problem record is optional: null is accepted and the return value still tells the
    // outcome.
    EXPECT_EQ(30, midi->SetRemoteControlParams(&s, nullptr));
    // The devices of the machine are unknown, so the count is checked against the list and not
    // against a number.
    EXPECT_EQ(static_cast<int>(midi->GetPortsList().size()), midi->GetNumberOfPorts());
}
