// The keyboard front end: key codes, command data and unmapped keys.
#include <gtest/gtest.h>

#include <string.h>

#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQRemoteTestSettings.h"

namespace
{

// Loads the keyboard fixture file into the keyboard front end before each test, then feeds it
// hand-built key-down events. Set-up keeps both the return value and the problem record, so a test
// can check what was rejected and what still works. A key goes in by one of two routes: parsing
// fills a command for the caller, while the notification passes the command on to the recording
// client, whose list is then read.
ZCTQ_KEYEVENT Key(int code)
{
    ZCTQ_KEYEVENT e;
    memset(&e, 0, sizeof e);
    e.keyCode = code;
    e.keyDown = true;
    return e;
}

class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZCTQ_REMOTECONTROL_PREFERENCES s =
            tq_test::RemoteSettings(std::string(TQ_REMOTE_FIXTURES) + "/keyboard.tqrc");
        // The structure has no initial value of its own, and stale bytes would be read as problem
        // codes.
        memset(&problems, 0, sizeof problems);
        result = keyboard.SetRemoteControlParams(&s, &problems);
    }
    tq_test::TQRecordingRemoteClient client;
    // Declared after the client it points to, so it is destroyed first.
    ZCKeyboardRemoteControlInterface keyboard{&client};
    ZCTQ_RC_FAILED_PARAMS problems;
    int result = 0;
};

} // namespace

TEST_F(Keyboard, KeyCodesOutsideTheRangeAreRejected)
{
    // Two bad key codes make the call answer -1, yet the five good entries are in the table and
    // usable.
    EXPECT_EQ(-1, result);
    EXPECT_EQ((std::vector<int>{33, 33}), tq_test::Codes(problems));
    EXPECT_EQ(5u, keyboard.Entries()); // 33, 126, 65, 66, 67
    ZCTQ_REMOTECONTROL_COMMAND command;
    EXPECT_EQ(0, keyboard.ParseKeyboardEventIntoCommand(Key(33), command));
    EXPECT_EQ(TQRC_RECALL_NEXT_SNAPSHOT, command.commandCode);
    EXPECT_EQ(0, keyboard.ParseKeyboardEventIntoCommand(Key(126), command));
    EXPECT_EQ(TQRC_RECALL_PREVIOUS_SNAPSHOT, command.commandCode);
}

TEST_F(Keyboard, MappedKeysBecomeCommands)
{
    EXPECT_EQ(0, keyboard.KeyboardDataReceivedNotification(Key(65)));
    EXPECT_EQ(0, keyboard.KeyboardDataReceivedNotification(Key(66)));
    EXPECT_EQ(0, keyboard.KeyboardDataReceivedNotification(Key(67)));
    ASSERT_EQ(3u, client.commands.size());
    EXPECT_EQ(TQRC_STORE_SNAPSHOT, client.commands[0].code);
    EXPECT_EQ(-1, client.commands[0].data);
    EXPECT_EQ(TQRC_CONTINUOUS_CONTROL, client.commands[1].code);
    EXPECT_EQ(2, client.commands[1].pair.index);
    // A key press carries no value, so the pair has its index from the mapping and -1 as value.
    EXPECT_EQ(-1, client.commands[1].pair.value);
    EXPECT_EQ(TQRC_RECALL_HOT_SNAPSHOT, client.commands[2].code);
    EXPECT_EQ(3, client.commands[2].data);
    EXPECT_EQ(0, client.actions); // keys raise no activity
}

TEST_F(Keyboard, UnmappedKeyDoesNotReachTheClient)
{
    EXPECT_EQ(ZCKeyboardRemoteControlInterface::kKeyNotMapped,
              keyboard.KeyboardDataReceivedNotification(Key(200)));
    EXPECT_EQ(-12001, keyboard.KeyboardDataReceivedNotification(Key(32)));
    EXPECT_TRUE(client.commands.empty());
    EXPECT_EQ(0, keyboard.GetNumberOfPorts());
    EXPECT_TRUE(keyboard.GetPortsList().empty());
}
