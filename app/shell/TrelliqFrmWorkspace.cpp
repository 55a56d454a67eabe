// The main window's small operations on the rack workspace that the other windows call: where new
// racks go, deselecting, scrolling to added racks, the empty slot's text at the rack limit, the
// racks' on/off buttons by operation mode, group labels, the group-latency refusal and the
// propagate mode.
#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace
{

// 64 racks and the empty slot after them.
const int kSlotLimit = 65;
// The propagate (global paste) mode's "on" value in the application.
const int kPropagateOn = 8;
// The top bar's on/off button.
const int kTopBarOnOffId = 16;

// Gives null while there is no application object, so the callers below need no check of their own
// before asking.
void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// Without an application object the answer is the normal mode, so deselecting and scrolling behave
// as in the normal view.
int ViewMode()
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

} // namespace

// Sets the target that MoveRackEx uses, so it has to run before the racks are moved. With 4 as the
// last entry of the selection the target is 5, directly behind it. With no selection or no view it
// stays -1, which means the racks are not moved at all.
void TrelliqFrm::SetNewRackLocationEx()
{
    m_nNewRackLocation = -1;
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    const wxArrayInt selected = m_pRackContainer->m_pTrelliqView->GetSelectedRackIndexes();
    if (!selected.empty())
        m_nNewRackLocation = selected.back() + 1;
}

void TrelliqFrm::MoveRackEx(int slot)
{
    if (m_nNewRackLocation == -1 || m_pRackContainer == nullptr ||
        m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    // The move uses the current target, and only then does the target advance, so a run of calls
    // keeps the racks in order. Starting at 5, the first rack goes to 5 and the next to 6. The
    // target is not reset here; SetNewRackLocationEx does that.
    m_pRackContainer->m_pTrelliqView->MoveRack(slot, m_nNewRackLocation);
    ++m_nNewRackLocation;
    m_pRackContainer->UpdateIOChannelNames();
}

void TrelliqFrm::DeselectAllRacks()
{
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    const int mode = ViewMode();
    if (mode != TRELLIQVIEW_MODE_NORMAL && mode != TRELLIQVIEW_MODE_OVERVIEW)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    // Fewer than two slots means there is no rack beside the empty slot, so there is nothing to
    // deselect.
    if (view->GetSlotCount() < 2 || view->GetNumRacksSelected() < 1)
        return;
    view->SetAllRacksSelection(false, -1);
    // The copy source goes together with the selection, so a later copy does not refer to racks
    // that are no longer selected.
    m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Empty);
}

void TrelliqFrm::AdjustScrollingAfterRackAddition(int slot, int count)
{
    if (ViewMode() == TRELLIQVIEW_MODE_OVERVIEW || m_pVScrollBar == nullptr || m_pRackContainer == nullptr ||
        m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    // No first slot means the racks stayed where the engine made them: the last ones, before the
    // empty slot.
    if (slot < 0)
        slot = view->GetSlotCount() - 1 - count;
    const int page = view->GetNumberOfRacksInOnePage();
    // A short run ends the visible page together with the slot after it; a long one starts it.
    const int top = count < page ? slot + count + 1 - page : slot;
    // With 11 slots, 2 added racks and no first slot, slot becomes 11 - 1 - 2 = 8. On a page of 6
    // the top is 8 + 2 + 1 - 6 = 5, so slots 5 to 10 show and the empty slot is last. With slot 0
    // the same sum gives -3, which the clamp turns into 0.
    m_pVScrollBar->SetPosition(std::max(0, top));
}

void TrelliqFrm::RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks()
{
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    // The count includes the empty slot, so the limit is reached at 64 racks plus that slot, not
    // at 64 slots.
    const bool limitReached = view->GetSlotCount() >= kSlotLimit;
    for (int i = 0; i < view->GetSlotCount(); ++i)
    {
        CRackWrapper* strip = view->GetRackWrapper(i);
        if (strip != nullptr && strip->IsEmptySlot() && strip->GetRackPanel() != nullptr)
            strip->GetRackPanel()->RefreshEmptySlotTxtBasedOnOpertationMode(limitReached);
    }
}

// Operation mode 1 disables the buttons and any other value enables them. Both places that show
// the button, the top bar and the overview tile, are set, so they agree whichever view is open.
void TrelliqFrm::EnableDisableONOFFButtonsForEachRack(int operationMode)
{
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    const bool enable = operationMode != 1;
    for (int i = 0; i < view->GetSlotCount(); ++i)
    {
        CRackWrapper* strip = view->GetRackWrapper(i);
        if (strip == nullptr || strip->IsEmptySlot())
            continue;
        // The button is looked up by its window id, and a top bar without such a child is passed
        // over.
        if (strip->GetTopBar() != nullptr)
            if (wxWindow* button = strip->GetTopBar()->FindWindow(kTopBarOnOffId))
                button->Enable(enable);
        if (strip->GetOverviewTile() != nullptr && strip->GetOverviewTile()->GetOnOffButton() != nullptr)
            strip->GetOverviewTile()->GetOnOffButton()->Enable(enable);
    }
}

void TrelliqFrm::UpdateAllRackGroups(bool keepColour)
{
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    for (int i = 0; i < view->GetSlotCount(); ++i)
        if (CRackWrapper* strip = view->GetRackWrapper(i))
            strip->UpdateGroupLabelAndColor(keepColour);
}

// The refused racks count only by their number; the text names the group, not the racks. Nothing
// is shown for an empty list or when the group cannot be read.
void TrelliqFrm::DisplayMessageOfExceededLatency(const std::vector<int>& racks, int group)
{
    if (racks.empty())
        return;
    ZCTQ_GROUP_INFO info = {};
    if (TQCGetGroupInfo(Engine(), group, &info) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "TQCGetGroupInfo() failed");
        return;
    }
    const wxString name = TQFieldText(info.name);
    const int selected = m_pRackContainer != nullptr && m_pRackContainer->m_pTrelliqView != nullptr
                             ? m_pRackContainer->m_pTrelliqView->GetNumRacksSelected()
                             : 0;
    // The plural text also appears when a single rack was refused out of a larger selection: one
    // refused rack with three selected reads "One or more of the selected Racks".
    const wxString text =
        racks.size() > 1 || selected > 1
            ? wxString::Format(
                  "Cannot assign Racks to group \"%s\". One or more of the selected Racks' latency "
                  "is higher than the group's latency.",
                  name)
            : wxString::Format(
                  "Cannot assign Rack to group \"%s\". Rack latency is higher than the group's latency.",
                  name);
    TQWxMsgBox(text, "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
}

void TrelliqFrm::SetPropagateMode(bool on)
{
    // The mode stays as it is while a progress dialog is up.
    if (m_pProgressDlg != nullptr || gpTheApp == nullptr)
        return;
    // The application offers a toggle here, so it is called only when the present state differs
    // from the wanted one. Asking twice for "on" therefore does not switch the mode off again. Any
    // value other than kPropagateOn counts as off.
    if ((gpTheApp->m_nPropagateMode == kPropagateOn) != on)
        gpTheApp->TogglePropagateMode();
}
