// ZCSimpleAudioChain: a sample chain with a stereo channel arrangement, as a connection uses it.
// It owns the source and the sink set into it, not its chain elements.
#pragma once

#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCSampleIOChain.h"

class ZCSimpleAudioChain
{
public:
    ZCSimpleAudioChain();
    ~ZCSimpleAudioChain();
    ZCSimpleAudioChain(const ZCSimpleAudioChain&) = delete;
    ZCSimpleAudioChain& operator=(const ZCSimpleAudioChain&) = delete;

    // The chain operation, then Connect() when connect is true; Connect()'s result, or 0.
    int SetSource(ZCInputSampleSource* source, bool connect);
    int SetSink(ZCSampleSink* sink, bool connect);
    int AddChainElement(ZCChainElement* element, bool connect);

    int Connect() { return m_Chain.Connect(); }
    void Play() { m_Chain.Play(); }
    void Stop() { m_Chain.Stop(); }
    bool IsPlaying() const { return m_Chain.IsPlaying(); }
    bool IsConnected() const { return m_Chain.IsConnected(); }
    // Set or clear the muted bit of the sink's stream information, when connected.
    void Mute();
    void Unmute();

    // Input: 2 channels, role 0 on channel 1. Output: 2 channels, roles 0 and 1.
    void InitChannelsArrangement();
    int GetInputChannels() const { return 2; }
    int GetOutputChannels() const { return 2; }
    ZefraInternalStemsType GetSpeakerArrangement(ZCIOMapping::StemType) const { return kZefraStem_Stereo; }
    ZCIOMapping* InputArrangement() const { return m_InputArrangement; }
    ZCIOMapping* OutputArrangement() const { return m_OutputArrangement; }

    ZCSampleIOChain& Chain() { return m_Chain; }
    ZCInputSampleSource* GetSource() const { return m_Chain.GetSource(); }
    ZCSampleSink* GetSink() const { return m_Chain.GetSink(); }

private:
    ZCSampleIOChain m_Chain;
    ZCIOMapping* m_InputArrangement;
    ZCIOMapping* m_OutputArrangement;
};
