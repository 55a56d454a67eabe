// ZCRackPresetLoadShare: taking the loads of a batch one at a time.
#include "engine/core/rack/ZCRackPresetLoadShare.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"

#include <algorithm>
#include <thread>

// The batch for as long as it takes loads, and the shares inside it: a share counts itself in
// before it looks whether the batch is still open, and the batch closes before it counts who is
// inside, so either the share sees it closed or the batch sees the share and waits for it.
struct ZCRackPresetLoadShare::Gate
{
    explicit Gate(Batch* b) : batch(b), inside(0), closed(false) {}
    Batch* const batch;
    std::atomic<int> inside;
    std::atomic<bool> closed;
};

ZCRackPresetLoadShare::Batch::Batch() : next(0), m_Gate(std::make_shared<Gate>(this)) {}

ZCRackPresetLoadShare::Batch::~Batch()
{
    Close();
}

void ZCRackPresetLoadShare::Batch::Close()
{
    m_Gate->closed.store(true, std::memory_order_seq_cst);
    while (m_Gate->inside.load(std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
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
    return mine + RunLoads();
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
    m_Gate->inside.fetch_add(1, std::memory_order_seq_cst);
    if (!m_Gate->closed.load(std::memory_order_seq_cst))
        m_Gate->batch->RunLoads();
    m_Gate->inside.fetch_sub(1, std::memory_order_seq_cst);
}
