// A worker's share of a processing group's block.
#include "audio/mixer/ZCProcessingGroupShareErrand.h"

#include "audio/mixer/ZSProcessingGroup.h"

// Turns each pass into one RunShare call for a fixed worker index; the destructor leaves the queue
// while TheRealWorker can still be called.
ZCProcessingGroupShareErrand::ZCProcessingGroupShareErrand(ZSProcessingGroup* group, int worker)
    : ZCErrand(false, true), m_Group(group), m_Worker(worker)
{
}

ZCProcessingGroupShareErrand::~ZCProcessingGroupShareErrand()
{
    LeaveQueue();
}

void ZCProcessingGroupShareErrand::TheRealWorker()
{
    m_Group->RunShare(m_Worker);
}
