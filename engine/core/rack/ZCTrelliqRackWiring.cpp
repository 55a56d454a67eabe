// ZCTrelliqRack: the audio wiring of a rack's chainer to the device through the shared audio buffer.
// Until the device connection is wired here, a rack keeps its chainer on its own channels and only
// tracks whether it counts as connected.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"

using namespace zxZefraV9_7;

namespace
{
const unsigned kSelectorInputNotConnected = 19;
}

int ZCTrelliqRack::SetChainerOffsets(int, int, int, bool, bool, bool)
{
    return eNoErr;
}

int ZCTrelliqRack::ConnectAudio()
{
    if (m_InputChannel == -1)
        return eNoErr;
    if (m_Connection == nullptr)
        return -1;
    m_AudioConnected = true;
    return eNoErr;
}

int ZCTrelliqRack::ConnectAudio(ZCMixerNativeAudioConnection* connection)
{
    m_Connection = connection;
    return ConnectAudio();
}

int ZCTrelliqRack::DisconnectAudio()
{
    m_AudioConnected = false;
    return eNoErr;
}

int ZCTrelliqRack::DisconnectAudio(ZCMixerNativeAudioConnection*)
{
    DisconnectAudio();
    m_Connection = nullptr;
    return eNoErr;
}

void ZCTrelliqRack::ClearNativeOutputBuffers(int& channel, bool reset)
{
    if (reset)
        channel = -1;
}

int ZCTrelliqRack::UpdateChainerInputConnectedState(bool force, bool)
{
    if (m_Chainer == nullptr)
        return -1;
    const bool notConnected = m_InputChannel < 0 || !m_Active || force;
    return m_Chainer->Core()->SetChainerInfo(kSelectorInputNotConnected,
                                             reinterpret_cast<void*>(static_cast<intptr_t>(notConnected)));
}

int ZCTrelliqRack::ApplyActivationWiring(bool, bool)
{
    return eNoErr;
}
