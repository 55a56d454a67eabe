// A process unit for the live-path tests that calls a function of the test in every process call
// (the hook process library), so a test can give it a cost, a clock step or a gate.
#pragma once

#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "tests/audio/TQProcessUnit.h"

#include <string.h>

namespace tq_test
{

struct TQHookUnit
{
    zxZefraV9_7::ZCProcessMemoryBackEnd memory;
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs pair;

    bool Load(void (*hook)(void*), void* argument)
    {
        if (TQAllocateProcessUnit(memory, 4, 1) != 0 ||
            function.LoadProcessFunc(TQ_AUDIO_HOOK_PROCESS, "HookProcess") != zxZefraV9_7::eNoErr)
            return false;
        pair.memory = &memory;
        pair.processFunction = &function;
        for (char* bank : memory.GetProcessMemoryAllocationResult().fCoefficientBanks)
        {
            memcpy(bank, &hook, sizeof hook);
            memcpy(bank + 8, &argument, sizeof argument);
        }
        return true;
    }
};

} // namespace tq_test
