// Rack and controller commands.
#include "remote/rpc/commands/ZCRackCommands.h"

#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "remote/rpc/ZURPCRecordConversion.h"

using ZURPCRecordConversion::FieldText;

// Rack and controller requests wait as command objects: the constructors store the arguments, and
// each Execute here gives Run a command code and the address of a record. The two getters read
// their answer back from that record and send it with a Give call before they call Finish.
// Commands with no Execute here only pick a code and leave the running to their base class. A
// waiting controller change can also absorb later ones through Accumulate.
SetRackNameCommand::SetRackNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, const ZCTQ_RACKS_BATCH_INFO& batch)
    : ZCRemoteCommand(rpc, requestId, type), m_Batch(batch)
{
}

int SetRackNameCommand::Execute()
{
    // The address of the member itself goes out, so the command has to stay alive until Run
    // returns.
    return Finish(Run(TQRC_SET_RACK_NAME, reinterpret_cast<intptr_t>(&m_Batch)));
}

GetRackNameCommand::GetRackNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, int rack)
    : ZCRemoteCommand(rpc, requestId, type), m_Rack(rack)
{
}

int GetRackNameCommand::Execute()
{
    // Zeroed first, so that the name sent below is not stack garbage when the call fills in none.
    ZCTQ_RC_INDEX_AND_NAME_PARAM param{};
    param.index = m_Rack;
    const int result = Run(TQRC_GET_RACK_NAME, reinterpret_cast<intptr_t>(&param));
    // Sent whatever the result is; a failure shows only in the code that Finish gets afterwards.
    Link().GiveRackName(RequestId(), FieldText(param.name, sizeof(param.name)));
    return Finish(result);
}

ShowRackCommand::ShowRackCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 int rack)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_SHOW_RACK, rack)
{
}

ChangeControllerValueCommand::ChangeControllerValueCommand(ZCRPCRemoteControlInterface* rpc,
                                                           long long requestId, RemoteActionType type,
                                                           int change)
    : ZCIntPointerCommand(rpc, requestId, type, TQRC_CHANGE_CONTROLLER_VALUE, change)
{
}

// With a change of 3 waiting under id 10, Accumulate(11, -1) leaves m_Value at 2 under id 11, and
// id 10 is reported done with 0.
bool ChangeControllerValueCommand::Accumulate(long long requestId, const int value)
{
    // Only called under the queue mutex while the command waits, so the change has no other writer.
    m_Value += value;
    Link().UpdateStatus(ReplaceRequestId(requestId), kDone, 0);
    return true;
}

SwitchControllerValueCommand::SwitchControllerValueCommand(ZCRPCRemoteControlInterface* rpc,
                                                           long long requestId, RemoteActionType type,
                                                           bool value)
    : ZCBoolPointerCommand(rpc, requestId, type, TQRC_SWITCH_CONTROLLER_VALUE, value)
{
}

SetRackTypeCommand::SetRackTypeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, int rack, int rackType)
    : ZCRemoteCommand(rpc, requestId, type), m_Rack(rack), m_RackType(rackType)
{
}

int SetRackTypeCommand::Execute()
{
    ZCTQ_RC_RACK_TYPE_PARAM param{m_Rack, m_RackType};
    return Finish(Run(TQRC_SET_RACK_TYPE, reinterpret_cast<intptr_t>(&param)));
}

GetRackTypeCommand::GetRackTypeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type, int rack)
    : ZCRemoteCommand(rpc, requestId, type), m_Rack(rack)
{
}

int GetRackTypeCommand::Execute()
{
    // The rack goes in and the type comes back through the same record, filled by position, so the
    // order of its fields matters here.
    ZCTQ_RC_RACK_TYPE_PARAM param{m_Rack, 0};
    const int result = Run(TQRC_GET_RACK_TYPE, reinterpret_cast<intptr_t>(&param));
    Link().GiveRackType(RequestId(), param.rackType);
    return Finish(result);
}
