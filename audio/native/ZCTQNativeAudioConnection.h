// ZCTQNativeAudioConnection: the general connection of an in-process device: a source of chosen
// device inputs, an optional chain element with an optional side chain, and a sink of chosen
// device outputs, wired in one chain and pulled by one errand on the device's worker pool.
#pragma once

#include "audio/devices/ZCTQAudioConnection.h"

class ZCInputSampleSource;
class ZCSimpleAudioChain;
class ZCTQAudioSink;
class ZCTQAudioSource;
class ZCTQNativeAudioDevice;
class ZCTQNativeAudioProcessErrand;
class ZCZefraProcChainElemBase;

class ZCTQNativeAudioConnection : public ZCTQAudioConnection
{
public:
    // Sink and chain now, the input source later (SetInputSource). Throws when the parts cannot
    // be made (nothing is left behind).
    ZCTQNativeAudioConnection(ZCTQNativeAudioDevice* device, const std::vector<int>& inputs,
                              const std::vector<int>& outputs, const std::vector<int>& sideChain);
    // Source, side chain (installed in the element), sink and the element, connected. Throws when
    // a part cannot be made or the element refuses the side chain (nothing is left behind).
    ZCTQNativeAudioConnection(ZCTQNativeAudioDevice* device, ZCZefraProcChainElemBase* element,
                              const std::vector<int>& inputs, const std::vector<int>& outputs,
                              const std::vector<int>& sideChain);
    // The errand goes first (it waits for a running pass), then the chain with sink and source.
    ~ZCTQNativeAudioConnection() override;

    int Enable() override;
    int Disable() override;
    int SetMonitor(bool monitor) override;
    ZCSampleSink* Sink() override;

    // Makes source the chain's source (the chain owns it) and connects; Connect()'s result.
    int SetSource(ZCInputSampleSource* source);
    // Creates the source of the connection's inputs when there is none, sets it and connects;
    // plays when enabled. Connect()'s result.
    int SetInputSource();

    ZCSimpleAudioChain* Chain() const { return m_Chain; }
    ZCTQAudioSource* SideChainSource() const { return m_SideChainSource; }

private:
    void QueueErrand();
    void DeleteParts();

    ZCTQNativeAudioDevice* m_NativeDevice;
    ZCTQAudioSource* m_InputSource;
    ZCTQAudioSink* m_Sink;
    ZCSimpleAudioChain* m_Chain;
    ZCTQAudioSource* m_SideChainSource;
    ZCTQNativeAudioProcessErrand* m_Errand;
    ZCZefraProcChainElemBase* m_Element; // not owned
    bool m_SideChainInstalled;
};
