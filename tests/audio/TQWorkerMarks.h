// Marks the real-time workers of the live path's processing groups for the allocation counter: an
// errand on each worker marks the thread it runs on at every pass, from the worker's next one on. It
// repeats, as a one-shot errand leaves the worker's queue through an allocation on the worker itself;
// the worker deletes it when the worker ends.
#pragma once

#include "audio/errands/ZCErrand.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/mixer/ZCMixerNativeChainElement.h"
#include "audio/mixer/ZSProcessingGroup.h"
#include "tests/support/TQAllocationCount.h"

namespace tq_test
{

class TQMarkErrand : public ZCErrand
{
public:
    TQMarkErrand() : ZCErrand(false, true) {}

protected:
    void TheRealWorker() override { AllocationCounter::MarkThisThread(); }
};

// Every worker of every group of the chain element; the workers marked so.
inline size_t MarkWorkers(const ZCMixerNativeChainElement& element)
{
    size_t marked = 0;
    for (unsigned g = 0; g < element.GroupCount(); ++g)
    {
        ZCErrandManager* workers = element.Group(g)->workers;
        for (size_t w = 0; workers != nullptr && w < workers->WorkerCount(); ++w)
            marked += workers->AddErrand(new TQMarkErrand, int(w)) == 0 ? 1 : 0;
    }
    return marked;
}

} // namespace tq_test
