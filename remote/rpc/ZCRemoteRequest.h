// ZCRemoteRequest: a request object the link keeps in its request list (owned by whoever queues it).
#pragma once

class ZCRemoteRequest
{
public:
    virtual ~ZCRemoteRequest() {}
};
