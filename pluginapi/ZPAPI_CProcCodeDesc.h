// ZPAPI_1::CProcCodeDesc: one process-code description as it crosses to a plug-in. The sender
// allocates the two arrays with new[]; the receiver frees them with delete[].
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZPAPI_1
{

struct CProcCodeDesc
{
    int32_t fRecordVersion; // not touched by the converters
    int32_t fRecordSize;    // not touched by the converters
    uint32_t fResType;
    int32_t fResID;
    char fProcessFunctionName[64]; // NUL-terminated
    int32_t fProcessorFamily;
    int32_t fStates;
    int32_t fCoefs;
    int32_t fInternalP;
    int32_t fMaxSampleRate;
    int32_t fNumInputs;
    int32_t fNumSideChainInputs;
    int32_t fNumOutputs;
    int32_t fNumExternalRows;
    int32_t* fExternalRows; // fNumExternalRows rows of five words: space, size, accesses, flags, alignment
    int32_t fNumCycleCounts;
    int32_t* fCycleCounts; // by processor model, -1 where the code cannot run
    int32_t fIdleCodeResID;
    int32_t fIdleInternalP;
    bool fMIDIInput;
};

// Words per external row.
constexpr int kProcCodeDescExternalRowWords = 5;

static_assert(offsetof(CProcCodeDesc, fResType) == 8, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fResID) == 12, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fProcessFunctionName) == 16, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fProcessorFamily) == 80, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fNumOutputs) == 108, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fNumExternalRows) == 112, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fExternalRows) == 120, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fNumCycleCounts) == 128, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fCycleCounts) == 136, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fIdleCodeResID) == 144, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fIdleInternalP) == 148, "CProcCodeDesc layout");
static_assert(offsetof(CProcCodeDesc, fMIDIInput) == 152, "CProcCodeDesc layout");
static_assert(sizeof(CProcCodeDesc) == 160, "CProcCodeDesc layout");

} // namespace ZPAPI_1
