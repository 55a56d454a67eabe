// A worker's share of a processing group's block.
#include "audio/mixer/ZCProcessingGroupShareErrand.h"

#include "audio/mixer/ZSProcessingGroup.h"

ZCProcessingGroupShareErrand::ZCProcessingGroupShareErrand(ZSProcessingGroup* group)
    : ZCErrand(false, true), m_Group(group)
{
}

ZCProcessingGroupShareErrand::~ZCProcessingGroupShareErrand()
{
    LeaveQueue();
}

void ZCProcessingGroupShareErrand::TheRealWorker()
{
    m_Group->RunShare(false);
}
