// A remote-control client for the tests: records every command (with the pair record it points to,
// read during the call as the GUI would), every action notification and every file change.
#pragma once

#include <stdint.h>

#include <vector>

#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/mapping/ZURemoteCommandNames.h"
#include "remote/watcher/ZCFileChangeNotificationManagerClient.h"

namespace tq_test
{

struct TQRecordedCommand
{
    uint32_t code;
    intptr_t data;
    ZCTQ_RC_PLUGIN_CONTROL_PARAM pair; // the record data points to, for the pair codes
};

class TQRecordingRemoteClient : public ZCGenericRemoteControlClient,
                                public ZCFileChangeNotificationManagerClient
{
public:
    int RemoteControlActionReceived() override
    {
        ++actions;
        return 0;
    }
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) override
    {
        TQRecordedCommand recorded{command.commandCode, command.commandData, {0, 0}};
        if (RemoteCommandCarriesPair(command.commandCode) && command.commandData != 0 &&
            command.commandData != -1)
            recorded.pair = *reinterpret_cast<const ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(command.commandData);
        commands.push_back(recorded);
        return 0;
    }
    int GetProgressStatus() override { return 0; }
    bool IsSessionDirty() override { return false; }
    bool IsSnapshotDirty() override { return false; }
    void FileChangedNotification() override { ++fileChanges; }

    void Clear()
    {
        commands.clear();
        actions = 0;
        fileChanges = 0;
    }

    std::vector<TQRecordedCommand> commands;
    int actions = 0;
    int fileChanges = 0;
};

} // namespace tq_test
