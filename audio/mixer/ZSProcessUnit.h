// ZSProcessUnit: one process unit registered with a processing group: the unit, whether it runs,
// and the errand that runs it on the group's workers.
#pragma once

struct ZCNativeProcessMemoryAndFuncPtrs;
class ZCMixerNativeProcessingGroupErrand;

struct ZSProcessUnit
{
    ZCNativeProcessMemoryAndFuncPtrs* unit = nullptr; // not owned
    bool enabled = true;
    ZCMixerNativeProcessingGroupErrand* errand = nullptr; // owned by the group
};
