// ZCRemoteAction: the base of the queued RPC commands, with the action types the handler methods
// give them and the modes that say when a command is finished.
#pragma once

class ZCRemoteAction
{
public:
    enum RemoteActionType : int
    {
        kLoadSession = 0, // LoadSession and LoadSessionEx
        kShutdownTrelliq = 2,
        kSaveSession = 3,
        kNewSession = 4,
        kCloseSession = 5,
        kRecallSnapshot = 6,
        kSetOperationMode = 7,
        kGetOperationMode = 8,
        kSetRackName = 9,
        kGetRackName = 10, // GetRackName and GetCPUUsage
        kShowRack = 11,
        kStoreSnapshot = 12,
        kStoreSnapshotAs = 13,
        kInsertSnapshot = 14,
        kDeleteSnapshot = 15,
        kMoveSnapshot = 16,
        kDuplicateSnapshot = 17,
        kHighlightSnapshot = 18,
        kSetSnapshotName = 19,
        kGetSnapshotName = 20,
        kGetListOfSnapshots = 21,
        kChangeControllerValue = 22,
        kSwitchControllerValue = 23,
        kTurnAudioOnOff = 24,
        kSetRackType = 25,
        kGetRackType = 26,
        kSetMirroringMode = 27,
        kGetMirroringMode = 28,
        kAddMirror = 29,
        kRemoveMirror = 30,
        kGetInventoryInfos = 32,
        kSetVoEMaster = 34,
        kLaunchIOModuleApp = 35,
        kGetSampleRate = 36,
        kSetSampleRate = 37,
        kSetClockSource = 38,
        kAssignInventoryItem = 39,
        kGetClockSourceTypes = 40,
        kCloseIOModuleApp = 41,
        kGetIOMPath = 42,
        kReSetAudioStatistics = 43,
        kLoadIOModuleSettings = 44,
        kSetDriverChannelCount = 45,
        kSetDriverLatency = 46,
        kSetNetworkLatency = 47
    };

    enum RemoteActionMode : int
    {
        kModePending = 0,        // stays pending after Execute until the link completes it
        kModeFinishOnExecute = 1 // finished when Execute returns
    };

    virtual ~ZCRemoteAction() {}
};
