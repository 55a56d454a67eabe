// A plain description of a rack's chain, all the table filler needs to know: per slot the plug-in
// and its state, the rack's gains, mutes and bypass, the buffer indexes the rack gave and the delay.
#pragma once

#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <stdint.h>
#include <string>
#include <vector>

struct ShellSlotDescription
{
    // Null for an empty slot and for one whose plug-in is not installed.
    ShellPlugInCatalogue::Entry plugIn;
    // The identity of the slot's plug-in instance: its child process memory and DSP state live as
    // long as a chain names it. A move keeps it; an insert, a replace or a paste gets a new one.
    // 0 for an empty slot.
    uint64_t instance = 0;
    std::vector<float> values; // control values in the plug-in's control order (defaults if short)
    bool enabled = true;
    bool bypassed = false;
    bool sideChain = false; // the slot's side chain is on
    std::string state;      // an LV2 plug-in's state text to run with; empty: as it runs now

    bool operator==(const ShellSlotDescription& o) const
    {
        return plugIn == o.plugIn && instance == o.instance && enabled == o.enabled &&
               bypassed == o.bypassed && sideChain == o.sideChain && values == o.values && state == o.state;
    }
    bool operator!=(const ShellSlotDescription& o) const { return !(*this == o); }
};

struct ShellChainDescription
{
    static constexpr int kSlots = 8;
    static constexpr int kMaxChannels = 2;

    enum Layout
    {
        kMono,         // 'TQCM': 1 in, 1 out
        kStereo,       // 'TQCS': 2 in, 2 out
        kMonoToStereo, // 'TQCX': 1 in runs the chain, feeds both outputs
        kDummy,        // 'TQDM': an empty table
    };
    Layout layout = kStereo;

    ShellSlotDescription slots[kSlots]; // the active setup's slots

    float inputGain = 500.0f; // (v - 500) * 12 / 500 dB, 500 exactly unity
    float outputGain = 500.0f;
    bool rackMute = false;
    bool outputMute = false;
    bool rackBypass = false;

    // Buffer indexes in the block's descriptor table, as the rack gave them.
    int32_t inputs[kMaxChannels] = {0, 1};
    int32_t outputs[kMaxChannels] = {2, 3};
    int32_t sideChains[kMaxChannels] = {4, 5};
    int32_t numSideChains = 0;
    int32_t internal = 6; // internal channel c is buffer internal + c
    // An input the rack reports unconnected (selector 19) reads as silence.
    bool inputConnected[kMaxChannels] = {true, true};

    int32_t delay = 0; // the kept SetDelay value; its excess over the slots' latency is a delay stage

    int32_t sampleRate = 48000; // the rack's rate, which the slots' coefficients are designed for and
                                // LV2 instances made at

    // Channels the chain runs (1 or 2; 0 for the dummy) and outputs it feeds.
    int ChainChannels() const { return layout == kDummy ? 0 : (layout == kStereo ? 2 : 1); }
    int OutputChannels() const { return layout == kDummy ? 0 : (layout == kMono ? 1 : 2); }

    // The slots alike: the same plug-ins, instances, values and states (what the children are made of).
    bool SameSlots(const ShellChainDescription& o) const
    {
        for (int s = 0; s < kSlots; ++s)
            if (slots[s] != o.slots[s])
                return false;
        return true;
    }
    bool operator==(const ShellChainDescription& o) const
    {
        return layout == o.layout && SameSlots(o) && inputGain == o.inputGain && outputGain == o.outputGain &&
               rackMute == o.rackMute && outputMute == o.outputMute && rackBypass == o.rackBypass &&
               inputs[0] == o.inputs[0] && inputs[1] == o.inputs[1] && outputs[0] == o.outputs[0] &&
               outputs[1] == o.outputs[1] && sideChains[0] == o.sideChains[0] &&
               sideChains[1] == o.sideChains[1] && numSideChains == o.numSideChains &&
               internal == o.internal && inputConnected[0] == o.inputConnected[0] &&
               inputConnected[1] == o.inputConnected[1] && delay == o.delay && sampleRate == o.sampleRate;
    }
};
