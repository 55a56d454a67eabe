// Snapshot commands.
#include "remote/rpc/commands/ZCSnapshotCommands.h"

#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "remote/rpc/ZURPCRecordConversion.h"

using ZURPCRecordConversion::CopyText;
using ZURPCRecordConversion::FieldText;

// Snapshot requests reach the engine through these commands in three ways. Commands with a single
// number or none give it to an integer base class; batch, insert, delete and move commands pass
// the address of a record or list through Run; the two getters pass an empty record, send what
// came back with a Give call and then call Finish. The memory behind an address belongs to the
// command or to the running Execute, so it has to be used before Run returns.
RecallSnapshotCommand::RecallSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                             RemoteActionType type, int snapshot)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_RECALL_SNAPSHOT, snapshot, true)
{
}

// Storing takes no snapshot number, so the value is a plain 0; StoreSnapshotAsCommand is the
// variant that carries a batch.
StoreSnapshotCommand::StoreSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                           RemoteActionType type)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_STORE_SNAPSHOT, 0)
{
}

HighlightSnapshotCommand::HighlightSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                   RemoteActionType type, int snapshot)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_HIGHLIGHT_SNAPSHOT, snapshot)
{
}

DuplicateSnapshotCommand::DuplicateSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                   RemoteActionType type, int snapshot)
    : ZCIntPointerCommand(rpc, requestId, type, TQRC_DUPLICATE_SNAPSHOT, snapshot)
{
}

// The batch is copied to the heap, so the caller may change or drop its own at once, and the
// command object holds just a pointer.
ZCSnapshotsBatchCommand::ZCSnapshotsBatchCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                 RemoteActionType type, TQRemoteCommandCode code,
                                                 const ZCTQ_SNAPSHOTS_BATCH_INFO& batch)
    : ZCRemoteCommand(rpc, requestId, type), m_Code(code), m_Batch(new ZCTQ_SNAPSHOTS_BATCH_INFO(batch))
{
}

int ZCSnapshotsBatchCommand::Execute()
{
    // Only a borrowed pointer is passed: m_Batch keeps ownership and frees the copy with the
    // command.
    return Finish(Run(m_Code, reinterpret_cast<intptr_t>(m_Batch.get())));
}

StoreSnapshotAsCommand::StoreSnapshotAsCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                               RemoteActionType type, const ZCTQ_SNAPSHOTS_BATCH_INFO& batch)
    : ZCSnapshotsBatchCommand(rpc, requestId, type, TQRC_STORE_SNAPSHOT_AS, batch)
{
}

SetSnapshotNameCommand::SetSnapshotNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                               RemoteActionType type, const ZCTQ_SNAPSHOTS_BATCH_INFO& batch)
    : ZCSnapshotsBatchCommand(rpc, requestId, type, TQRC_SET_SNAPSHOT_NAME, batch)
{
}

InsertSnapshotCommand::InsertSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                             RemoteActionType type, int index, const std::string& name)
    : ZCRemoteCommand(rpc, requestId, type), m_Index(index), m_Name(name)
{
}

int InsertSnapshotCommand::Execute()
{
    // Insert and get-name share this record type: here the name goes in, while
    // GetSnapshotNameCommand reads it back out.
    ZCTQ_RC_INDEX_AND_NAME_PARAM param{};
    param.index = m_Index;
    CopyText(m_Name, param.name, sizeof(param.name));
    return Finish(Run(TQRC_INSERT_SNAPSHOT, reinterpret_cast<intptr_t>(&param)));
}

// The numbers are copied one by one into a vector of int32_t, the element type that the receiver
// of the pointer has to expect.
DeleteSnapshotCommand::DeleteSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                             RemoteActionType type, int kept,
                                             const std::vector<int>& snapshots)
    : ZCRemoteCommand(rpc, requestId, type), m_Kept(kept), m_Snapshots(snapshots.begin(), snapshots.end())
{
}

int DeleteSnapshotCommand::Execute()
{
    // This is the address of the vector object, not of its first element, so the receiver has to
    // treat it as a std::vector<int32_t>. An empty list is still sent, as a pointer to an empty
    // vector.
    return Finish(Run(TQRC_DELETE_SNAPSHOT, reinterpret_cast<intptr_t>(&m_Snapshots)));
}

MoveSnapshotCommand::MoveSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                         RemoteActionType type, int from, int to)
    : ZCRemoteCommand(rpc, requestId, type), m_From(from), m_To(to)
{
}

int MoveSnapshotCommand::Execute()
{
    // Filled by position: m_From has to match the first field and m_To the second, or the move
    // would run backwards.
    ZCTQ_RC_MOVE_SNAPSHOT_PARAM param{m_From, m_To};
    return Finish(Run(TQRC_MOVE_SNAPSHOT, reinterpret_cast<intptr_t>(&param)));
}

GetSnapshotNameCommand::GetSnapshotNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                               RemoteActionType type, int snapshot)
    : ZCRemoteCommand(rpc, requestId, type), m_Snapshot(snapshot)
{
}

int GetSnapshotNameCommand::Execute()
{
    // Zeroed, so the name stays blank rather than random when the call writes nothing.
    ZCTQ_RC_INDEX_AND_NAME_PARAM param{};
    param.index = m_Snapshot;
    const int result = Run(TQRC_GET_SNAPSHOT_NAME, reinterpret_cast<intptr_t>(&param));
    // The size bounds the read to the field. The reply goes out on failure too, and Finish then
    // gets the result.
    Link().GiveSnapshotName(RequestId(), FieldText(param.name, sizeof(param.name)));
    return Finish(result);
}

GetListOfSnapshotsCommand::GetListOfSnapshotsCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                     RemoteActionType type)
    : ZCRemoteCommand(rpc, requestId, type)
{
}

int GetListOfSnapshotsCommand::Execute()
{
    // The record is kept on the heap rather than the stack, and the empty parentheses
    // value-initialise it before the call fills it.
    std::unique_ptr<ZCTQ_OCCUPIED_SNAPSHOTS> snapshots(new ZCTQ_OCCUPIED_SNAPSHOTS());
    const int result = Run(TQRC_GET_LIST_OF_SNAPSHOTS, reinterpret_cast<intptr_t>(snapshots.get()));
    // Has to come before the return, because the reply takes the record by reference and the
    // unique_ptr frees it when Execute ends.
    Link().GiveListOfSnapshots(RequestId(), *snapshots);
    return Finish(result);
}
