// What the test routines share: how many main channels a call runs, and the side-chain count.
#pragma once

#include "peers/shell/dsp/ShellTestDSP.h"

namespace ShellTestDSP
{

struct Channels
{
    int32_t main;      // channels processed, inputs paired with outputs
    int32_t sideChain; // side-chain inputs after the main ones
};

inline Channels ChannelsOf(int32_t numInputs, int32_t numOutputs, const ZPAPI_1::sNativeShellInfo* shellInfo)
{
    int32_t sc = shellInfo != nullptr ? shellInfo->fSideChainChannels : 0;
    if (sc < 0 || numInputs <= 0)
        sc = 0;
    if (sc > numInputs)
        sc = numInputs;
    int32_t main = numInputs - sc;
    if (main > numOutputs)
        main = numOutputs;
    if (main > kMaxChannels)
        main = kMaxChannels;
    return {main < 0 ? 0 : main, sc};
}

} // namespace ShellTestDSP
