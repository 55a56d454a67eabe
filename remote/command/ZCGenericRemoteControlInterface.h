// ZCGenericRemoteControlInterface: one remote-control front end (MIDI, keyboard, RPC). It applies the
// remote-control settings, lists its ports and hands finished commands to its client.
#pragma once

#include <string>
#include <vector>

#include "engineapi/TQCTypes.h"

class ZCGenericRemoteControlClient;

class ZCGenericRemoteControlInterface
{
public:
    explicit ZCGenericRemoteControlInterface(ZCGenericRemoteControlClient* client);
    virtual ~ZCGenericRemoteControlInterface();

    // Applies a ZCTQ_REMOTECONTROL_PREFERENCES and reports what was rejected into a
    // ZCTQ_RC_FAILED_PARAMS (either may be null); 0 or a result code.
    virtual int SetRemoteControlParams(const void* settings, void* problems) = 0;
    virtual int ValidateRemoteControlParams() = 0;
    // The front end's step in the engine's idle pass (main thread); the base does nothing.
    virtual int DoIdle();
    virtual int GetNumberOfPorts() = 0;
    virtual std::vector<std::string> GetPortsList() = 0;
    virtual int SetPortStatus(const std::string& name, bool active) = 0;
    virtual int GetPortStatus(const std::string& name, bool& active) = 0;
    // Hands the command to the client; its result.
    virtual int ExecuteCommand(const ZCTQ_REMOTECONTROL_COMMAND& command);
    // Tells the client that input arrived; its result.
    virtual int ActionReceived();

protected:
    ZCGenericRemoteControlClient* Client() const { return m_Client; }

private:
    ZCGenericRemoteControlClient* m_Client;
};
