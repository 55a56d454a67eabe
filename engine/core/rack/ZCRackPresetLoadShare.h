// ZCRackPresetLoadShare: one loader worker's share of a recall's rack preset loads: it takes the
// batch's next load until none is left, so a worker kept off the CPU holds up only the load it runs
// and the others go to whichever worker is free.
#pragma once

#include "audio/errands/ZCErrand.h"

#include <stddef.h>

#include <atomic>
#include <memory>
#include <vector>

class ZCErrandManager;
class ZCRackPresetLoaderErrand;

class ZCRackPresetLoadShare : public ZCErrand
{
public:
    // The loads of one recall; each runs once, on the first thread that takes it.
    struct Batch
    {
        Batch();
        ~Batch();
        std::vector<std::unique_ptr<ZCRackPresetLoaderErrand>> loads;
        std::atomic<size_t> next;

        // Runs loads until none is left to take; the number run.
        size_t RunLoads();
        // Runs every load: on each of the loader's workers (none may be had) and on this thread,
        // which takes loads beside them instead of only waiting. Returns when all have run, with
        // the number run on this thread.
        size_t Run(ZCErrandManager* loader);
    };

    // One-shot: the worker that runs it deletes it; the batch outlives it.
    explicit ZCRackPresetLoadShare(Batch* batch);
    ~ZCRackPresetLoadShare() override;

protected:
    void TheRealWorker() override;

private:
    Batch* m_Batch;
};
