// ZCMixerNativeProcessingGroupErrand: the repeating errand that runs one process unit of a
// processing group on the matrix descriptors of the current block, in every pass of the group.
#pragma once

#include "audio/errands/ZCErrand.h"

#include "process/api/ZPProcessAPI.h"

struct ZSProcessUnit;

class ZCMixerNativeProcessingGroupErrand : public ZCErrand
{
public:
    ZCMixerNativeProcessingGroupErrand(ZSProcessUnit* unit, ZPAPI_1::sNativeShellInfo* shellInfo,
                                       ZPAPI_1::ZefraSoundBuf** currentTable);
    // Leaves the worker's queue first, waiting for a running pass.
    ~ZCMixerNativeProcessingGroupErrand() override;

    // Calls the unit's process function on the table inside its process memory's call bracket
    // (PreProcess / PostProcess), so coefficient switches and child removal on the control side
    // wait for the call instead of changing memory under it.
    static void RunUnit(const ZSProcessUnit& unit, ZPAPI_1::ZefraSoundBuf* table,
                        ZPAPI_1::sNativeShellInfo* shellInfo);

    // Asks for the lines RunUnit will touch, one pointer further each stage (0 to kPrefetchStages - 1:
    // the record, the unit's pair, its memory object and function, what its call reads first and
    // the first lines of its external buffers), without waiting for any. Run a unit or so apart,
    // the stages bring a later unit's small objects into the cache while the current one runs,
    // instead of each call waiting for its own misses.
    static const int kPrefetchStages = 5;
    static void PrefetchUnit(const ZSProcessUnit& unit, int stage);

protected:
    // Runs the unit when its record is enabled.
    void TheRealWorker() override;

private:
    ZSProcessUnit* m_Unit;
    ZPAPI_1::sNativeShellInfo* m_ShellInfo;
    ZPAPI_1::ZefraSoundBuf** m_CurrentTable;
};
