/*
 * Creates the RPC remote control and forwards command aborts to it when the build has its header;
 * without that header, creation gives null and an abort does nothing.
 */
#include "engine/core/remote/ZUEngineRemoteControls.h"

#include "remote/command/ZCGenericRemoteControlInterface.h"

#if __has_include("remote/rpc/ZCRPCRemoteControlInterface.h")
#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#define TQ_HAVE_RPC_REMOTE_CONTROL 1
#endif

ZCGenericRemoteControlInterface* CreateEngineRPCInterface(ZCGenericRemoteControlClient* client)
{
#ifdef TQ_HAVE_RPC_REMOTE_CONTROL
    return new ZCRPCRemoteControlInterface(client);
#else
    (void)client;
    return nullptr;
#endif
}

int EngineRPCCommandAborted(ZCGenericRemoteControlInterface* rpc, int code)
{
#ifdef TQ_HAVE_RPC_REMOTE_CONTROL
    // The cast is unchecked, so rpc must be null or come from CreateEngineRPCInterface.
    if (rpc != nullptr)
        static_cast<ZCRPCRemoteControlInterface*>(rpc)->RemoteCommandAborted(code);
#else
    (void)rpc;
    (void)code;
#endif
    return 0;
}
