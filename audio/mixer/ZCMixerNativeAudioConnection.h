// ZCMixerNativeAudioConnection: the engine's one connection to the selected device: the mixer
// source (device inputs into the mix matrix), the mixer chain element (the process units in their
// processing groups) and the mixer sink (matrix outputs to the device), wired in one chain.
#pragma once

#include "audio/devices/ZCTQAudioConnection.h"

namespace MixMatrix
{
class MemoryManager;
}

class ZCChainElement;
class ZCMixerAudioSink;
class ZCMixerAudioSource;
class ZCMixerNativeAudioProcessErrand;
class ZCMixerNativeChainElement;
class ZCSimpleAudioChain;
class ZCTQNativeAudioDevice;

class ZCMixerNativeAudioConnection : public ZCTQAudioConnection
{
public:
    // Sink, chain and source, the chain element (when it is the mixer's) connected after the
    // source; the process errand queued on the device's workers; enabled. Throws when a part cannot
    // be made (nothing is left behind). The chain element stays its creator's.
    ZCMixerNativeAudioConnection(ZCTQNativeAudioDevice* device, ZCChainElement* chainElement,
                                 unsigned firstMatrixInput, unsigned inputCount, unsigned firstMatrixOutput,
                                 unsigned outputCount, MixMatrix::MemoryManager* matrix);
    // The errand first, then the chain with the source and the sink.
    ~ZCMixerNativeAudioConnection() override;

    // The flag only: the chain is neither played nor stopped.
    int Enable() override;
    int Disable() override;
    int SetMonitor(bool monitor) override;
    ZCSampleSink* Sink() override;

    // Forwarded to the chain element (-1 without one), a unit as ZCNativeProcessMemoryAndFuncPtrs*.
    virtual int Enable(void const* unit, int group);
    virtual int Disable(void const* unit, int group);
    virtual int AddProcessUnit(void const* unit, int group);
    virtual int RemoveProcessUnit(void const* unit, int group);
    // Forwarded to the source (device inputs) and the sink (device outputs).
    virtual int AddInputChannel(int channel);
    virtual int RemoveInputChannel(int channel);
    virtual int AddOutputChannel(int channel);
    virtual int RemoveOutputChannel(int channel);

    ZCMixerAudioSource* MixerSource() const { return m_Source; }
    ZCMixerAudioSink* MixerSink() const { return m_Sink; }
    ZCMixerNativeChainElement* ChainElement() const { return m_ChainElement; }

private:
    void DeleteParts();

    ZCMixerAudioSource* m_Source;              // owned by the chain
    ZCMixerAudioSink* m_Sink;                  // owned by the chain
    ZCMixerNativeChainElement* m_ChainElement; // not owned
    ZCSimpleAudioChain* m_Chain;
    ZCMixerNativeAudioProcessErrand* m_Errand;
};
