// Session, shut-down and operation-mode commands.
#include "remote/rpc/commands/ZCSessionCommands.h"

#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "remote/rpc/ZURPCRecordConversion.h"

using ZURPCRecordConversion::CopyText;

// Session requests, the shut-down and the operation mode become engine commands here. The load,
// save and close commands keep copies of their strings and flags, and only when Execute runs do
// they lay them out in a zeroed record, whose address goes to Run and whose result goes to Finish.
// The remaining commands have no record: their constructors hand a command code and at most one
// integer to a base class, which does the running.
LoadSessionCommand::LoadSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, const std::string& sessionPath, bool remote)
    : ZCRemoteCommand(rpc, requestId, type), m_SessionPath(sessionPath), m_Remote(remote)
{
}

int LoadSessionCommand::Execute()
{
    // The record lives in this stack frame, so its address is good only until Execute returns;
    // nothing may keep it longer.
    ZCTQ_RC_LOAD_SESSION_PARAM param{};
    CopyText(m_SessionPath, param.sessionPath, sizeof(param.sessionPath));
    param.remote = m_Remote;
    // The third argument is true for both load commands, while save and close leave it at its
    // default.
    return Finish(Run(TQRC_LOAD_SESSION, reinterpret_cast<intptr_t>(&param), true));
}

LoadSessionExCommand::LoadSessionExCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                           RemoteActionType type, const std::string& sessionPath,
                                           bool useFileIOSettings, bool secondFlag,
                                           const std::string& filePathToSave)
    : ZCRemoteCommand(rpc, requestId, type), m_SessionPath(sessionPath),
      m_UseFileIOSettings(useFileIOSettings), m_SecondFlag(secondFlag), m_FilePathToSave(filePathToSave)
{
}

int LoadSessionExCommand::Execute()
{
    ZCTQ_RC_LOAD_SESSION_EX_PARAM param{};
    CopyText(m_SessionPath, param.sessionPath, sizeof(param.sessionPath));
    param.useFileIOSettings = m_UseFileIOSettings;
    param.secondFlag = m_SecondFlag;
    // Each CopyText gets the size of its own destination; sizeof gives that only while the field
    // is an array, not a pointer.
    CopyText(m_FilePathToSave, param.filePathToSave, sizeof(param.filePathToSave));
    return Finish(Run(TQRC_LOAD_SESSION_EX, reinterpret_cast<intptr_t>(&param), true));
}

SaveSessionCommand::SaveSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, const std::string& sessionPath, bool flag,
                                       const std::string& text)
    : ZCRemoteCommand(rpc, requestId, type), m_SessionPath(sessionPath), m_Flag(flag), m_Text(text)
{
}

int SaveSessionCommand::Execute()
{
    ZCTQ_RC_SAVE_SESSION_PARAM param{};
    CopyText(m_SessionPath, param.sessionPath, sizeof(param.sessionPath));
    // The flag and the text are passed on as they came; nothing here makes one depend on the
    // other.
    param.flag = m_Flag;
    CopyText(m_Text, param.text, sizeof(param.text));
    return Finish(Run(TQRC_SAVE_SESSION, reinterpret_cast<intptr_t>(&param)));
}

CloseSessionCommand::CloseSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                         RemoteActionType type, bool saveFirst,
                                         const std::string& pathToSaveTo)
    : ZCRemoteCommand(rpc, requestId, type), m_SaveFirst(saveFirst), m_PathToSaveTo(pathToSaveTo)
{
}

int CloseSessionCommand::Execute()
{
    ZCTQ_RC_CLOSE_SESSION_PARAM param{};
    param.saveFirst = m_SaveFirst;
    // The path is copied even when m_SaveFirst is false, so the receiver has to go by the flag and
    // not by whether a path is present.
    CopyText(m_PathToSaveTo, param.pathToSaveTo, sizeof(param.pathToSaveTo));
    return Finish(Run(TQRC_CLOSE_SESSION, reinterpret_cast<intptr_t>(&param)));
}

// The request has no argument, so the base class gets 0 as its value.
NewSessionCommand::NewSessionCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                     RemoteActionType type)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_NEW_SESSION, 0)
{
}

// The false only fills the place before mode; it is the argument that RecallSnapshotCommand sets
// to true.
ShutdownTrelliqCommand::ShutdownTrelliqCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                               RemoteActionType type, RemoteActionMode mode)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_SHUTDOWN, 0, false, mode)
{
}

SetOperationModeCommand::SetOperationModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                 RemoteActionType type, int mode)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_SET_OPERATION_MODE, mode)
{
}

// The reply method is handed over as a member pointer. GetRackTypeCommand answers through the same
// method, so a caller can tell a mode from a rack type only by the request it belongs to.
GetOperationModeCommand::GetOperationModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                 RemoteActionType type)
    : ZCIntQueryCommand(rpc, requestId, type, TQRC_GET_OPERATION_MODE,
                        &ZCRPCRemoteControlInterface::GiveRackType)
{
}
