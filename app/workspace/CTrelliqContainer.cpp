/*
 * Holds the rack view between two rails and keeps the three in step: the same slots, scroll
 * position and view mode. Requests arrive as events, become calls on the view and both rails, and
 * end by renewing the scroll bars. The mode lives in the application object; ViewMode reads it,
 * and the switching methods write it part-way through, so what runs before or after that line
 * matters. The last slot is normally an empty one that takes the next rack, so there is one slot
 * more than racks. Changes to several racks are bracketed by engine batch and undo calls.
 */
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CTrelliqContainer.h"

#include "app/common/WaitMessageDlg.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/workspace/CAddRackDlg.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>

namespace
{

// Height in pixels that one slot takes in the scroll range and in the test whether everything
// fits.
const int kSlotPitch = 122;
// Counts racks, not slots: with the empty one at the end, the view can hold 65 slots.
const int kMaxRacks = 64;

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define CONTAINER_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

} // namespace

// Command events climb from child to parent until a handler takes them, which is how actions sent
// by a strip or its bar arrive here. Entries with an id accept only the window or button of that
// id.
wxBEGIN_EVENT_TABLE(CTrelliqContainer, wxPanel) EVT_PAINT(CTrelliqContainer::OnPaint)
    EVT_ERASE_BACKGROUND(CTrelliqContainer::OnEraseBackground) EVT_SIZE(CTrelliqContainer::OnSize)
        EVT_COMMAND(TQID_RACK_VIEW, wxEVT_SCROLLBAR_SCROLL_UP,
                    CTrelliqContainer::OnScrollUp) EVT_COMMAND(TQID_RACK_VIEW, wxEVT_SCROLLBAR_SCROLL_DOWN,
                                                               CTrelliqContainer::OnScrollDown)
            EVT_COMMAND(TQID_RACK_VIEW, wxEVT_RACK_SELECTED,
                        CTrelliqContainer::OnRackSelected) EVT_COMMAND(wxID_ANY, wxEVT_TRELLIQ_ACTION,
                                                                       CTrelliqContainer::OnTrelliqAction)
                EVT_COMMAND(3, wxEVT_CUSTOMBUTTON_CLICKED, CTrelliqContainer::OnRackViewToMultiViewClicked)
                    EVT_COMMAND(4, wxEVT_CUSTOMBUTTON_CLICKED, CTrelliqContainer::OnSideChainEnableClicked)
                        EVT_COMMAND(wxID_ANY, wxEVT_SHOW_ADDRACK, CTrelliqContainer::OnShowAddRackDialog)
                            EVT_MOUSEWHEEL(CTrelliqContainer::OnMouseWheel) wxEND_EVENT_TABLE()

                                CTrelliqContainer::CTrelliqContainer(wxWindow* parent, TQFrameFace* frame,
                                                                     CCustomScrollBar* rackScrollBar,
                                                                     CCustomScrollBar* rackViewScrollBar,
                                                                     wxWindowID id, const wxPoint& pos,
                                                                     const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel"), m_pTrelliqView(nullptr), m_pFrame(frame),
      m_pLeftRail(nullptr), m_pRightRail(nullptr), m_pRackScrollBar(rackScrollBar),
      m_pRackViewScrollBar(rackViewScrollBar), m_nSelectedItemForCopy(ZCClipboardType_Empty),
      m_nHorzScrollBarHeight(0), m_pLeftSpacer(nullptr), m_pRightSpacer(nullptr),
      m_nSavedRackScrollPosition(0)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // Tells the toolkit that the paint handler covers the whole area, so the background is not
    // erased beforehand.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const int height = GetSize().GetHeight();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Together with the spacer at the other end this centres the view and its rails, as only the
    // two spacers share out spare width.
    m_pLeftSpacer = sizer->AddStretchSpacer(1);
    m_pLeftRail = new CIORail(this, TQID_LEFT_RAIL, wxPoint(0, 0), wxSize(40, height), wxBORDER_NONE);
    sizer->Add(m_pLeftRail, 0, wxEXPAND, 0);
    m_pTrelliqView = new CTrelliqView(this, TQID_RACK_VIEW, wxDefaultPosition, wxSize(925, -1),
                                      wxBORDER_NONE | wxCLIP_CHILDREN);
    m_pTrelliqView->SetMinSize(wxSize(925, 120));
    sizer->Add(m_pTrelliqView, 0, wxEXPAND, 0);
    m_pRightRail = new CIORail(this, TQID_RIGHT_RAIL, wxPoint(0, 0), wxSize(40, height), wxBORDER_NONE);
    sizer->Add(m_pRightRail, 0, wxEXPAND, 0);
    m_pRightSpacer = sizer->AddStretchSpacer(1);
    SetSizer(sizer);
    const wxColour background(68, 68, 68);
    m_pLeftRail->SetBackgroundColour(background);
    m_pRightRail->SetBackgroundColour(background);
    m_pTrelliqView->SetBackgroundColour(background);
    SetBackgroundColour(background);
    m_pLeftRail->SetRailSide(1);
    m_pRightRail->SetRailSide(2);
    // Both scroll bars move the same three windows, so rails and racks stay level whichever bar is
    // in use.
    const std::vector<wxWindow*> scrolled{m_pTrelliqView, m_pLeftRail, m_pRightRail};
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->SetScrolledWindow(scrolled);
    if (m_pRackViewScrollBar != nullptr)
    {
        m_pRackViewScrollBar->SetScrolledWindow(scrolled);
        m_pRackViewScrollBar->Hide();
    }
    // The first empty slot. It has to wait until the view and both rails exist, because
    // AddRackSlot adds to all three.
    AddRackSlot(2, true);
    // Created only to learn how high a horizontal scroll bar is on this system;
    // GetHorzScrollerHeight hands the value out later. Hidden, it remains a child and goes with
    // the panel.
    auto* probe = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_nHorzScrollBarHeight = probe->GetSize().GetHeight();
    probe->Hide();
}

// The body runs before the base class takes down the remaining children, so these three go while
// the container's members still exist.
CTrelliqContainer::~CTrelliqContainer()
{
    m_pLeftRail->Destroy();
    m_pRightRail->Destroy();
    m_pTrelliqView->Destroy();
}

int CTrelliqContainer::ViewMode() const
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// Null outside rack view and for an empty slot. It depends on the stored view mode, so code that
// leaves rack view must call it before changing the mode.
CRackWrapper* CTrelliqContainer::ShownRack() const
{
    if (ViewMode() != TRELLIQVIEW_MODE_RACK)
        return nullptr;
    CRackWrapper* strip = m_pTrelliqView->GetRackWrapper(m_pTrelliqView->GetRackViewSlot());
    return strip != nullptr && !strip->IsEmptySlot() ? strip : nullptr;
}

// The view decides: only when it has made the slot do the rails get their elements, so that all
// three keep equal counts. Returns null on failure.
CRackWrapper* CTrelliqContainer::AddRackSlot(int rackMode, bool empty)
{
    Freeze();
    CRackWrapper* strip = nullptr;
    // Read once and given to the view and both rails, so that all three work from the same scroll
    // offset.
    const int offset = m_pRackScrollBar != nullptr ? m_pRackScrollBar->GetAccumulatedPixelOffset() : 0;
    if (m_pTrelliqView->AddRackSlot(rackMode, empty, offset, strip) == 0)
    {
        m_pLeftRail->AddIORailElement(rackMode, empty, offset);
        m_pRightRail->AddIORailElement(rackMode, empty, offset);
        SetupScrollBar();
        UpdateIOChannelNames();
    }
    else
        strip = nullptr;
    Thaw();
    return strip;
}

// Turns an empty slot into a rack and marks its rail elements as filled. On failure the out
// pointer is left untouched, so callers start it at null.
int CTrelliqContainer::PopulateSlot(int rackMode, int slot, CRackWrapper** out)
{
    const int result = m_pTrelliqView->PopulateSlot(rackMode, slot);
    // Result 55 still updates the rails like a success, but is returned as it is; the caller then
    // has to deal with it, as OnShowAddRackDialog does by reloading the session.
    if (result == 0 || result == 55)
    {
        m_pLeftRail->SetIORailElementEmpty(slot, false);
        m_pRightRail->SetIORailElementEmpty(slot, false);
        if (out != nullptr)
            *out = m_pTrelliqView->GetRackWrapper(slot);
    }
    return result;
}

// Fills the empty slot at the end and appends a new empty one. With 3 slots the rack goes to index
// 2, and afterwards there are 4 slots with index 3 empty. At 65 slots nothing is added, yet the
// result is 0 and the strip null, so a caller has to look at both.
int CTrelliqContainer::AddRack(int rackMode, CRackWrapper** out)
{
    const int count = m_pTrelliqView->GetSlotCount();
    CRackWrapper* strip = nullptr;
    int result = 0;
    if (count <= kMaxRacks)
        result = PopulateSlot(rackMode, count - 1, &strip);
    if (strip != nullptr)
    {
        const bool overview = ViewMode() == TRELLIQVIEW_MODE_OVERVIEW;
        // The strip was made after the switch to the overview, so it has to be brought into that
        // mode separately, and its sizer element with it.
        if (overview)
        {
            m_pTrelliqView->UpdateOverviewSizerElement(count - 1, true);
            strip->OnRackViewModeChange(TRELLIQVIEW_MODE_OVERVIEW);
            m_pTrelliqView->Layout();
        }
        CRackWrapper* empty = AddRackSlot(rackMode, true);
        SetupScrollBar();
        // In the overview the empty slot is not shown.
        if (overview && empty != nullptr)
            empty->Hide();
        strip->SetSelection(true, true);
        SetSelectedItemForCopy(ZCClipboardType_Racks);
    }
    // Past 64 slots the last rack has been added, so the empty slot's text has to be renewed.
    if (m_pTrelliqView->GetSlotCount() > kMaxRacks && m_pFrame != nullptr)
        m_pFrame->RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    if (out != nullptr)
        *out = strip;
    return result;
}

// Takes the slot from the view first and from the rails only on 0 or 55; on other results the
// rails stay untouched and still match the view. Batch and undo brackets are the caller's
// business.
int CTrelliqContainer::RemoveRackSlot(int slot)
{
    const int result = m_pTrelliqView->RemoveRackSlot(slot);
    if (result != 0 && result != 55)
    {
        CONTAINER_LOG("RemoveRackSlot is failed");
        return result;
    }
    m_pLeftRail->RemoveIORailElement(slot);
    m_pRightRail->RemoveIORailElement(slot);
    if (m_pFrame != nullptr)
        m_pFrame->RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    SetupScrollBar();
    return result;
}

// Replaces the slot when it is the only one left, so the session starts with a fresh empty stereo
// slot. With more slots only the copy kind is reset.
void CTrelliqContainer::ClearSession()
{
    if (m_pTrelliqView->GetSlotCount() == 1)
    {
        RemoveRackSlot(0);
        AddRackSlot(2, true);
    }
    m_nSelectedItemForCopy = ZCClipboardType_Empty;
}

// A count of 1 means that just the empty slot is left. The pointer is cleared along with the
// window because the frame goes on using it as the sign that the window exists.
void CTrelliqContainer::DeleteAutomixerWindowWhenEmpty()
{
    if (m_pTrelliqView->GetSlotCount() != 1 || m_pFrame == nullptr || m_pFrame->m_pTamselWindow == nullptr)
        return;
    m_pFrame->m_pTamselWindow->Destroy();
    m_pFrame->m_pTamselWindow = nullptr;
}

// Removes one rack inside a database batch. The overview is left for the removal and entered again
// afterwards, so the slots are taken out in normal mode.
void CTrelliqContainer::OnRemoveSingleRackRequest(CTrelliqView::CEVT_OBJ& payload)
{
    const int mode = ViewMode();
    Refresh();
    // Paints what is pending now, since a frozen window does not repaint until it is thawed.
    Update();
    Freeze();
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToTrelliqView();
    TQCBeginBatchDBOperation(Engine());
    const int result = RemoveRackSlot(payload.m_nRackIndex);
    TQCCommitBatchDBOperation(Engine());
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToOverView();
    // The flag says that the sender has opened an undoable command, which is to be closed here.
    if (payload.m_bEndUndo)
        TQCEndUndoableCommand(Engine());
    ReorderIndexNumbers();
    if (mode != TRELLIQVIEW_MODE_OVERVIEW)
        AssureToShowNonEmptyRack();
    // Stricter than RemoveRackSlot: here 55 also counts as failed and leads to a reload, after the
    // batch has been committed.
    if (result != 0)
        ReloadUntitledSessionOnRollback();
    DeleteAutomixerWindowWhenEmpty();
    Thaw();
}

// Removes a list of racks as one undoable step, with the frame frozen from the start of the work
// until the scroll position and any reload are settled.
void CTrelliqContainer::RemoveSeveralRacks(CTrelliqView::CEVT_OBJ& payload)
{
    std::vector<int> slots = payload.m_IndexList;
    void* engine = Engine();
    TQCBeginBatchDBOperation(engine);
    // With the flag set the undoable command is already open, so only its end is left to do here;
    // otherwise it is opened here too.
    if (!payload.m_bEndUndo)
    {
        char name[512] = {0};
        std::strncpy(name, "Delete Rack(s)", sizeof name - 1);
        TQCBeginUndoableCommand(engine, name);
    }
    Refresh();
    Update();
    const int mode = ViewMode();
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->SetPosition(0);
    if (m_pFrame != nullptr)
        m_pFrame->Freeze();
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToTrelliqView();
    // The engine gets the whole list before the first removal, while the indexes still refer to
    // the present slots.
    TQCStartBufferCleaningBatch(engine, slots.data(), static_cast<int>(slots.size()));
    int failed = 0;
    // Works from the back, because each removal moves the later slots down. For slots 2 and 5,
    // removing 5 first leaves 2 where it was; the other way round, 5 would have become 4. This
    // relies on an ascending list.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
    {
        if (m_pFrame != nullptr && m_pFrame->m_pStatusBar != nullptr)
            m_pFrame->m_pStatusBar->Update();
        failed = RemoveRackSlot(*slot);
        // The first non-zero result, 55 included, stops the loop; the brackets below are still
        // closed before the session is reloaded.
        if (failed != 0)
            break;
    }
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToOverView();
    TQCEndUndoableCommand(engine);
    TQCCommitBatchDBOperation(engine);
    ReorderIndexNumbers();
    if (mode != TRELLIQVIEW_MODE_OVERVIEW)
        AssureToShowNonEmptyRack();
    if (failed != 0)
        ReloadUntitledSessionOnRollback();
    DeleteAutomixerWindowWhenEmpty();
    if (m_pFrame != nullptr)
        m_pFrame->Thaw();
}

// Handles both duplicate actions: the single one takes the rack index from the payload, the other
// its index list.
void CTrelliqContainer::DuplicateRacks(CTrelliqView::CEVT_OBJ& payload)
{
    Refresh();
    Update();
    if (m_pFrame == nullptr)
        return;
    if (m_pFrame->m_pStatusBar != nullptr)
        m_pFrame->m_pStatusBar->Update();
    m_pFrame->Freeze();
    m_pFrame->DeselectAllRacks();
    std::vector<int> slots;
    if (payload.m_nActionCode == TQACTION_DUPLICATE_RACK)
        slots.push_back(payload.m_nRackIndex);
    else
        slots = payload.m_IndexList;
    if (!slots.empty())
    {
        // The copies go behind the last original: for slots 1 and 4 the location is 5, and
        // scrolling is then adjusted for two racks from there. The list must be ascending for its
        // last entry to be the highest.
        m_pFrame->m_nNewRackLocation = slots.back() + 1;
        if (TQCDuplicateRacks(Engine(), static_cast<int>(slots.size()), slots.data()) != 0)
            CONTAINER_LOG("Failed to duplicate racks.");
        m_pFrame->AdjustScrollingAfterRackAddition(slots.back() + 1, static_cast<int>(slots.size()));
    }
    m_pFrame->Thaw();
}

// Shows one rack alone. Does nothing when rack view is already on, so changing from one rack to
// another goes through ShowOtherRack, and nothing for a slot that does not exist.
void CTrelliqContainer::EnterRackView(int slot)
{
    if (ViewMode() == TRELLIQVIEW_MODE_RACK || m_pTrelliqView->GetRackWrapper(slot) == nullptr)
        return;
    // Kept for SwitchToTrelliqView, which puts the racks back where they were.
    m_nSavedRackScrollPosition = m_pRackScrollBar != nullptr ? m_pRackScrollBar->GetPosition() : 0;
    m_pTrelliqView->SetOverviewSizer(false);
    // A rack that is already selected keeps the selection as it is; otherwise the selection
    // shrinks to this rack.
    if (!m_pTrelliqView->IsRackSelected(slot))
    {
        m_pTrelliqView->SetAllRacksSelection(false, -1);
        m_pTrelliqView->SelectRack(slot, true);
        if (m_pFrame != nullptr)
            m_pFrame->m_nCurrentRack = slot;
    }
    // Swaps the bars ahead of the frame's layout, so the view is sized with the right one in
    // place. The stored mode is still the old one, so ShownRack gives null and the strip's height
    // is not considered yet.
    UpdateScrollBarVisibility(TRELLIQVIEW_MODE_RACK);
    if (m_pFrame != nullptr)
        m_pFrame->Layout();
    m_pTrelliqView->SwitchModeRack(slot);
    m_pLeftRail->SwitchMode(TRELLIQVIEW_MODE_RACK, slot);
    m_pRightRail->SwitchMode(TRELLIQVIEW_MODE_RACK, slot);
    gpTheApp->m_nViewMode = TRELLIQVIEW_MODE_RACK;
    m_pTrelliqView->AdjustToSize();
    m_pTrelliqView->SetDragAllowed(false);
    m_pRightRail->ShowTrelliqModeReturnButton(true);
    TQWxSendDummySizeEvent(m_pLeftRail);
    TQWxSendDummySizeEvent(m_pRightRail);
    // The second call is not redundant: with the mode now stored, ShownRack finds the strip and
    // the bar's range can be set from its height.
    UpdateScrollBarVisibility(TRELLIQVIEW_MODE_RACK);
    m_pTrelliqView->SetOverviewEnterSlot(slot);
    Refresh();
}

// Leaves rack view for the view it was entered from: the overview if that is recorded as the
// previous mode, otherwise the normal view.
void CTrelliqContainer::OnRackViewToMultiViewClicked(wxCommandEvent&)
{
    if (gpTheApp->m_bSwitchingRack)
    {
        if (m_pFrame != nullptr)
            m_pFrame->SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, false);
        return;
    }
    const int mode = ViewMode();
    if (gpTheApp->m_nPrevViewMode == TRELLIQVIEW_MODE_OVERVIEW && mode != TRELLIQVIEW_MODE_OVERVIEW)
        SwitchToOverView();
    else
        SwitchToTrelliqView();
    // Written after the switch because the switching methods can set this field themselves and
    // would overwrite it.
    gpTheApp->m_nPrevViewMode = mode;
}

// Goes from one shown rack to another by leaving rack view and entering it again, since
// EnterRackView returns at once while it is on. The frozen frame hides the view in between.
void CTrelliqContainer::ShowOtherRack(int slot)
{
    m_pTrelliqView->SetOverviewSizer(false);
    if (m_pFrame != nullptr)
        m_pFrame->Freeze();
    // The handler does not read its event, so an empty one will do.
    wxCommandEvent dummy;
    OnRackViewToMultiViewClicked(dummy);
    EnterRackView(slot);
    // EnterRackView leaves the selection alone if the slot was already part of it; this makes sure
    // that the shown rack is the only one selected.
    m_pTrelliqView->SetAllRacksSelection(false, -1);
    m_pTrelliqView->SelectRack(slot, true);
    UpdateScrollBarVisibility(TRELLIQVIEW_MODE_RACK);
    Refresh();
    if (m_pFrame != nullptr)
        m_pFrame->Thaw();
}

void CTrelliqContainer::SwitchToOverView()
{
    Freeze();
    // Has to come before the mode changes below, after which ShownRack would return null and the
    // plug-in's window would stay open.
    if (CRackWrapper* shown = ShownRack())
        shown->ClosePluginUI();
    m_pLeftRail->SwitchMode(TRELLIQVIEW_MODE_OVERVIEW, 0);
    m_pRightRail->SwitchMode(TRELLIQVIEW_MODE_OVERVIEW, 0);
    m_pTrelliqView->SwitchModeOverview();
    gpTheApp->m_nViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    gpTheApp->m_nPrevViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    m_pTrelliqView->SetOverviewSizer(true);
    m_pTrelliqView->SetDragAllowed(true);
    UpdateScrollBarVisibility(TRELLIQVIEW_MODE_OVERVIEW);
    Layout();
    Thaw();
}

// Goes to the normal view from either of the other two, undoing what each has set up; in the
// normal view it does nothing.
void CTrelliqContainer::SwitchToTrelliqView()
{
    const int mode = ViewMode();
    if (mode == TRELLIQVIEW_MODE_NORMAL)
        return;
    Freeze();
    if (mode == TRELLIQVIEW_MODE_RACK)
    {
        if (CRackWrapper* shown = ShownRack())
        {
            shown->ClosePluginUI();
            shown->Hide();
            shown->Invalidate();
            shown->Show();
        }
    }
    else
        m_pTrelliqView->SetOverviewSizer(false);
    m_pTrelliqView->SwitchModeNormal();
    m_pLeftRail->SwitchMode(TRELLIQVIEW_MODE_NORMAL, 0);
    m_pRightRail->SwitchMode(TRELLIQVIEW_MODE_NORMAL, 0);
    gpTheApp->m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    // Coming from rack view, the previous mode is left for OnRackViewToMultiViewClicked to record.
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        gpTheApp->m_nPrevViewMode = TRELLIQVIEW_MODE_NORMAL;
    m_pTrelliqView->AdjustToSize();
    m_pTrelliqView->SetDragAllowed(true);
    m_pRightRail->ShowTrelliqModeReturnButton(false);
    TQWxSendDummySizeEvent(m_pLeftRail);
    TQWxSendDummySizeEvent(m_pRightRail);
    // Returns to the position saved by EnterRackView, or to the top when everything fits. The mode
    // must already be stored as normal, because the test measures differently in rack view.
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->SetPosition(IsThereAnythingToScroll() ? m_nSavedRackScrollPosition : 0);
    UpdateScrollBarVisibility(TRELLIQVIEW_MODE_NORMAL);
    Layout();
    Thaw();
}

// Rack view uses its own bar, the normal view the rack bar, and the overview neither. The mode is
// a parameter because EnterRackView calls this before it stores the new one.
void CTrelliqContainer::UpdateScrollBarVisibility(int viewMode)
{
    // Size events come while the children are still being made.
    if (m_pRackScrollBar == nullptr || m_pTrelliqView == nullptr || m_pRightRail == nullptr ||
        m_bUpdatingScrollBars)
        return;
    // The layouts below size the view, whose size handler asks for this again.
    m_bUpdatingScrollBars = true;
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(GetParent());
    CCustomScrollBar* rackView = m_pRackViewScrollBar;
    switch (viewMode)
    {
    case TRELLIQVIEW_MODE_RACK:
        m_pRackScrollBar->OnHide();
        m_pRackScrollBar->Hide();
        m_pRackScrollBar->Enable(false);
        // This leaves the switch and not the method: a return from here would skip the end, keep
        // the guard flag set and block later calls.
        if (rackView == nullptr)
            break;
        rackView->Show();
        if (scrolled != nullptr)
        {
            // The range is in units of 10 pixels, rounded up by one extra: a height of 725 gives
            // 73 units, or 730 pixels.
            rackView->SetScrollbars(10, m_pTrelliqView->GetSize().GetHeight() / 10 + 1, viewMode);
            rackView->SetPosition(0);
        }
        if (CRackWrapper* shown = ShownRack())
        {
            const int height = shown->GetSize().GetHeight() + GetHorzScrollerHeight();
            // Only a strip higher than the scrolled window's virtual area needs the bar; its range
            // then comes from the strip, so 900 pixels become 91 units.
            if (scrolled != nullptr && scrolled->GetVirtualSize().GetHeight() < height)
            {
                rackView->SetScrollbars(10, height / 10 + 1, viewMode);
                rackView->SetPosition(0);
                rackView->Enable(true);
            }
            else
                rackView->Enable(false);
        }
        break;
    case TRELLIQVIEW_MODE_NORMAL:
    {
        m_pRackScrollBar->Show();
        if (rackView != nullptr)
        {
            rackView->OnHide();
            rackView->Hide();
            rackView->Enable(false);
        }
        const bool anything = IsThereAnythingToScroll();
        m_pRackScrollBar->Enable(anything);
        // Without this, racks scrolled away earlier would stay out of sight while the disabled bar
        // could not bring them back.
        if (!anything)
            m_pRackScrollBar->SetPosition(0);
        break;
    }
    default:
        m_pRackScrollBar->OnHide();
        m_pRackScrollBar->Hide();
        if (rackView != nullptr)
        {
            rackView->OnHide();
            rackView->Hide();
        }
        break;
    }
    // From the outside in, so that each window is laid out within the size its parent has just
    // received.
    if (m_pFrame != nullptr)
        m_pFrame->Layout();
    if (GetParent() != nullptr)
        GetParent()->Layout();
    Layout();
    m_bUpdatingScrollBars = false;
}

// Collects repeated updates during bulk work. Calls nest and must come in pairs; only the last
// false runs what is pending, and a false without a true before it is ignored. Ten AddRack calls
// ask for SetupScrollBar twenty times and get it once.
void CTrelliqContainer::DeferWorkspaceUpdates(bool defer)
{
    if (defer)
    {
        ++m_nDeferDepth;
        return;
    }
    if (m_nDeferDepth == 0 || --m_nDeferDepth > 0)
        return;
    // The flags are copied and cleared before the work starts, so a request made during these
    // calls is not wiped out afterwards. The depth is already 0, so the calls run and are not put
    // off again.
    const bool scrollBar = m_bScrollBarPending, channelNames = m_bChannelNamesPending,
               indexNumbers = m_bIndexNumbersPending;
    m_bScrollBarPending = m_bChannelNamesPending = m_bIndexNumbersPending = false;
    if (scrollBar)
        SetupScrollBar();
    if (indexNumbers)
        ReorderIndexNumbers();
    if (channelNames)
        UpdateIOChannelNames();
}

// To be called after the number of slots changes. While updates are deferred it only notes the
// request.
void CTrelliqContainer::SetupScrollBar()
{
    if (m_nDeferDepth > 0)
    {
        m_bScrollBarPending = true;
        return;
    }
    // One unit is one slot, with one more added as room at the end: 5 slots give 6 units of 122
    // pixels, 732 in all.
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->SetScrollbars(kSlotPitch, m_pTrelliqView->GetSlotCount() + 1, ViewMode());
    UpdateScrollBarVisibility(ViewMode());
    Refresh();
}

// Outside rack view, compares the client height with the height of all slots: 5 slots need 610
// pixels, so 600 scrolls and 620 does not, unless a horizontal scroll bar takes more than 10 of
// them. In rack view the shown strip is measured against the parent's virtual height instead.
// Without a scrolled window as parent the answer is false.
bool CTrelliqContainer::IsThereAnythingToScroll() const
{
    if (m_pTrelliqView == nullptr)
        return false;
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(GetParent());
    if (scrolled == nullptr)
        return false;
    if (ViewMode() != TRELLIQVIEW_MODE_RACK)
        return GetClientSize().GetHeight() <
               GetHorzScrollerHeight() + kSlotPitch * m_pTrelliqView->GetSlotCount();
    CRackWrapper* shown = ShownRack();
    return shown != nullptr &&
           scrolled->GetVirtualSize().GetHeight() < GetHorzScrollerHeight() + shown->GetSize().GetHeight();
}

// The measured height counts only while the parent is narrower than its content, which is when a
// horizontal scroll bar takes up room; otherwise it is 0.
int CTrelliqContainer::GetHorzScrollerHeight() const
{
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(GetParent());
    if (scrolled != nullptr && scrolled->GetClientSize().GetWidth() < scrolled->GetVirtualSize().GetWidth())
        return m_nHorzScrollBarHeight;
    return 0;
}

// Keeps the view from showing just the empty slot after a removal. With 4 slots the empty one is
// index 3, so position 3 or beyond goes back to 2. With only the empty slot left nothing moves.
void CTrelliqContainer::AssureToShowNonEmptyRack()
{
    const int count = m_pTrelliqView->GetSlotCount();
    if (m_pRackScrollBar != nullptr && count > 1 && m_pRackScrollBar->GetPosition() >= count - 1)
        m_pRackScrollBar->SetPosition(count - 2);
}

// Has both bars run their size handling even though their size may not have changed.
void CTrelliqContainer::ExplicitCallToScollbarOnSize()
{
    TQWxSendDummySizeEvent(m_pRackScrollBar);
    TQWxSendDummySizeEvent(m_pRackViewScrollBar);
}

void CTrelliqContainer::ShowRailSpacers(bool show)
{
    if (m_pLeftSpacer != nullptr)
        m_pLeftSpacer->Show(show);
    if (m_pRightSpacer != nullptr)
        m_pRightSpacer->Show(show);
    Layout();
}

// Sets what copying refers to and sees to it that racks and snapshots are not selected side by
// side: choosing one kind clears the other. In propagate mode 8 both selections may stand.
void CTrelliqContainer::SetSelectedItemForCopy(ZCClipboardType kind)
{
    m_nSelectedItemForCopy = kind;
    const bool propagate = gpTheApp != nullptr && gpTheApp->m_nPropagateMode == 8;
    ZCSnapshotPane* pane = m_pFrame != nullptr ? m_pFrame->m_pSnapshotPane : nullptr;
    const bool racksOrPlugIn = kind == ZCClipboardType_Plugin || kind == ZCClipboardType_Racks;
    // In rack view the rack selection is left alone, since the shown rack is the selected one;
    // only the snapshot pane is cleared.
    if (ViewMode() == TRELLIQVIEW_MODE_RACK)
    {
        if (racksOrPlugIn && !propagate && pane != nullptr)
            pane->ClearSelection();
        return;
    }
    if (kind == ZCClipboardType_Snapshots)
    {
        if (!propagate && m_pFrame != nullptr)
            m_pFrame->DeselectAllRacks();
        // Set again so that snapshots remain the kind whatever deselecting the racks has done to
        // it.
        m_nSelectedItemForCopy = ZCClipboardType_Snapshots;
    }
    else if (racksOrPlugIn)
    {
        if (!propagate && pane != nullptr)
            pane->ClearSelection();
    }
    else if (m_pFrame != nullptr)
        m_pFrame->DeselectAllRacks();
}

// A clipboard that cannot be read counts as empty, so callers need no separate error path.
ZCClipboardType CTrelliqContainer::GetSelectedItemForPaste() const
{
    ZCClipboardType kind = ZCClipboardType_Empty;
    if (TQCGetClibroadContentType(Engine(), &kind) != 0)
        return ZCClipboardType_Empty;
    return kind;
}

wxString CTrelliqContainer::GetDeviceName() const
{
    // The device record is large; it lives on the heap.
    auto info = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(info.get(), 0, sizeof *info);
    if (TQCGetAudioDeviceInfo(Engine(), info.get()) != 0)
    {
        CONTAINER_LOG("Failed to get audio device information");
        return wxString();
    }
    // The name table is read only for indexes 0 to 31; anything else gives an empty name.
    if (info->currentDevice < 0 || info->currentDevice >= 32)
        return wxString();
    return TQFieldText(info->deviceNames[info->currentDevice]);
}

void CTrelliqContainer::UpdateIOChannelNames()
{
    if (m_nDeferDepth > 0)
    {
        m_bChannelNamesPending = true;
        return;
    }
    const wxString device = GetDeviceName();
    // The left rail's count serves for both, as slots are added to and removed from the two rails
    // together.
    for (int i = 0; i < m_pLeftRail->GetElementCount(); ++i)
    {
        m_pLeftRail->SetDeviceName(i, device, false);
        m_pRightRail->SetDeviceName(i, device, false);
    }
    m_pTrelliqView->UpdateSideChainChannels();
}

// Returns the shown strip even if it has no selected plug-in, so a caller that needs one must also
// check the slot.
CRackWrapper* CTrelliqContainer::SelectedPluginOfShownRack(ZCTQ_PLUGIN_INFO& info) const
{
    std::memset(&info, 0, sizeof info);
    // Set before the query because 0 is a real slot: the zeroed record alone could not tell the
    // first plug-in from none.
    info.slot = -1;
    CRackWrapper* shown = ShownRack();
    if (shown != nullptr)
        shown->GetPluginInfo(&info);
    return shown;
}

void CTrelliqContainer::UpdateSideChainButton()
{
    ZCTQ_PLUGIN_INFO info;
    // No check of the slot is needed: without a plug-in the zeroed record makes both arguments
    // false.
    if (SelectedPluginOfShownRack(info) != nullptr)
        m_pRightRail->ShowSCEnableButton(info.hasSideChain && info.enabled, info.sideChainEnabled);
}

void CTrelliqContainer::OnSideChainEnableClicked(wxCommandEvent& event)
{
    ZCTQ_PLUGIN_INFO info;
    CRackWrapper* shown = SelectedPluginOfShownRack(info);
    // The event's integer is the button's new state; any value but 0 turns the side chain on.
    if (shown != nullptr && info.slot != -1)
        shown->EnablePluginSideChain(info.slot, event.GetInt() != 0);
}

// Passes a wheel turn on to the bar of the current mode. The overview has none, so the turn is
// dropped there, as it is when everything fits.
void CTrelliqContainer::HandWheelToScrollBar(wxMouseEvent& event)
{
    const int mode = ViewMode();
    if (mode == TRELLIQVIEW_MODE_OVERVIEW || !IsThereAnythingToScroll())
        return;
    CCustomScrollBar* bar = mode == TRELLIQVIEW_MODE_RACK ? m_pRackViewScrollBar : m_pRackScrollBar;
    if (bar == nullptr)
    {
        CONTAINER_LOG("Could not get scrollbar handle from CTrelliqContainer");
        return;
    }
    // The bar becomes the event's source, as if the wheel had been turned over it.
    event.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(event);
}

// The channel affects what the side-chain button shows, so it is renewed after the view has made
// the change.
void CTrelliqContainer::SetRackSideChainChannel(int channel, int slot, bool mono)
{
    m_pTrelliqView->SetRackSideChainChannel(channel, slot, mono);
    UpdateSideChainButton();
}

void CTrelliqContainer::SetRackChannel(int railType, int unused, int previous, int device, int channel,
                                       int mode, int kind, int slot)
{
    m_pTrelliqView->SetRackChannel(railType, unused, previous, device, channel, mode, kind, slot);
    UpdateSideChainButton();
}

void CTrelliqContainer::SetRackMode(int oldMode, int newMode, int slot)
{
    m_pTrelliqView->SetRackMode(oldMode, newMode, slot, false);
}

// Needed after slots have been removed, as the numbers on both rails follow the order of the
// slots.
void CTrelliqContainer::ReorderIndexNumbers()
{
    if (m_nDeferDepth > 0)
    {
        m_bIndexNumbersPending = true;
        return;
    }
    m_pLeftRail->ReorderIndexNumbers();
    m_pRightRail->ReorderIndexNumbers();
}

// Brings the session back after a failed database operation. Callers close their batch and undo
// brackets first, so the reload does not run inside them.
void CTrelliqContainer::ReloadUntitledSessionOnRollback()
{
    void* engine = Engine();
    // Read before the reload and written back after it, so that the recovery itself does not alter
    // whether the session counts as changed.
    bool dirty = false;
    if (TQCIsSessionDirty(engine, &dirty) != 0)
    {
        CONTAINER_LOG("TQCIsSessionDirty() failed,Unable to check for Session dirty status");
        dirty = false;
    }
    TQWxMsgBox("DB Operation failed, It has to reload the session", "Zefra Trelliq", wxOK | wxICON_ERROR,
               nullptr);
    if (m_pFrame != nullptr)
        m_pFrame->RecoverSessionFile(1, true);
    if (TQCSetSessionDirty(engine, dirty) != 0)
        CONTAINER_LOG("TQCSetSessionDirty() failed, Unable to Set Session Dirty Status");
}

void CTrelliqContainer::AddOneRackFromMenu(int rackMode)
{
    // Taken before the rack is added, when count - 1 is still the empty slot that the rack will
    // fill: with 4 slots the new rack is index 3.
    const int count = m_pTrelliqView->GetSlotCount();
    if (m_pFrame == nullptr)
        return;
    m_pFrame->Freeze();
    m_pFrame->SetNewRackLocationEx();
    m_pFrame->DeselectAllRacks();
    AddRack(rackMode, nullptr);
    m_pFrame->MoveRackEx(count - 1);
    // The location holds for this one addition; -1 resets it so that a later one does not pick it
    // up.
    m_pFrame->m_nNewRackLocation = -1;
    m_pFrame->AdjustScrollingAfterRackAddition(count - 1, 1);
    m_pFrame->Thaw();
}

// Adds the racks chosen in a dialog as one undoable step. It is refused in operation mode 1 and
// once 64 racks exist. The steps are: cap the number, list one mode per rack, add them with
// updates deferred, then settle the snapshot state, the brackets and the scrolling.
void CTrelliqContainer::OnShowAddRackDialog(wxCommandEvent&)
{
    void* engine = Engine();
    int operationMode = 0;
    if (TQCGetOperationMode(engine, &operationMode) != 0)
    {
        CONTAINER_LOG("Failed to get current Operation Mode");
        return;
    }
    const int slots = m_pTrelliqView->GetSlotCount();
    if (operationMode == 1 || slots > kMaxRacks || m_pFrame == nullptr)
        return;
    wxWindow* top = wxTheApp->GetTopWindow();
    CAddRackDlg dialog(top, 1, "Add Rack", wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;
    int wanted = dialog.GetTotalNumberOfRacks();
    // slots - 1 racks exist already. With 60 slots there are 59; asking for 10 would make 69, so
    // the number is cut to 65 - 60 = 5.
    if (wanted + slots - 1 > kMaxRacks)
    {
        wanted = kMaxRacks + 1 - slots;
        TQWxMsgBox(wxString::Format("There are %d empty Rack slots available. Only %d racks will be added.",
                                    wanted, wanted),
                   "Zefra Trelliq", wxOK | wxICON_INFORMATION, nullptr);
    }
    // Spreads the rows into one entry per rack, in row order, and stops at the permitted number:
    // two mono and three stereo racks with room for 4 give 1, 1, 2, 2.
    std::vector<int> modes;
    for (const ZCTQ_ADD_RACK_ROW& row : dialog.GetRows())
    {
        for (int i = 0; i < row.count && static_cast<int>(modes.size()) < wanted; ++i)
            modes.push_back(row.rackMode);
        if (static_cast<int>(modes.size()) >= wanted || modes.size() >= static_cast<size_t>(kMaxRacks))
            break;
    }

    auto* wait = new WaitMessageDlg(top, -1, "", wxDefaultPosition, wxDefaultSize, wxCAPTION);
    wait->SetMessageInfo("wxART_INFORMATION", "Adding Racks...", "Please Wait...");
    wxBeginBusyCursor();
    // Shown and painted before the frame is frozen and the work keeps the event loop from running.
    wait->ShowAndForceRepaint(true);
    m_pFrame->Freeze();
    TQCBeginBatchDBOperation(engine);
    TQCBeginUndoableCommand(engine, "Add Rack(s)");
    // The snapshot state is noted before anything is added, so that one which was unchanged can be
    // marked so again afterwards.
    int current = -1;
    bool dirty = false;
    if (TQCGetCurrentSnapshot(engine, &current, &dirty) != 0)
        CONTAINER_LOG("TQCGetCurrentSnapshot() failed, Unable to Get Current Snapshot");
    m_pFrame->SetNewRackLocationEx();
    // Kept in a local because the frame's field is reset to -1 before the scrolling is adjusted.
    const int location = m_pFrame->m_nNewRackLocation;
    m_pFrame->DeselectAllRacks();
    int last = 0;
    // The loop below is left by break and not by return, so the matching call after it is reached
    // on failure too; otherwise later updates would stay deferred.
    DeferWorkspaceUpdates(true);
    for (int mode : modes)
    {
        CRackWrapper* strip = nullptr;
        last = AddRack(mode, &strip);
        // Both conditions are needed, since AddRack can return 0 without a strip, and 55 with one.
        if (strip != nullptr && last == 0)
        {
            m_pFrame->MoveRackEx(strip->GetRackIndex());
            continue;
        }
        // Result 55 gets no message here, because the reload at the end shows its own.
        if (last != 55)
            TQWxMsgBox("Error while trying to add Racks.", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
        CONTAINER_LOG("Error while trying to add Racks.");
        break;
    }
    DeferWorkspaceUpdates(false);
    m_pFrame->m_nNewRackLocation = -1;
    // Adding racks should not make an unchanged snapshot look edited. A value of -1, also kept
    // when the query fails, means there is none to correct; the frame is told so that its display
    // follows.
    if (current != -1 && !dirty)
    {
        TQCSetSnapshotDirty(engine, false, false);
        m_pFrame->CoreCallback(TQC_REASON_SessionDirtyChanged, nullptr);
    }
    TQCEndUndoableCommand(engine);
    TQCCommitBatchDBOperation(engine);
    m_pFrame->AdjustScrollingAfterRackAddition(location, wanted);
    wait->ShowAndForceRepaint(false);
    m_pFrame->SetFocus();
    m_pFrame->Refresh();
    // Handled only now, with the batch committed, and the waiting message is closed first so that
    // it does not stand beside the reload's error box.
    if (last == 55)
    {
        wait->Close();
        ReloadUntitledSessionOnRollback();
    }
    m_pFrame->Thaw();
    wxEndBusyCursor();
    wait->Destroy();
}

// Fills the client area in the colour the constructor gave the rails and the view, so the spacers
// beside them do not stand out.
void CTrelliqContainer::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(68, 68, 68)));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

// Left empty on purpose: erasing before painting would make the panel flicker.
void CTrelliqContainer::OnEraseBackground(wxEraseEvent&) {}

void CTrelliqContainer::OnSize(wxSizeEvent&)
{
    // Size events can arrive from within the constructor; the right rail is the last of the three
    // children made, so its presence means that all are there.
    if (m_pTrelliqView == nullptr || m_pRightRail == nullptr)
        return;
    UpdateScrollBarVisibility(ViewMode());
    Layout();
    if (ViewMode() == TRELLIQVIEW_MODE_RACK)
        TQWxSendDummySizeEvent(m_pRackViewScrollBar);
}

void CTrelliqContainer::OnScrollUp(wxCommandEvent&)
{
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->Scroll(true, 1);
}

void CTrelliqContainer::OnScrollDown(wxCommandEvent&)
{
    if (m_pRackScrollBar != nullptr)
        m_pRackScrollBar->Scroll(false, 1);
}

// Makes the rack that has just been selected the current one for the frame and the thing to copy.
void CTrelliqContainer::OnRackSelected(wxCommandEvent& event)
{
    auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject());
    if (payload == nullptr)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->m_nCurrentRack = payload->m_nRackIndex;
    // In the normal view a selected rack replaces any selected plug-in; in rack view the plug-in
    // selection is kept.
    if (ViewMode() == TRELLIQVIEW_MODE_NORMAL)
        TQCDeselectAllPluginsInAllRacks(Engine(), -1);
    SetSelectedItemForCopy(ZCClipboardType_Racks);
}

// Central dispatch for actions from the strips, the menus and the view. Who owns the payload
// depends on the action: the two removals and the control value must come with one made by new, as
// it is deleted here, while for the others it stays with the sender and may be a local.
void CTrelliqContainer::OnTrelliqAction(wxCommandEvent& event)
{
    auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject());
    if (payload == nullptr)
        return;
    switch (payload->m_nActionCode)
    {
    case TQACTION_SHOW_RACK_VIEW:
        EnterRackView(payload->m_nRackIndex);
        break;
    case TQACTION_DUPLICATE_RACK:
    case TQACTION_DUPLICATE_RACKS:
        DuplicateRacks(*payload);
        break;
    case TQACTION_REMOVE_RACK:
    case TQACTION_REMOVE_RACKS:
    case TQACTION_CONTROL_VALUE:
        // These come posted: the payload is the handler's to delete after the work.
        if (payload->m_nActionCode == TQACTION_REMOVE_RACK)
            OnRemoveSingleRackRequest(*payload);
        else if (payload->m_nActionCode == TQACTION_REMOVE_RACKS)
            RemoveSeveralRacks(*payload);
        else if (m_pFrame != nullptr)
            m_pFrame->HandleControlChangeValue(payload->m_nValue);
        // Detached first, so that the event does not keep a pointer to the deleted payload.
        event.SetClientObject(nullptr);
        delete payload;
        break;
    case TQACTION_ADD_MONO_RACK:
        // The argument is the rack mode: 1 mono, 2 stereo, 3 mono-to-stereo.
        AddOneRackFromMenu(1);
        break;
    case TQACTION_ADD_MONO_TO_STEREO_RACK:
        AddOneRackFromMenu(3);
        break;
    case TQACTION_ADD_STEREO_RACK:
        AddOneRackFromMenu(2);
        break;
    case TQACTION_SHOW_OTHER_RACK:
        // The slot to show comes in the payload's value, whereas TQACTION_SHOW_RACK_VIEW takes it
        // from the rack index.
        ShowOtherRack(payload->m_nValue);
        break;
    default:
        // Lets actions unknown here climb on to the parent windows.
        event.Skip();
        break;
    }
}

// Serves the normal view only; in the other modes, or when everything fits, the turn is swallowed.
// The event is passed to the rack bar with the bar as its source, as in HandWheelToScrollBar.
void CTrelliqContainer::OnMouseWheel(wxMouseEvent& event)
{
    if (ViewMode() != TRELLIQVIEW_MODE_NORMAL || !IsThereAnythingToScroll() || m_pRackScrollBar == nullptr)
        return;
    event.SetEventObject(m_pRackScrollBar);
    m_pRackScrollBar->GetEventHandler()->ProcessEvent(event);
}
