// ZCRackPresetLoaderErrand: the chain preset built in a memory block and applied to the rack.
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"

#include <utility>

using namespace zxZefraV9_7;

// The errand owns its moved-in record and its copy of the slots, so the caller's may go before it
// runs. The rack is only pointed at and must outlive the load.
ZCRackPresetLoaderErrand::ZCRackPresetLoaderErrand(ZCTrelliqRack* rack, tq_session::ZSTQChainer record,
                                                   bool partial, const std::vector<int>& slots)
    : ZCErrand(true, true), m_Rack(rack), m_Record(std::move(record)), m_Partial(partial), m_Slots(slots),
      m_Result(0)
{
}

ZCRackPresetLoaderErrand::~ZCRackPresetLoaderErrand()
{
    // This has to happen before the members are destroyed: in the base destructor the record and
    // slots would already be gone and TheRealWorker no longer reachable.
    LeaveQueue();
}

void ZCRackPresetLoaderErrand::TheRealWorker()
{
    if (m_Rack == nullptr)
    {
        m_Result = -1;
        return;
    }
    try
    {
        Utils::ZCStMemObj chain;
        chain.ReservePtr(ZCTrelliqRack::kChainPresetReserve);
        m_Result = m_Partial ? GetPartialChainerPreset(m_Record, true, chain, m_Slots)
                             : GetFullChainerPreset(m_Record, false, chain);
        // The rack is touched only if the preset was built; the result is then that of SetPreset.
        if (m_Result == eNoErr)
            m_Result = m_Rack->SetPreset(chain);
    }
    catch (...)
    {
        m_Result = -1;
    }
}
