// What a natively processed unit got from the host's process memory: sizes, the two coefficient banks
// and the index that selects the active one, the states, the saved states and the external buffers.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <cstddef>

struct ZSProcessMemoryAllocationResultBase
{
    long fTotalSize;        // bytes of the memory block
    long fCoefficientBytes; // bytes of one coefficient bank
    long fStateBytes;
    long fExternalBytes; // the external table and the buffers
    char* fCoefficientBanks[2];
    // The unit's active bank index (0 or 1). The host switches it with one atomic store; a process
    // call reads it once, at its start.
    int* fActiveBankIndex;
    char* fStates;
    char* fSavedStates;                  // copy of the states taken after each process call
    ZPAPI_1::ExternStruct* fExternTable; // null without external buffers
};

struct ZSProcessMemoryAllocationResult : ZSProcessMemoryAllocationResultBase
{
    char fOwnerName[64];
    long fAllocationID;
    // The requests with Offset 0, refCon = index and localOfs filled; the array belongs to the unit.
    ZPAPI_1::sEXT_BUFF* fExternalBuffers;
    long fNumExternalBuffers;
};

static_assert(sizeof(ZSProcessMemoryAllocationResultBase) == 80,
              "ZSProcessMemoryAllocationResultBase layout");
static_assert(offsetof(ZSProcessMemoryAllocationResultBase, fExternTable) == 72,
              "ZSProcessMemoryAllocationResultBase layout");
// Owner name at 80, allocation id at 144, the buffer list at 152.
static_assert(sizeof(ZSProcessMemoryAllocationResult) == 168, "ZSProcessMemoryAllocationResult layout");
