// ZCProcessingGroupShareErrand: the repeating errand queued on each worker of a processing group:
// in every pass the worker takes its share of the group's units, the same way the audio thread does.
#pragma once

#include "audio/errands/ZCErrand.h"

struct ZSProcessingGroup;

class ZCProcessingGroupShareErrand : public ZCErrand
{
public:
    ZCProcessingGroupShareErrand(ZSProcessingGroup* group, int worker);
    ~ZCProcessingGroupShareErrand() override;

protected:
    void TheRealWorker() override;

private:
    ZSProcessingGroup* m_Group;
    int m_Worker;
};
