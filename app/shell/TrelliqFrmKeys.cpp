// The main frame's input: keys to the view, to the selected rack inside the engine or to the
// engine's keyboard remote control; the mouse wheel to the rack scroll bars; and the scrolled area
// that tells the rack view when it scrolled.
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/progdlg.h>
#include <wx/textctrl.h>

namespace
{

// The engine key code the rack did not use.
const int kKeyNotHandled = 14;
const unsigned kEngineEscape = 1;

bool ProgressShown(const TrelliqFrm& frame)
{
    return frame.m_pProgressDlg != nullptr && frame.m_pProgressDlg->IsShown();
}

} // namespace

void TrelliqApp::OnChar(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (gpFrame != nullptr && gpFrame->m_pTamselWindow != nullptr && gpFrame->m_pTamselWindow->IsShown())
    {
        // The automixer window takes the keys while it is up; without a focus they are dropped.
        if (focus != nullptr)
            gpFrame->m_pTamselWindow->OnChar(event);
        return;
    }
    if (gpFrame != nullptr && focus != nullptr && wxDynamicCast(focus, wxTextCtrl) == nullptr)
    {
        gpFrame->OnChar(event);
        return;
    }
    event.Skip();
}

void TrelliqFrm::OnChar(wxKeyEvent& event)
{
    // The key is never taken here: whatever handles it, the toolkit may go on with it.
    event.Skip();
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // One key per idle tick: key repeat cannot flood the engine.
    if (m_bKeyHandledThisTick)
        return;
    if (enter && IsModalDialogOpen())
        return;
    m_bKeyHandledThisTick = true;
    if (m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr || gpTheApp == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    const int mode = gpTheApp->m_nViewMode;
    if (mode != TRELLIQVIEW_MODE_RACK)
    {
        if (mode == TRELLIQVIEW_MODE_OVERVIEW && enter)
        {
            view->HandleEnterKeyEventInOverviewMode();
            return;
        }
        if (mode == TRELLIQVIEW_MODE_NORMAL && enter && view->GetSlotCount() >= 2)
            if (CRackWrapper* strip = view->GetRackWrapper(view->GetEnterKeySlot()))
            {
                ShowRack(strip->GetRackIndex());
                return;
            }
        if (HandleNavigationKeyEvent(key))
            return;
    }

    CRackWrapper* target = nullptr;
    for (int slot = 0; slot < view->GetSlotCount() && target == nullptr; ++slot)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip != nullptr && strip->IsSelected() && !strip->IsEmptySlot())
            target = strip;
    }
    ZCTQ_KEYEVENT record = {};
    record.keyCode = int32_t(TQMapKeyCode(key));
    record.keyDown = true;
    record.keyUp = false;
    record.modifiers[0] = event.ControlDown();
    record.modifiers[1] = false;
    record.modifiers[2] = event.ShiftDown();
    record.modifiers[3] = event.AltDown();
    if (IsRackKeyEventToBeRestricted(event))
        return;
    if (target != nullptr)
    {
        if (HandlePluginNavigation(record.keyCode, target))
            return;
        if (TQCHandleRackKeyEvent(target->GetRackHandle(), record) != kKeyNotHandled)
            return;
        if (unsigned(record.keyCode) == kEngineEscape && mode == TRELLIQVIEW_MODE_RACK)
        {
            // Back to the view the rack view was entered from.
            SwitchMode(gpTheApp->m_nPrevViewMode == TRELLIQVIEW_MODE_OVERVIEW ? TRELLIQVIEW_MODE_OVERVIEW
                                                                              : TRELLIQVIEW_MODE_NORMAL,
                       nullptr, false);
            return;
        }
    }
    // The keyboard remote control takes plain and shifted characters only.
    const bool printable = record.keyCode >= 33 && record.keyCode <= 126;
    if ((event.ShiftDown() && !printable) || event.ControlDown() || event.AltDown() || event.MetaDown())
        return;
    TQCHandleRackKeyEvent(gpTheApp->m_pCore, record);
}

void TrelliqFrm::OnMouseWheel(wxMouseEvent& event)
{
    if (ProgressShown(*this) || m_pRackContainer == nullptr)
        return;
    m_pRackContainer->HandWheelToScrollBar(event);
}

void TrelliqFrm::OnScroll(wxScrollWinEvent& event)
{
    if (ProgressShown(*this))
        return;
    // The engine-drawn racks follow once the scroll has been applied.
    if (m_pRackContainer != nullptr)
        TQWxPostCustomEvent(m_pRackContainer->m_pTrelliqView, wxEVT_RACKS_SCROLLED, GetId(), nullptr);
    Refresh(true, nullptr);
    event.Skip();
}

void ZCScrolledWindow::OnScroll(wxScrollWinEvent& event)
{
    if (m_pFrame != nullptr)
        m_pFrame->OnScroll(event);
    else
        event.Skip();
}
