// ZCRackPresetLoadShare: taking the loads of a batch one at a time.
#include "engine/core/rack/ZCRackPresetLoadShare.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

// The batch for as long as it takes loads, and the shares inside it: a share counts itself in only
// while the batch is open, and the batch, once closed, waits (asleep) for those inside to leave.
struct ZCRackPresetLoadShare::Gate
{
    explicit Gate(Batch* b) : batch(b) {}
    Batch* const batch;
    std::mutex mutex;
    std::condition_variable left;
    int inside = 0;
    bool closed = false;
};

ZCRackPresetLoadShare::Batch::Batch() : next(0), m_Gate(std::make_shared<Gate>(this)) {}

ZCRackPresetLoadShare::Batch::~Batch()
{
    Close();
}

void ZCRackPresetLoadShare::Batch::Close()
{
    std::unique_lock<std::mutex> lock(m_Gate->mutex);
    m_Gate->closed = true;
    m_Gate->left.wait(lock, [this] { return m_Gate->inside == 0; });
}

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
    const size_t mine = RunLoads();
    // None is left to take: only the loads that workers took are still under way. A worker kept off
    // the CPU before it began its share holds nothing up.
    Close();
    return mine;
}

ZCRackPresetLoadShare::ZCRackPresetLoadShare(Batch* batch)
    : ZCErrand(true, true), m_Gate(batch != nullptr ? batch->m_Gate : nullptr)
{
}

ZCRackPresetLoadShare::~ZCRackPresetLoadShare()
{
    LeaveQueue();
}

void ZCRackPresetLoadShare::TheRealWorker()
{
    if (!m_Gate)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Gate->mutex);
        if (m_Gate->closed)
            return;
        ++m_Gate->inside;
    }
    m_Gate->batch->RunLoads();
    std::lock_guard<std::mutex> lock(m_Gate->mutex);
    if (--m_Gate->inside == 0)
        m_Gate->left.notify_all();
}
