// Plug-in rescans around the racks: the rescan that keeps every rack's chain, and the rebuild of all
// racks from the working file after the process-API selection lost an installation.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/threads/sync/ZCStMutexLock.h"

#include <algorithm>
#include <cstdint>

using namespace zxZefraV9_7;

namespace
{
const char* const kRescanSource = "engine/core/core/ZCTrelliqCoreRescan";

// The racks in rack-index order.
std::vector<ZCTrelliqRack*> InIndexOrder(const std::vector<ZCTrelliqRack*>& racks)
{
    std::vector<ZCTrelliqRack*> sorted(racks);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ZCTrelliqRack* a, const ZCTrelliqRack* b)
                     { return a->GetRackIndex() < b->GetRackIndex(); });
    return sorted;
}
} // namespace

ZTErr ZCTrelliqCore::RescanPlugins()
{
    zxThread::ZCStMutexLock lock(m_RackMutex);
    const std::vector<ZCTrelliqRack*> racks = InIndexOrder(m_Racks);
    std::vector<Utils::ZCStMemObj> presets(racks.size());
    ZTErr result = eNoErr;
    int progress = 0;
    size_t taken = 0;
    for (; taken < racks.size(); ++taken)
    {
        result = racks[taken]->GetPreset(presets[taken]);
        if (result != eNoErr)
        {
            LogString(3, "Failed to get rack preset before the plug-in rescan.", kRescanSource, __LINE__);
            break;
        }
    }
    if (taken == racks.size() && m_DummyRack != nullptr)
        m_DummyRack->RescanPlugins();
    DoCallback(TQC_REASON_CloseWaitMessage, nullptr);
    DoCallback(TQC_REASON_RebuildProgress, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
    ReportProgress(progress, 20);
    // Only presets that were taken go back: a rack whose preset could not be read keeps its chain.
    const int step = racks.empty() ? 0 : 60 / static_cast<int>(racks.size());
    for (size_t l = 0; l < taken; ++l)
    {
        const ZTErr applied = racks[l]->SetPreset(presets[l]);
        ReportProgress(progress, 20 + static_cast<int>(l + 1) * step);
        if (applied != eNoErr)
        {
            LogString(3, "Failed to apply rack preset after the plug-in rescan.", kRescanSource, __LINE__);
            if (result == eNoErr)
                result = applied;
            break;
        }
    }
    // Without an automixer host the session's automixer is restored, its window kept hidden.
    if (TamselPlugin() == nullptr && m_RestoreAutomixerFromDB)
    {
        m_Session->i_lock_updates();
        m_RestoreAutomixerFromDB(true);
        m_Session->i_unlock_updates();
    }
    ReportProgress(progress, 95);
    DoCallback(TQC_REASON_RebuildProgress, reinterpret_cast<void*>(static_cast<intptr_t>(0)));
    return result;
}

ZTErr ZCTrelliqCore::RebuildRacksForSelection()
{
    // Every step runs, whatever the earlier ones answered: the GUI gets its racks back either way.
    DisconnectAudio();
    m_Session->i_lock_updates();
    const bool released = ReleaseAllRacksThroughGUI("Rebuilding the racks for the process-API selection");
    ResetUndoHistory();
    SetSelectedZpapisToDummyRack(true);
    DoCallback(TQC_REASON_CloseWaitMessage, nullptr);
    DoCallback(TQC_REASON_RebuildProgress, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
    ZCFixedString<511> path;
    GetUntitledSessionFilePath(path);
    LoadSession(path.c_str(), true, false, true, false, false, false);
    m_Session->i_unlock_updates();
    DoCallback(TQC_REASON_RebuildProgress, reinterpret_cast<void*>(static_cast<intptr_t>(0)));
    ConnectAudio();
    return released ? eNoErr : -1;
}
