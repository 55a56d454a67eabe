// The engine's RPC remote control: the RPC interface listening on the link's socket.
#pragma once

class ZCGenericRemoteControlClient;
class ZCGenericRemoteControlInterface;

// Null when this build has no RPC link; the engine then takes no RPC commands.
ZCGenericRemoteControlInterface* CreateEngineRPCInterface(ZCGenericRemoteControlClient* client);
// Tells the RPC interface that the GUI gave up the pending command with the code; 0.
int EngineRPCCommandAborted(ZCGenericRemoteControlInterface* rpc, int code);
