// The shapes most queued commands share: an argument word that is the command's integer (or 0), a
// pointer to its integer or bool, an integer asked of the GUI and sent back, and a text handed over
// as a C string. The named command classes of the link derive from these.
#pragma once

#include <string>

#include "remote/rpc/ZCRemoteCommand.h"

// The argument word is the integer itself (0 for a command without argument).
class ZCIntValueCommand : public ZCRemoteCommand
{
public:
    ZCIntValueCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                      TQRemoteCommandCode code, int value, bool loadOrRecall = false,
                      RemoteActionMode mode = kModeFinishOnExecute);
    int Execute() override;

private:
    TQRemoteCommandCode m_Code;
    int m_Value;
    bool m_LoadOrRecall;
};

// The argument word points at the command's own 32-bit integer.
class ZCIntPointerCommand : public ZCRemoteCommand
{
public:
    ZCIntPointerCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                        TQRemoteCommandCode code, int value);
    int Execute() override;

protected:
    TQRemoteCommandCode m_Code;
    int32_t m_Value;
};

// The argument word points at the command's own bool.
class ZCBoolPointerCommand : public ZCRemoteCommand
{
public:
    ZCBoolPointerCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                         TQRemoteCommandCode code, bool value);
    int Execute() override;

private:
    TQRemoteCommandCode m_Code;
    bool m_Value;
};

// The GUI writes an integer (starting at 0) that goes back to the peer with the request id.
class ZCIntQueryCommand : public ZCRemoteCommand
{
public:
    typedef void (ZCRPCRemoteControlInterface::*Reply)(long long requestId, int value);
    ZCIntQueryCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                      TQRemoteCommandCode code, Reply reply);
    int Execute() override;

private:
    TQRemoteCommandCode m_Code;
    Reply m_Reply;
};

// The argument word points at the command's text, NUL-terminated.
class ZCTextCommand : public ZCRemoteCommand
{
public:
    ZCTextCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                  TQRemoteCommandCode code, const std::string& text);
    int Execute() override;

private:
    TQRemoteCommandCode m_Code;
    std::string m_Text;
};
