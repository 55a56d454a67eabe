// ZCRackPresetLoadShare: taking the loads of a batch one at a time.
#include "engine/core/rack/ZCRackPresetLoadShare.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"

#include <algorithm>

ZCRackPresetLoadShare::Batch::Batch() : next(0) {}

ZCRackPresetLoadShare::Batch::~Batch() = default;

size_t ZCRackPresetLoadShare::Batch::RunLoads()
{
    size_t run = 0;
    for (size_t k = next.fetch_add(1); k < loads.size(); k = next.fetch_add(1))
    {
        loads[k]->Run();
        ++run;
    }
    return run;
}

size_t ZCRackPresetLoadShare::Batch::Run(ZCErrandManager* loader)
{
    // Every worker takes loads from the batch while any is left, so the loads go to the threads
    // that are free rather than being dealt out beforehand.
    const size_t workers = loader != nullptr ? loader->WorkerCount() : 0;
    const size_t shares = std::min(workers, loads.size());
    size_t queued = 0;
    for (size_t w = 0; w < shares; ++w)
    {
        // One-shot: from here on the share belongs to the pool, whose worker deletes it after its run.
        ZCRackPresetLoadShare* share = new ZCRackPresetLoadShare(this);
        if (loader->AddErrand(share, int(w)) == 0)
            ++queued;
        else
            delete share;
    }
    if (queued > 0)
        loader->StartErrands();
    size_t mine = RunLoads();
    if (queued > 0)
        loader->WaitForErrandsToComplete();
    // Anything a worker took is done; nothing is left that this thread has not seen taken.
    return mine + RunLoads();
}

ZCRackPresetLoadShare::ZCRackPresetLoadShare(Batch* batch) : ZCErrand(true, true), m_Batch(batch) {}

ZCRackPresetLoadShare::~ZCRackPresetLoadShare()
{
    LeaveQueue();
}

void ZCRackPresetLoadShare::TheRealWorker()
{
    if (m_Batch != nullptr)
        m_Batch->RunLoads();
}
