// One block of a native connection.
#include "audio/native/ZCTQNativeAudioProcessErrand.h"

#include "audio/blocks/ZCSimpleAudioChain.h"
#include "audio/native/ZCTQAudioSink.h"
#include "audio/native/ZCTQNativeAudioConnection.h"

// Pulls one block per pass through a connection's sink, reusing one stream info record, and does
// nothing while the connection is disabled or its chain is missing or stopped.
ZCTQNativeAudioProcessErrand::ZCTQNativeAudioProcessErrand(ZCTQNativeAudioConnection* connection)
    : ZCErrand(false, true), m_Connection(connection), m_StreamInfo(0, ZSStreamInfo::kFlagBit3)
{
}

ZCTQNativeAudioProcessErrand::~ZCTQNativeAudioProcessErrand()
{
    // Leaving here, before the members are destroyed, keeps a pass from using them afterwards.
    LeaveQueue();
}

void ZCTQNativeAudioProcessErrand::TheRealWorker()
{
    ZCSimpleAudioChain* chain = m_Connection->Chain();
    if (!m_Connection->Enabled() || chain == nullptr || !chain->IsPlaying())
        return;
    ZCSampleSink* sink = m_Connection->Sink();
    if (sink != nullptr)
        sink->GetSampleData(m_StreamInfo);
}
