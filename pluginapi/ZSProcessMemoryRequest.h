// What a natively processed unit asks of the host's process memory: one coefficient bank's and the
// state block's sizes, its external buffers, its owner's name and the id it is known by in requests.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <cstddef>

struct ZSProcessMemoryRequest
{
    long fCoefficientWords; // size of one coefficient bank in 32-bit words
    long fStateWords;       // size of the state block in 32-bit words
    // The external buffers, one description each. The filler keeps the array alive until the host
    // has copied the request; the host's copy points at storage of its own.
    ZPAPI_1::sEXT_BUFF* fExternalRequests;
    long fNumExternalRequests;
    char fOwnerName[64]; // NUL-terminated, at most 63 characters
    long fAllocationID;  // 0 means no unit
};

static_assert(sizeof(long) == 8, "process memory records are laid out for 64-bit builds");
static_assert(sizeof(ZSProcessMemoryRequest) == 104, "ZSProcessMemoryRequest layout");
static_assert(offsetof(ZSProcessMemoryRequest, fOwnerName) == 32, "ZSProcessMemoryRequest layout");
static_assert(offsetof(ZSProcessMemoryRequest, fAllocationID) == 96, "ZSProcessMemoryRequest layout");
