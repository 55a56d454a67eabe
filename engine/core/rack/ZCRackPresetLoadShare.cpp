// ZCRackPresetLoadShare: taking the loads of a batch one at a time.
#include "engine/core/rack/ZCRackPresetLoadShare.h"

#include "engine/core/rack/ZCRackPresetLoaderErrand.h"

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
