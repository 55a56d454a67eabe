// ZCGenericRemoteControlClient: what the remote-control front ends hand their commands to (the engine
// core implements it and passes each command on to the GUI).
#pragma once

#include "engineapi/TQCTypes.h"

class ZCGenericRemoteControlClient
{
public:
    virtual ~ZCGenericRemoteControlClient();
    // Raised for every delivered MIDI event, mapped or not (the GUI shows MIDI activity).
    virtual int RemoteControlActionReceived() = 0;
    // Performs one command; the result is the GUI's.
    virtual int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) = 0;
    // A progress value from the GUI; may be called from any thread.
    virtual int GetProgressStatus() = 0;
    // Writes one log line (level 1 information, 3 error); the base writes nothing and answers 0.
    virtual int LogString(int level, const char* text, const char* sourceFile, int line);
    // The base answers false; no front end asks.
    virtual bool IsSessionTransferCompleted(const char* text);
    virtual bool IsSessionDirty() = 0;
    virtual bool IsSnapshotDirty() = 0;
};
