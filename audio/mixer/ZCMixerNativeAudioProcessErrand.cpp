// One block of the mixer connection on its device's workers.
#include "audio/mixer/ZCMixerNativeAudioProcessErrand.h"

#include "audio/blocks/ZCSampleSink.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"

// Each worker pass pulls one block through the connection's sink, and does nothing while the
// connection is disabled or has no sink.
ZCMixerNativeAudioProcessErrand::ZCMixerNativeAudioProcessErrand(ZCMixerNativeAudioConnection* connection)
    : ZCErrand(false, true), m_Connection(connection)
{
}

ZCMixerNativeAudioProcessErrand::~ZCMixerNativeAudioProcessErrand()
{
    // Done here, not left to the base, because a running pass still needs m_Connection.
    LeaveQueue();
}

void ZCMixerNativeAudioProcessErrand::TheRealWorker()
{
    ZCSampleSink* sink = m_Connection->Sink();
    if (!m_Connection->Enabled() || sink == nullptr)
        return;
    ZSStreamInfo info(0, ZSStreamInfo::kFlagBit3);
    sink->GetSampleData(info);
}
