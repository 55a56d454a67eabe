// The command path to the client and the bounded problem record.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/command/ZCGenericRemoteControlInterface.h"
#include "tests/remote/TQRecordingRemoteClient.h"

namespace
{

// A problem record with guard bytes on both sides, to see any write past it.
struct Guarded
{
    // The guards stand directly around the record in declaration order, so a write running past
    // either end of it changes a guard byte.
    unsigned char before[64];
    ZCTQ_RC_FAILED_PARAMS record;
    unsigned char after[64];
    Guarded()
    {
        // The order matters: the whole object gets the guard pattern first, then the record alone
        // is zeroed, which gives it a count of 0 to start from.
        memset(this, 0xA5, sizeof *this);
        memset(&record, 0, sizeof record);
    }
    bool GuardsIntact() const
    {
        for (unsigned char b : before)
            if (b != 0xA5)
                return false;
        for (unsigned char b : after)
            if (b != 0xA5)
                return false;
        return true;
    }
};

// Answers the port and parameter calls with fixed values, so that the test can create an object
// and exercise the command, action and idle calls inherited from the base class.
class PassThrough : public ZCGenericRemoteControlInterface
{
public:
    using ZCGenericRemoteControlInterface::ZCGenericRemoteControlInterface;
    int SetRemoteControlParams(const void*, void*) override { return 0; }
    int ValidateRemoteControlParams() override { return 0; }
    int GetNumberOfPorts() override { return 0; }
    std::vector<std::string> GetPortsList() override { return {}; }
    int SetPortStatus(const std::string&, bool) override { return 0; }
    int GetPortStatus(const std::string&, bool&) override { return 0; }
};

} // namespace

TEST(RemoteCommand, InterfacePassesCommandsAndActionsToTheClient)
{
    tq_test::TQRecordingRemoteClient client;
    PassThrough front(&client);
    ZCTQ_REMOTECONTROL_COMMAND command;
    memset(&command, 0, sizeof command);
    command.commandCode = TQRC_SHOW_RACK;
    // A plain number, not an address. The recording client reads through the data for codes that
    // carry a pair, so the code used here must not be one of those.
    command.commandData = 7;
    EXPECT_EQ(0, front.ExecuteCommand(command));
    EXPECT_EQ(0, front.ActionReceived());
    EXPECT_EQ(0, front.DoIdle());
    ASSERT_EQ(1u, client.commands.size());
    EXPECT_EQ(TQRC_SHOW_RACK, client.commands[0].code);
    EXPECT_EQ(7, client.commands[0].data);
    EXPECT_EQ(1, client.actions);
}

TEST(RemoteCommand, AddFailedParameterFillsEntriesInOrder)
{
    AddFailedParameter(nullptr, 20, "x", "y"); // a null record changes nothing (and does not crash)
    Guarded g;
    AddFailedParameter(&g.record, eRCDuplicateKey, "Store Snapshot", "Recall Snapshot 5");
    // A null second name must be stored as an empty string, as the last check shows.
    AddFailedParameter(&g.record, eRCUnknownCommandName, "Bogus", nullptr);
    ASSERT_EQ(2, g.record.count);
    EXPECT_EQ(28, g.record.entries[0].code);
    EXPECT_STREQ("Store Snapshot", g.record.entries[0].name);
    EXPECT_STREQ("Recall Snapshot 5", g.record.entries[0].secondName);
    EXPECT_EQ(23, g.record.entries[1].code);
    EXPECT_STREQ("", g.record.entries[1].secondName);
}

TEST(RemoteCommand, AddFailedParameterStopsAtSixtyFourAndCutsNames)
{
    Guarded g;
    const std::string longName(200, 'n');
    // Six calls more than the record holds: the count must stop at 64 and the last six must leave
    // the guards untouched.
    for (int i = 0; i < 70; ++i)
        AddFailedParameter(&g.record, 23, longName.c_str(), longName.c_str());
    EXPECT_EQ(64, g.record.count);
    EXPECT_TRUE(g.GuardsIntact());
    for (const ZCTQ_RC_FAILED_PARAM& e : g.record.entries)
    {
        // The 200 characters are cut to 63, which leaves the last of the 64 bytes for the ending
        // zero. The loop covers the whole array, so the final entry next to the guard is checked
        // too.
        EXPECT_EQ(63u, strlen(e.name));
        EXPECT_EQ('\0', e.name[63]);
        EXPECT_EQ('\0', e.secondName[63]);
    }
}
