// ZCTQNativeAudioProcessErrand: the repeating errand that pulls one block through a native
// connection's chain in every pass of its device's worker pool.
#pragma once

#include "audio/blocks/ZSStreamInfo.h"
#include "audio/errands/ZCErrand.h"

class ZCTQNativeAudioConnection;

class ZCTQNativeAudioProcessErrand : public ZCErrand
{
public:
    explicit ZCTQNativeAudioProcessErrand(ZCTQNativeAudioConnection* connection);
    // Leaves the worker's queue first, waiting for a running pass.
    ~ZCTQNativeAudioProcessErrand() override;

protected:
    // Pulls the sink when the connection is enabled and its chain plays.
    void TheRealWorker() override;

private:
    ZCTQNativeAudioConnection* m_Connection;
    ZSStreamInfo m_StreamInfo;
};
