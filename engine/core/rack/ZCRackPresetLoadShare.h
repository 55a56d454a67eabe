// ZCRackPresetLoadShare: one loader worker's share of a recall's rack preset loads: it takes the
// batch's next load until none is left, so a worker kept off the CPU holds up only the load it runs
// and the others go to whichever worker is free. A share that starts after the batch has ended
// takes nothing: the recall waits only for the loads under way, not for a worker yet to start.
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
    // What a batch's shares hold of it; it outlives the batch while a share is queued.
    struct Gate;

    // The loads of one recall; each runs once, on the first thread that takes it.
    struct Batch
    {
        Batch();
        // Waits for the shares that are taking loads, as Run does.
        ~Batch();
        std::vector<std::unique_ptr<ZCRackPresetLoaderErrand>> loads;
        std::atomic<size_t> next;

        // Runs loads until none is left to take; the number run.
        size_t RunLoads();
        // Runs every load: on each of the loader's workers (none may be had) and on this thread,
        // which takes loads beside them instead of only waiting. Returns when all have run, with
        // the number run on this thread; a worker that has not begun its share by then is not
        // waited for (it finds the batch ended and takes nothing).
        size_t Run(ZCErrandManager* loader);

    private:
        friend class ZCRackPresetLoadShare;
        // Ends the batch for the shares: those inside finish, later ones take nothing.
        void Close();
        std::shared_ptr<Gate> m_Gate;
    };

    // One-shot: the worker that runs it deletes it; it may run after the batch has gone.
    explicit ZCRackPresetLoadShare(Batch* batch);
    ~ZCRackPresetLoadShare() override;

protected:
    void TheRealWorker() override;

private:
    std::shared_ptr<Gate> m_Gate;
};
