// I_ZCRPCNotifier: the interface the peer serves and the engine calls to report on its requests.
// Method ids are the declaration order, 0 to 22; ids 2 and 17 hold placeholders nobody calls.
// RcfClient<I_ZCRPCNotifier> is the engine's client; the interface itself lets a test read what a
// peer received.
#pragma once

#include <string>

#include <RCF/ClientStub.hpp>
#include <RCF/Invoker.hpp>

#include "remote/rpc/ZSRPCWireRecords.h"

// clang-format off
#define TQ_ZCRPC_NOTIFIER_METHODS(M) \
    M(UpdateStatus, (long long requestId, int status, int value), (requestId, status, value)) \
    M(TrelliqRPCInitialized, (), ()) \
    M(Reserved2, (), ()) \
    M(NotifySessionOrSnapshotDirty, (bool sessionDirty, bool snapshotDirty), (sessionDirty, snapshotDirty)) \
    M(NotifyRemoteOperation, (int operation, int value), (operation, value)) \
    M(NotifyProgress, (int progress), (progress)) \
    M(NotifyVXSStatus, (bool status), (status)) \
    M(NotifyAudioStatus, (bool status), (status)) \
    M(NotifySyncStatus, (int status), (status)) \
    M(NotifyIOBoxStatus, (bool status), (status)) \
    M(GiveRackName, (long long requestId, std::string name), (requestId, name)) \
    M(GiveSnapshotName, (long long requestId, std::string name), (requestId, name)) \
    M(GiveListOfSnapshots, (long long requestId, SNAPSHOTS_INFO snapshots), (requestId, snapshots)) \
    M(GiveRackType, (long long requestId, int value), (requestId, value)) \
    M(GiveMirroringMode, (long long requestId, int mode), (requestId, mode)) \
    M(NotifyDAWStatus, (bool status), (status)) \
    M(NotifyMirrorStatus, (std::string mirror, int status), (mirror, status)) \
    M(Reserved17, (), ()) \
    M(GiveInventoryInfos, (long long requestId, TQ_INVENTORY_INFO inventory), (requestId, inventory)) \
    M(GiveCPUUsage, (long long requestId, int usage), (requestId, usage)) \
    M(GiveSampleRate, (long long requestId, int rate), (requestId, rate)) \
    M(GiveClockSourceTypes, (long long requestId, std::string types), (requestId, types)) \
    M(GiveIOMPath, (long long requestId, std::string path), (requestId, path))
// clang-format on

class I_ZCRPCNotifier
{
public:
    typedef I_ZCRPCNotifier Self;
    enum MethodId : int
    {
        TQ_ZCRPC_NOTIFIER_METHODS(RCF_TQ_METHOD_ID) RcfMethodCount
    };
    typedef void (*Thunk)(I_ZCRPCNotifier&, SF::IStream&);
    static const char* RcfInterfaceName() { return "I_ZCRPCNotifier"; }
    static const Thunk* RcfDispatchTable();

    virtual ~I_ZCRPCNotifier();
    TQ_ZCRPC_NOTIFIER_METHODS(RCF_TQ_DECLARE_METHOD)
};

template <> class RcfClient<I_ZCRPCNotifier> : public RCF::ClientBase
{
public:
    typedef I_ZCRPCNotifier Interface;
    // Opens no connection: the first call connects.
    explicit RcfClient(const RCF::Endpoint& endpoint)
        : RCF::ClientBase(endpoint, Interface::RcfInterfaceName())
    {
    }
    TQ_ZCRPC_NOTIFIER_METHODS(RCF_TQ_CLIENT_METHOD)
};
