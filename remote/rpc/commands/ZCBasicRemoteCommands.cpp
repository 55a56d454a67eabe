// The shared command shapes.
#include "remote/rpc/commands/ZCBasicRemoteCommands.h"

#include "remote/rpc/ZCRPCRemoteControlInterface.h"

// Implements Execute for the shapes that the named commands share. Each passes its code and one
// argument word through Run and gives the result to Finish; the shapes differ in what the word
// means: the integer itself, or the address of an integer, a bool or characters. Addresses point
// at locals of Execute, so they are valid only during the call and the GUI cannot change the
// stored value.
ZCIntValueCommand::ZCIntValueCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                     RemoteActionType type, TQRemoteCommandCode code, int value,
                                     bool loadOrRecall, RemoteActionMode mode)
    : ZCRemoteCommand(rpc, requestId, type, mode), m_Code(code), m_Value(value), m_LoadOrRecall(loadOrRecall)
{
}

int ZCIntValueCommand::Execute()
{
    // This is the only shape that can be a load or recall, or have another mode. In a mode where
    // Finish does not complete the command, the link does so later through Complete.
    return Finish(Run(m_Code, static_cast<intptr_t>(m_Value), m_LoadOrRecall));
}

ZCIntPointerCommand::ZCIntPointerCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                         RemoteActionType type, TQRemoteCommandCode code, int value)
    : ZCRemoteCommand(rpc, requestId, type), m_Code(code), m_Value(value)
{
}

int ZCIntPointerCommand::Execute()
{
    int32_t value = m_Value;
    return Finish(Run(m_Code, reinterpret_cast<intptr_t>(&value)));
}

ZCBoolPointerCommand::ZCBoolPointerCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                           RemoteActionType type, TQRemoteCommandCode code, bool value)
    : ZCRemoteCommand(rpc, requestId, type), m_Code(code), m_Value(value)
{
}

int ZCBoolPointerCommand::Execute()
{
    // The word points at a bool, so the receiver must not read a 32-bit integer there.
    bool value = m_Value;
    return Finish(Run(m_Code, reinterpret_cast<intptr_t>(&value)));
}

ZCIntQueryCommand::ZCIntQueryCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                     RemoteActionType type, TQRemoteCommandCode code, Reply reply)
    : ZCRemoteCommand(rpc, requestId, type), m_Code(code), m_Reply(reply)
{
}

int ZCIntQueryCommand::Execute()
{
    // If the GUI writes nothing, the peer is sent 0, even when the result reports a failure.
    int32_t value = 0;
    const int result = Run(m_Code, reinterpret_cast<intptr_t>(&value));
    (Link().*m_Reply)(RequestId(), value);
    return Finish(result);
}

ZCTextCommand::ZCTextCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                             TQRemoteCommandCode code, const std::string& text)
    : ZCRemoteCommand(rpc, requestId, type), m_Code(code), m_Text(text)
{
}

int ZCTextCommand::Execute()
{
    // The copy must outlive Run, because c_str() points into it. A NUL inside the text ends it
    // early for a C string reader.
    const std::string text = m_Text;
    return Finish(Run(m_Code, reinterpret_cast<intptr_t>(text.c_str())));
}
