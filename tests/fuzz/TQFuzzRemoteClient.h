// The remote-control client of the remote harnesses: every command it receives must carry a command
// code, and a pair command must point at a pair whose index is a control or a rack.
#pragma once

#include <cstdlib>

#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/mapping/ZURemoteCommandNames.h"

class TQFuzzRemoteClient : public ZCGenericRemoteControlClient
{
public:
    int RemoteControlActionReceived() override { return 0; }
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) override
    {
        if ((command.commandCode & 0x80000000u) == 0)
            std::abort();
        if (RemoteCommandCarriesPair(command.commandCode))
        {
            const auto* pair = reinterpret_cast<const ZCTQ_RC_PLUGIN_CONTROL_PARAM*>(command.commandData);
            if (pair == nullptr || pair->index < 0 || pair->index > 63)
                std::abort();
        }
        return 0;
    }
    int GetProgressStatus() override { return 0; }
    bool IsSessionDirty() override { return false; }
    bool IsSnapshotDirty() override { return false; }
};
