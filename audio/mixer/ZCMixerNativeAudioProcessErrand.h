// ZCMixerNativeAudioProcessErrand: the repeating errand that pulls the mixer connection's sink in
// every pass of its device's worker pool (devices that process with threads).
#pragma once

#include "audio/blocks/ZSStreamInfo.h"
#include "audio/errands/ZCErrand.h"

class ZCMixerNativeAudioConnection;

class ZCMixerNativeAudioProcessErrand : public ZCErrand
{
public:
    explicit ZCMixerNativeAudioProcessErrand(ZCMixerNativeAudioConnection* connection);
    // Leaves the worker's queue first, waiting for a running pass.
    ~ZCMixerNativeAudioProcessErrand() override;

protected:
    void TheRealWorker() override;

private:
    ZCMixerNativeAudioConnection* m_Connection;
};
