// The front ends' common path to their client.
#include "remote/command/ZCGenericRemoteControlInterface.h"

#include "remote/command/ZCGenericRemoteControlClient.h"

// Forwards a front end's commands and input notices to the client given here and returns its
// answer. Without a client both calls give 0. The client is not deleted here, so it must outlive
// these calls.
ZCGenericRemoteControlInterface::ZCGenericRemoteControlInterface(ZCGenericRemoteControlClient* client)
    : m_Client(client)
{
}

ZCGenericRemoteControlInterface::~ZCGenericRemoteControlInterface() {}

int ZCGenericRemoteControlInterface::DoIdle()
{
    return 0;
}

int ZCGenericRemoteControlInterface::ExecuteCommand(const ZCTQ_REMOTECONTROL_COMMAND& command)
{
    return m_Client != nullptr ? m_Client->ExecuteRemoteControlCommand(command) : 0;
}

int ZCGenericRemoteControlInterface::ActionReceived()
{
    return m_Client != nullptr ? m_Client->RemoteControlActionReceived() : 0;
}
