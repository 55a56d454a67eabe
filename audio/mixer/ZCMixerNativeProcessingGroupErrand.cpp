// Running one process unit of a processing group.
#include "audio/mixer/ZCMixerNativeProcessingGroupErrand.h"

#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "audio/mixer/ZSProcessUnit.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"

// Runs one process unit on the current block's descriptor table. A worker pass checks that the
// unit is enabled, reads the table through m_CurrentTable at that moment, so it follows the owner
// from table to table, and hands both to RunUnit. PrefetchUnit can be called beforehand in rising
// stages, each following pointers that the earlier ones brought into the cache.
ZCMixerNativeProcessingGroupErrand::ZCMixerNativeProcessingGroupErrand(ZSProcessUnit* unit,
                                                                       ZPAPI_1::sNativeShellInfo* shellInfo,
                                                                       ZPAPI_1::ZefraSoundBuf** currentTable)
    : ZCErrand(false, true), m_Unit(unit), m_ShellInfo(shellInfo), m_CurrentTable(currentTable)
{
}

ZCMixerNativeProcessingGroupErrand::~ZCMixerNativeProcessingGroupErrand()
{
    // A running pass still uses the members, so the errand leaves the queue before they go.
    LeaveQueue();
}

void ZCMixerNativeProcessingGroupErrand::TheRealWorker()
{
    // A disabled unit keeps its errand but is skipped. RunUnit does not test the flag itself, so
    // any other caller has to.
    if (m_Unit != nullptr && m_Unit->enabled)
        RunUnit(*m_Unit, *m_CurrentTable, m_ShellInfo);
}

__attribute__((hot)) void ZCMixerNativeProcessingGroupErrand::PrefetchUnit(const ZSProcessUnit& unit,
                                                                           int stage)
{
    // This stage uses only the address; reading the record now would wait for the very load it is
    // meant to start.
    if (stage == 0)
    {
        __builtin_prefetch(&unit, 0, 3); // the record, read by the next stage
        return;
    }
    ZCNativeProcessMemoryAndFuncPtrs* pair = unit.unit;
    if (pair == nullptr)
        return;
    switch (stage)
    {
    case 1:
        __builtin_prefetch(pair, 0, 3);
        break;
    case 2:
        // The unit's own memory object only: its child list may change outside a call.
        if (pair->processFunction != nullptr)
            __builtin_prefetch(pair->processFunction->MainProcessFuncAddress(), 0, 3);
        if (pair->memory != nullptr)
            pair->memory->PrefetchSelf();
        break;
    default:
        // Later stages count the call data from 0: stage 3 asks for part 0, stage 4 for part 1.
        if (pair->memory != nullptr)
            pair->memory->PrefetchCallData(stage - 3);
        break;
    }
}

__attribute__((hot)) void ZCMixerNativeProcessingGroupErrand::RunUnit(const ZSProcessUnit& unit,
                                                                      ZPAPI_1::ZefraSoundBuf* table,
                                                                      ZPAPI_1::sNativeShellInfo* shellInfo)
{
    ZCNativeProcessMemoryAndFuncPtrs* pair = unit.unit;
    if (pair == nullptr || pair->processFunction == nullptr)
        return;
    ZPAPI_1::ZTProcessFunc function = pair->processFunction->GetMainProcessFunc();
    if (function == nullptr)
        return;
    zxZefraV9_7::ZCProcessMemoryBackEnd* memory = pair->memory;
    int32_t status = 0;
    // A unit without a memory object still runs, with null coefficients, states and externs.
    if (memory == nullptr)
    {
        function(table, -1, shellInfo->fBlockSize, nullptr, -1, &status, nullptr, nullptr, nullptr,
                 shellInfo);
        return;
    }
    // The pointers are fetched only after PreProcess has returned, so the call sees whatever it
    // has switched or updated; PostProcess follows once the function is done with them.
    memory->PreProcess();
    function(table, -1, shellInfo->fBlockSize, nullptr, -1, &status, memory->GetActiveCoefsPtr(),
             memory->GetStatesPtr(), memory->GetExternsPtr(0), shellInfo);
    memory->PostProcess();
}
