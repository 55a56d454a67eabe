// Queued commands of the session requests, the shut-down and the operation mode.
#pragma once

#include <string>

#include "remote/rpc/commands/ZCBasicRemoteCommands.h"

// These commands carry session requests from the call that makes them to the moment Execute runs.
// Those that need a whole parameter record derive from ZCRemoteCommand, hold their arguments as
// members and override Execute. Those with one integer or none derive from an integer command
// class, give it everything in the constructor and add no state of their own.
class LoadSessionCommand : public ZCRemoteCommand
{
public:
    LoadSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                       const std::string& sessionPath, bool remote);
    int Execute() override;

private:
    std::string m_SessionPath;
    bool m_Remote;
};

// Differs from LoadSessionCommand in its record and command code: two flags and a second path take
// the place of the remote flag.
class LoadSessionExCommand : public ZCRemoteCommand
{
public:
    LoadSessionExCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                         const std::string& sessionPath, bool useFileIOSettings, bool secondFlag,
                         const std::string& filePathToSave);
    int Execute() override;

private:
    // Both paths are copies, so the caller's strings may go away while the command waits.
    std::string m_SessionPath;
    bool m_UseFileIOSettings;
    // Handed on unchanged as the record's secondFlag.
    bool m_SecondFlag;
    std::string m_FilePathToSave;
};

class SaveSessionCommand : public ZCRemoteCommand
{
public:
    SaveSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                       const std::string& sessionPath, bool flag, const std::string& text);
    int Execute() override;

private:
    std::string m_SessionPath;
    bool m_Flag;
    std::string m_Text;
};

class CloseSessionCommand : public ZCRemoteCommand
{
public:
    CloseSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                        bool saveFirst, const std::string& pathToSaveTo);
    int Execute() override;

private:
    bool m_SaveFirst;
    // Passed on even when m_SaveFirst is false.
    std::string m_PathToSaveTo;
};

class NewSessionCommand : public ZCIntValueCommand
{
public:
    NewSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};

// Stays pending after it ran: the link completes it when the engine goes (0) or the GUI refuses (51).
class ShutdownTrelliqCommand : public ZCIntValueCommand
{
public:
    // The mode defaults to kModePending; a caller that passes another one replaces it for this
    // command only.
    ShutdownTrelliqCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                           RemoteActionMode mode = kModePending);
};

class SetOperationModeCommand : public ZCIntValueCommand
{
public:
    SetOperationModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                            int mode);
};

// Answered with GiveRackType carrying the mode.
class GetOperationModeCommand : public ZCIntQueryCommand
{
public:
    GetOperationModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};
