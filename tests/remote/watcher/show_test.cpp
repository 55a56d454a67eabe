// The main road during a show: a program change recalls a snapshot from the next idle pass; the
// mapping file is then saved the way editors save, the watcher reports it, the settings are applied
// again, and the same program change now gives the newly mapped command.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/watcher/ZCFileChangeNotificationManagerMac.h"
#include "tests/remote/TQMappingText.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/remote/TQWaitFor.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

TEST(RemoteShow, ProgramChangeThenMappingFileSavedAndApplied)
{
    TQPortMidiLoopback::Install();
    const int in = TQPortMidiLoopback::AddInput("Stage Box");
    {
        tq_test::TQTempFolder folder("tq_show");
        const std::string path = folder / "show.tqrc";
        ASSERT_TRUE(
            tq_test::WriteFile(path, tq_test::MappingText({tq_test::KeyCommand("Store Snapshot", 65)})));
        tq_test::TQRecordingRemoteClient client;
        ZCMIDIRemoteControlInterface midi(&client);
        ZCKeyboardRemoteControlInterface keyboard(&client);
        ZCTQ_REMOTECONTROL_PREFERENCES settings = tq_test::RemoteSettings(path, 3);
        tq_test::AddInputPort(settings, "Stage Box");
        ZCTQ_RC_FAILED_PARAMS midiProblems;
        ZCTQ_RC_FAILED_PARAMS keyProblems;
        auto apply = [&]
        {
            memset(&midiProblems, 0, sizeof midiProblems);
            memset(&keyProblems, 0, sizeof keyProblems);
            EXPECT_EQ(0, midi.SetRemoteControlParams(&settings, &midiProblems));
            EXPECT_EQ(0, keyboard.SetRemoteControlParams(&settings, &keyProblems));
        };
        apply();
        ZCFileChangeNotificationManagerMac watcher(&client, path.c_str());

        // The engine's idle pass: MIDI first, then the watcher.
        auto idle = [&]
        {
            midi.DoIdle();
            watcher.DoIdle();
        };
        TQPortMidiLoopback::WriteShort(in, 0xC3, 5, 0);
        ASSERT_TRUE(tq_test::WaitFor(
            [&]
            {
                idle();
                return !client.commands.empty();
            }));
        ASSERT_EQ(1u, client.commands.size());
        EXPECT_EQ(0x80000045u, client.commands[0].code);
        EXPECT_EQ(5, client.commands[0].data);
        EXPECT_EQ(0, client.fileChanges);

        // Snapshot recall moves to channel 4; program 5 on channel 3 now stores the snapshot.
        ASSERT_TRUE(tq_test::WriteFile(
            path + ".saving",
            tq_test::MappingText({tq_test::MIDICommand("Store Snapshot", "Program Change", 3, 5, -1)})));
        ASSERT_EQ(0, ::rename((path + ".saving").c_str(), path.c_str()));
        ASSERT_TRUE(tq_test::WaitFor(
            [&]
            {
                idle();
                return client.fileChanges > 0;
            }));
        EXPECT_EQ(1, client.fileChanges);
        settings.MidiChannelForSnapshotRecall = 4;
        apply(); // what the GUI does on the notification
        EXPECT_EQ(0u, keyboard.Entries());

        client.commands.clear();
        TQPortMidiLoopback::WriteShort(in, 0xC3, 5, 0);
        ASSERT_TRUE(tq_test::WaitFor(
            [&]
            {
                idle();
                return !client.commands.empty();
            }));
        EXPECT_EQ(TQRC_STORE_SNAPSHOT, client.commands[0].code);
        EXPECT_EQ(0, client.commands[0].data);
    }
    TQPortMidiLoopback::Uninstall();
}
