// ZPAPI_1::SDSPReqRes: the DSP requirements of one process code on one processor, as they cross to
// a plug-in. The external-buffer array belongs to the side that made it.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <stddef.h>
#include <stdint.h>

namespace ZPAPI_1
{

struct SDSPReqRes
{
    int32_t fRecordVersion; // not touched by the converters
    int32_t fRecordSize;    // not touched by the converters
    int32_t fFlags;
    int32_t fInternalX;
    int32_t fInternalY;
    int32_t fInternalP;
    int32_t fMaxSampleRate;
    int32_t fNumInputs;
    int32_t fNumSideChainInputs;
    int32_t fNumOutputs;
    int32_t fFirstSideChainChannel;
    int32_t fNumExternalBuffers;
    sEXT_BUFF* fExternalBuffers;
    int32_t fCycleCount;
    int32_t fResID;
    int32_t fProcessorFamily;
    int32_t fProcessorSpecific;
    int32_t fIdleCodeResID;
    int32_t fIdleInternalP;
};

static_assert(offsetof(SDSPReqRes, fFlags) == 8, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fFirstSideChainChannel) == 40, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fNumExternalBuffers) == 44, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fExternalBuffers) == 48, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fCycleCount) == 56, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fResID) == 60, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fProcessorFamily) == 64, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fProcessorSpecific) == 68, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fIdleCodeResID) == 72, "SDSPReqRes layout");
static_assert(offsetof(SDSPReqRes, fIdleInternalP) == 76, "SDSPReqRes layout");
static_assert(sizeof(SDSPReqRes) == 80, "SDSPReqRes layout");

} // namespace ZPAPI_1
