// I_ZCRPCHandler: the interface the peer program calls to drive the engine, served on the handler
// socket. Method ids are the declaration order, 0 to 47; every method takes the peer's request id
// first. RcfClient<I_ZCRPCHandler> calls it (the test peer and the benchmarks).
#pragma once

#include <string>
#include <vector>

#include <RCF/ClientStub.hpp>
#include <RCF/Invoker.hpp>

#include "remote/rpc/ZSRPCWireRecords.h"

// clang-format off
#define TQ_ZCRPC_HANDLER_METHODS(M) \
    M(LoadSession, (long long requestId, std::string sessionPath, bool remote), (requestId, sessionPath, remote)) \
    M(LoadSessionEx, (long long requestId, std::string sessionPath, bool useFileIOSettings, bool secondFlag, \
                      std::string filePathToSave), \
      (requestId, sessionPath, useFileIOSettings, secondFlag, filePathToSave)) \
    M(SaveSession, (long long requestId, std::string sessionPath, bool flag, std::string text), \
      (requestId, sessionPath, flag, text)) \
    M(CloseSession, (long long requestId, bool saveFirst, std::string pathToSaveTo), (requestId, saveFirst, pathToSaveTo)) \
    M(NewSession, (long long requestId), (requestId)) \
    M(RecallSnapshot, (long long requestId, int snapshot), (requestId, snapshot)) \
    M(ShutdownTrelliq, (long long requestId), (requestId)) \
    M(SetOperationMode, (long long requestId, int mode), (requestId, mode)) \
    M(GetOperationMode, (long long requestId), (requestId)) \
    M(StoreSnapshot, (long long requestId), (requestId)) \
    M(StoreSnapshotAs, (long long requestId, SNAPSHOTS_BATCH_INFO* batch), (requestId, batch)) \
    M(InsertSnapshot, (long long requestId, int index, std::string name), (requestId, index, name)) \
    M(DeleteSnapshot, (long long requestId, int kept, std::vector<int> snapshots), (requestId, kept, snapshots)) \
    M(MoveSnapshot, (long long requestId, int from, int to), (requestId, from, to)) \
    M(DuplicateSnapshot, (long long requestId, int snapshot), (requestId, snapshot)) \
    M(HighlightSnapshot, (long long requestId, int snapshot), (requestId, snapshot)) \
    M(SetRackName, (long long requestId, RACKS_BATCH_INFO* batch), (requestId, batch)) \
    M(GetRackName, (long long requestId, int rack), (requestId, rack)) \
    M(ShowRack, (long long requestId, int rack), (requestId, rack)) \
    M(SetSnapshotName, (long long requestId, SNAPSHOTS_BATCH_INFO* batch), (requestId, batch)) \
    M(GetSnapshotName, (long long requestId, int snapshot), (requestId, snapshot)) \
    M(GetListOfSnapshots, (long long requestId), (requestId)) \
    M(ChangeControllerValue, (long long requestId, int change), (requestId, change)) \
    M(SwitchControllerValue, (long long requestId, bool value), (requestId, value)) \
    M(TurnAudioOnOff, (long long requestId, bool on), (requestId, on)) \
    M(SetRackType, (long long requestId, int rack, int type), (requestId, rack, type)) \
    M(GetRackType, (long long requestId, int rack), (requestId, rack)) \
    M(SetMirroringMode, (long long requestId, int mode), (requestId, mode)) \
    M(GetMirroringMode, (long long requestId), (requestId)) \
    M(AddMirror, (long long requestId, std::string mirror), (requestId, mirror)) \
    M(RemoveMirror, (long long requestId, std::string mirror), (requestId, mirror)) \
    M(InitNotifier, (long long requestId), (requestId)) \
    M(GetInventoryInfos, (long long requestId), (requestId)) \
    M(GetCPUUsage, (long long requestId), (requestId)) \
    M(SetVoEMaster, (long long requestId, const std::string& device), (requestId, device)) \
    M(LaunchIOModuleApp, (long long requestId, const std::string& text), (requestId, text)) \
    M(GetSampleRate, (long long requestId), (requestId)) \
    M(SetSampleRate, (long long requestId, int rate), (requestId, rate)) \
    M(SetClockSource, (long long requestId, const std::string& ioDeviceMAC, int clockSource), \
      (requestId, ioDeviceMAC, clockSource)) \
    M(AssignInventoryItem, (long long requestId, const std::string& deviceMAC, int gender, int index), \
      (requestId, deviceMAC, gender, index)) \
    M(GetClockSourceTypes, (long long requestId, const std::string& ioDeviceMAC), (requestId, ioDeviceMAC)) \
    M(CloseIOModuleApp, (long long requestId, const std::string& text), (requestId, text)) \
    M(GetIOMPath, (long long requestId, const std::string& device), (requestId, device)) \
    M(ReSetAudioStatistics, (long long requestId), (requestId)) \
    M(LoadIOModuleSettings, (long long requestId, const std::string& device, const std::string& settingsPath), \
      (requestId, device, settingsPath)) \
    M(SetDriverChannelCount, (long long requestId, const std::string& device, int channelCount), \
      (requestId, device, channelCount)) \
    M(SetDriverLatency, (long long requestId, int latency), (requestId, latency)) \
    M(SetNetworkLatency, (long long requestId, int latency), (requestId, latency))
// clang-format on

class I_ZCRPCHandler
{
public:
    typedef I_ZCRPCHandler Self;
    // The ids are generated from the method list in its own order, so they are part of the
    // agreement with the peer. A method put in the middle would shift every later id, and a peer
    // built with the old order would then reach the wrong method; a new one belongs at the end of
    // the list.
    enum MethodId : int
    {
        // RcfMethodCount comes after the last generated id. With ids 0 to 47 it is 48, which the
        // static_assert in the .cpp compares with the length of the dispatch table.
        TQ_ZCRPC_HANDLER_METHODS(RCF_TQ_METHOD_ID) RcfMethodCount
    };
    // One signature serves all methods whatever their arguments, because a thunk takes them from
    // the stream itself. It returns nothing: answers travel back later as calls on
    // I_ZCRPCNotifier, matched by request id.
    typedef void (*Thunk)(I_ZCRPCHandler&, SF::IStream&);
    // The client below passes this name to its base together with the endpoint. It has to stay the
    // same text on both sides of the socket, even if the class were renamed.
    static const char* RcfInterfaceName() { return "I_ZCRPCHandler"; }
    // One thunk per method id, reading that method's arguments and calling it.
    static const Thunk* RcfDispatchTable();

    // Virtual, so that an implementation held through the interface is destroyed completely.
    virtual ~I_ZCRPCHandler();
    // The declarations come from the same list as the ids and the thunks, so a signature is
    // changed in the list and nowhere else; the implementing class must then follow it.
    TQ_ZCRPC_HANDLER_METHODS(RCF_TQ_DECLARE_METHOD)
};

// The calling side of the interface. It does not derive from I_ZCRPCHandler: its methods share
// only the list, and they send a call where the handler's methods carry one out.
template <> class RcfClient<I_ZCRPCHandler> : public RCF::ClientBase
{
public:
    typedef I_ZCRPCHandler Interface;
    // Needs only the endpoint, since the interface name is fixed by the type. As with the
    // notifier's client, the connection is made by the first call, so constructing one does not
    // show that a server is listening.
    explicit RcfClient(const RCF::Endpoint& endpoint)
        : RCF::ClientBase(endpoint, Interface::RcfInterfaceName())
    {
    }
    // Generates one sending method per list entry. The third part of each entry, the bare argument
    // names, is what lets a macro pass the parameters on in their declared order.
    TQ_ZCRPC_HANDLER_METHODS(RCF_TQ_CLIENT_METHOD)
};
