// Queued commands of the snapshot requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "remote/rpc/commands/ZCBasicRemoteCommands.h"

// Sends the dirty report after it ran.
class RecallSnapshotCommand : public ZCIntValueCommand
{
public:
    // The number is not checked on the way; whether such a snapshot exists is left to the receiver
    // of the command.
    RecallSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                          int snapshot);
};

// Has no snapshot number, unlike the other integer commands here, so it cannot say which snapshot
// is meant.
class StoreSnapshotCommand : public ZCIntValueCommand
{
public:
    StoreSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};

// Built like RecallSnapshotCommand, but without the extra true argument and with its own command
// code.
class HighlightSnapshotCommand : public ZCIntValueCommand
{
public:
    HighlightSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                             int snapshot);
};

// Uses ZCIntPointerCommand where recall and highlight use ZCIntValueCommand, so its number is not
// handed over in the same form; the base class and the command code have to change together.
class DuplicateSnapshotCommand : public ZCIntPointerCommand
{
public:
    DuplicateSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                             int snapshot);
};

// A command with its own copy of a snapshot batch (StoreSnapshotAs, SetSnapshotName).
class ZCSnapshotsBatchCommand : public ZCRemoteCommand
{
public:
    ZCSnapshotsBatchCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                            TQRemoteCommandCode code, const ZCTQ_SNAPSHOTS_BATCH_INFO& batch);
    int Execute() override;
    // The reference points into the command's own copy and is good only as long as the command
    // lives.
    const ZCTQ_SNAPSHOTS_BATCH_INFO& Batch() const { return *m_Batch; }

private:
    // Set by the derived class's constructor; it is the one thing in which the two batch commands
    // differ.
    TQRemoteCommandCode m_Code;
    // Sole owner of the copy, which also makes the command impossible to copy.
    std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> m_Batch;
};

// Adds nothing but the code TQRC_STORE_SNAPSHOT_AS; Execute is inherited.
class StoreSnapshotAsCommand : public ZCSnapshotsBatchCommand
{
public:
    StoreSnapshotAsCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                           const ZCTQ_SNAPSHOTS_BATCH_INFO& batch);
};

// Same batch type as StoreSnapshotAsCommand, so only the code tells the receiver to rename and not
// to store.
class SetSnapshotNameCommand : public ZCSnapshotsBatchCommand
{
public:
    SetSnapshotNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                           const ZCTQ_SNAPSHOTS_BATCH_INFO& batch);
};

// Keeps the index and name apart and joins them in a record only when Execute runs.
class InsertSnapshotCommand : public ZCRemoteCommand
{
public:
    InsertSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                          int index, const std::string& name);
    int Execute() override;

private:
    int m_Index;
    std::string m_Name;
};

// Passes a pointer to its own copy of the list; the int it was given is kept, not passed on.
class DeleteSnapshotCommand : public ZCRemoteCommand
{
public:
    DeleteSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                          int kept, const std::vector<int>& snapshots);
    int Execute() override;
    int Kept() const { return m_Kept; }

private:
    int m_Kept;
    // Execute passes the address of this vector itself, so its element type is part of what the
    // receiver relies on and cannot be changed here alone.
    std::vector<int32_t> m_Snapshots;
};

// Both positions are plain ints in a fixed order, from before to; swapped arguments would compile
// without a warning.
class MoveSnapshotCommand : public ZCRemoteCommand
{
public:
    MoveSnapshotCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                        int from, int to);
    int Execute() override;

private:
    int m_From;
    int m_To;
};

// Answered with GiveSnapshotName.
class GetSnapshotNameCommand : public ZCRemoteCommand
{
public:
    GetSnapshotNameCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                           int snapshot);
    int Execute() override;

private:
    // Goes out as the index of the record in which the name comes back.
    int m_Snapshot;
};

// Answered with GiveListOfSnapshots.
class GetListOfSnapshotsCommand : public ZCRemoteCommand
{
public:
    GetListOfSnapshotsCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
    // Needs no stored state: the record is created, filled, sent and freed within this one call.
    int Execute() override;
};
