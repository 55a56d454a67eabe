// A processing group's units and workers.
#include "audio/mixer/ZSProcessingGroup.h"

#include "audio/errands/ZCErrandManager.h"
#include "audio/mixer/ZCMixerNativeProcessingGroupErrand.h"
#include "audio/mixer/ZSProcessUnit.h"

#include <memory>

ZSProcessingGroup::ZSProcessingGroup(int inIndex, ZPAPI_1::sNativeShellInfo* inShellInfo,
                                     ZPAPI_1::ZefraSoundBuf** inCurrentTable, unsigned int blockSize,
                                     unsigned int samplingRate)
    : index(inIndex), shellInfo(inShellInfo), currentTable(inCurrentTable),
      workers(new ZCErrandManager(-1, true))
{
    if (blockSize != 0 && samplingRate != 0)
    {
        unsigned int period = 0, computation = 0, constraint = 0;
        ZCErrandManager::RealTimeConstraintsForBlock(int(blockSize), int(samplingRate), &period, &computation,
                                                     &constraint);
        workers->SetRealTimeConstraintsForAllThreads(period, computation, constraint);
    }
}

ZSProcessingGroup::~ZSProcessingGroup()
{
    for (ZSProcessUnit* record : units)
    {
        delete record->errand;
        delete record;
    }
    units.clear();
    delete workers;
}

int ZSProcessingGroup::AddProcess(ZCNativeProcessMemoryAndFuncPtrs* unit)
{
    std::unique_ptr<ZSProcessUnit> record(new ZSProcessUnit);
    record->unit = unit;
    record->enabled = true;
    std::unique_ptr<ZCMixerNativeProcessingGroupErrand> errand(
        new ZCMixerNativeProcessingGroupErrand(record.get(), shellInfo, currentTable));
    units.reserve(units.size() + 1);
    if (workers->AddErrand(errand.get(), -1) != 0)
        return -1;
    record->errand = errand.release();
    units.push_back(record.release());
    return 0;
}

int ZSProcessingGroup::RemoveProcess(ZCNativeProcessMemoryAndFuncPtrs* unit)
{
    for (auto it = units.begin(); it != units.end(); ++it)
    {
        if ((*it)->unit != unit)
            continue;
        ZSProcessUnit* record = *it;
        units.erase(it);
        delete record->errand;
        delete record;
        return 0;
    }
    return -9;
}

ZSProcessUnit* ZSProcessingGroup::Find(ZCNativeProcessMemoryAndFuncPtrs* unit) const
{
    for (ZSProcessUnit* record : units)
        if (record->unit == unit)
            return record;
    return nullptr;
}
