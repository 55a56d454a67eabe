// ZSProcessingGroup: one processing group of the mixer chain element: its process units, in the
// order they were added, and the pool of real-time workers (one per CPU) that runs them in parallel.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <vector>

class ZCErrandManager;
struct ZCNativeProcessMemoryAndFuncPtrs;
struct ZSProcessUnit;

struct ZSProcessingGroup
{
    // With a block size and a rate, the workers get the block's real-time constraints.
    ZSProcessingGroup(int index, ZPAPI_1::sNativeShellInfo* shellInfo, ZPAPI_1::ZefraSoundBuf** currentTable,
                      unsigned int blockSize, unsigned int samplingRate);
    // Every unit's errand and record, then the pool.
    virtual ~ZSProcessingGroup();
    ZSProcessingGroup(const ZSProcessingGroup&) = delete;
    ZSProcessingGroup& operator=(const ZSProcessingGroup&) = delete;

    // Appends an enabled record and queues its errand on the least-loaded worker; 0, or -1 when it
    // cannot be queued.
    int AddProcess(ZCNativeProcessMemoryAndFuncPtrs* unit);
    // 0, or -9 when the group does not hold the unit.
    int RemoveProcess(ZCNativeProcessMemoryAndFuncPtrs* unit);
    ZSProcessUnit* Find(ZCNativeProcessMemoryAndFuncPtrs* unit) const;

    int index;
    ZPAPI_1::sNativeShellInfo* shellInfo;  // the chain element's
    ZPAPI_1::ZefraSoundBuf** currentTable; // the chain element's pointer
    std::vector<ZSProcessUnit*> units;
    ZCErrandManager* workers;
};
