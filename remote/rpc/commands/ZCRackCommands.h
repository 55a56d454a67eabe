// Queued commands of the rack and controller requests.
#pragma once

#include <memory>

#include "remote/rpc/commands/ZCBasicRemoteCommands.h"

// Holds its own copy of the rack batch.
class SetRackNameCommand : public ZCRemoteCommand
{
public:
    SetRackNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                       const ZCTQ_RACKS_BATCH_INFO& batch);
    int Execute() override;

private:
    ZCTQ_RACKS_BATCH_INFO m_Batch;
};

// Answered with GiveRackName.
class GetRackNameCommand : public ZCRemoteCommand
{
public:
    GetRackNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                       int rack);
    int Execute() override;

private:
    int m_Rack;
};

class ShowRackCommand : public ZCIntValueCommand
{
public:
    ShowRackCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type, int rack);
};

// Takes the changes of later requests while it waits in the queue: it runs once with their sum under
// the latest request id, and each superseded request is reported done with 0 at once.
class ChangeControllerValueCommand : public ZCIntPointerCommand
{
public:
    ChangeControllerValueCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 int change);
    bool Accumulate(long long requestId, const int value) override;
    int Change() const { return m_Value; }
};

class SwitchControllerValueCommand : public ZCBoolPointerCommand
{
public:
    SwitchControllerValueCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 bool value);
};

class SetRackTypeCommand : public ZCRemoteCommand
{
public:
    SetRackTypeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type, int rack,
                       int rackType);
    int Execute() override;

private:
    int m_Rack;
    int m_RackType;
};

// Answered with GiveRackType (0 when the GUI wrote nothing).
class GetRackTypeCommand : public ZCRemoteCommand
{
public:
    GetRackTypeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                       int rack);
    int Execute() override;

private:
    int m_Rack;
};
