// The client's default answers.
#include "remote/command/ZCGenericRemoteControlClient.h"

// Supplies neutral defaults, 0 and false, for clients that override neither logging nor the
// transfer query.
ZCGenericRemoteControlClient::~ZCGenericRemoteControlClient() {}

int ZCGenericRemoteControlClient::LogString(int, const char*, const char*, int)
{
    return 0;
}

bool ZCGenericRemoteControlClient::IsSessionTransferCompleted(const char*)
{
    return false;
}
