// Process memory for a unit of the audio tests and benchmarks: coefficient and state words laid
// out as the host does for a natively processed plug-in.
#pragma once

#include "hosting/memory/ZCProcessMemoryBackEnd.h"

#include <string.h>

// 0, or -1 when the memory cannot be laid out.
inline int TQAllocateProcessUnit(zxZefraV9_7::ZCProcessMemoryBackEnd& memory, long coefficientWords,
                                 long stateWords)
{
    ZSProcessMemoryRequest request;
    memset(&request, 0, sizeof request);
    request.fCoefficientWords = coefficientWords;
    request.fStateWords = stateWords;
    request.fAllocationID = 1;
    memory.SetProcessMemoryRequest(request);
    return memory.AllocateProcessMemory();
}
