// The connection's chain.
#include "audio/blocks/ZCSimpleAudioChain.h"

#include "audio/blocks/ZCSampleSink.h"

// Both arrangements stay null until InitChannelsArrangement is called.
ZCSimpleAudioChain::ZCSimpleAudioChain() : m_InputArrangement(nullptr), m_OutputArrangement(nullptr) {}

ZCSimpleAudioChain::~ZCSimpleAudioChain()
{
    delete m_InputArrangement;
    delete m_OutputArrangement;
    // The elements belong to whoever made them; the chain then deletes the sink and the source.
    m_Chain.RemoveAllChainElement();
}

int ZCSimpleAudioChain::SetSource(ZCInputSampleSource* source, bool connect)
{
    m_Chain.SetSource(source);
    // A chain that was already connected has been rewired by now; connect matters for the first
    // connection, and gives -1 while the sink is still missing.
    return connect ? m_Chain.Connect() : 0;
}

int ZCSimpleAudioChain::SetSink(ZCSampleSink* sink, bool connect)
{
    m_Chain.SetSink(sink);
    return connect ? m_Chain.Connect() : 0;
}

int ZCSimpleAudioChain::AddChainElement(ZCChainElement* element, bool connect)
{
    m_Chain.AddChainElement(element);
    return connect ? m_Chain.Connect() : 0;
}

void ZCSimpleAudioChain::Mute()
{
    // The bit lives in the current sink's stream information, so SetSink does not carry it over to
    // a new sink.
    if (m_Chain.IsConnected() && m_Chain.GetSink() != nullptr)
        m_Chain.GetSink()->StreamInfo().fFlags |= ZSStreamInfo::kMuted;
}

void ZCSimpleAudioChain::Unmute()
{
    // Clears only this bit: flags 12 become 8.
    if (m_Chain.IsConnected() && m_Chain.GetSink() != nullptr)
        m_Chain.GetSink()->StreamInfo().fFlags &= ~static_cast<uint32_t>(ZSStreamInfo::kMuted);
}

void ZCSimpleAudioChain::InitChannelsArrangement()
{
    // Allows repeated calls, but pointers fetched earlier from the getters become invalid.
    delete m_InputArrangement;
    delete m_OutputArrangement;
    m_InputArrangement = new ZCIOMapping(2, false);
    // Input channel 2 keeps eNoRole, so looking up role 1 on the input side gives -1.
    m_InputArrangement->AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(0), 1);
    m_OutputArrangement = new ZCIOMapping(2, true);
}
