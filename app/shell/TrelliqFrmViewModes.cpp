// The main frame's view modes (main view, rack view, overview), Show and Setup, full screen, and the
// tool windows it shows and hides: the snapshot pane, the controller strip, the hot plug-in panel and
// the automixer window.
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/HotPluginWindow.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/sizer.h>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// The tool windows' style: no border, floating over the frame.
const long kToolWindowStyle = wxBORDER_NONE | wxPOPUP_WINDOW;

// A menu item's new text with the accelerator it has.
void Relabel(wxMenuBar* bar, int id, const wxString& text)
{
    wxMenuItem* item = bar != nullptr ? bar->FindItem(id) : nullptr;
    if (item == nullptr)
        return;
    // The accelerator is the part of the label after the tab, and setting a plain text would drop
    // it. "Show Snapshot Pane\tF4" becomes "Hide Snapshot Pane\tF4"; a label without a tab gives
    // an empty string, and the new text is set alone.
    const wxString accelerator = item->GetItemLabel().AfterFirst('\t');
    item->SetItemLabel(accelerator.empty() ? text : text + "\t" + accelerator);
}

// The rack view's share of the container: 1 fills it (overview), 0 keeps its own height.
void SetRackViewProportion(CTrelliqContainer* container, int proportion)
{
    if (container == nullptr || container->GetSizer() == nullptr || container->m_pTrelliqView == nullptr)
        return;
    // The search is recursive, so the view is found in a nested sizer as well.
    if (wxSizerItem* item = container->GetSizer()->GetItem(container->m_pTrelliqView, true))
        item->SetProportion(proportion);
}

} // namespace

// Prepares the layout for a mode and leaves the switch itself to the container, by a direct call
// or, for rack view, by an event. The sizes and spacers are set before the layout runs, since it
// works from them. With noSave the application's state is not written.
void TrelliqFrm::SwitchMode(int mode, wxClientData* payload, bool noSave)
{
    CTrelliqContainer* container = m_pRackContainer;
    if (mode == TRELLIQVIEW_MODE_NORMAL)
    {
        // Drawing is frozen so that the steps in between do not flicker. Each Freeze needs its
        // Thaw, so a return added between the two would leave the frame without repaints.
        Freeze();
        SetRackViewProportion(container, 0);
        if (container != nullptr)
            container->ShowRailSpacers(true);
        if (m_pScrolledWindow != nullptr)
            m_pScrolledWindow->SetVirtualSize(1005, 610);
        if (container != nullptr)
            container->UpdateScrollBarVisibility(TRELLIQVIEW_MODE_NORMAL);
        Layout();
        if (container != nullptr)
            container->SwitchToTrelliqView();
        Thaw();
    }
    else if (mode == TRELLIQVIEW_MODE_OVERVIEW)
    {
        SetRackViewProportion(container, 1);
        if (container != nullptr)
            container->ShowRailSpacers(false);
        if (m_pScrolledWindow != nullptr)
            m_pScrolledWindow->SetVirtualSize(1024, 610);
        Layout();
        if (container != nullptr)
            container->SwitchToOverView();
    }
    else if (mode == TRELLIQVIEW_MODE_RACK)
    {
        // Rack view needs to know which rack; without a payload nothing happens, not even the save.
        if (payload == nullptr)
            return;
        auto* action = dynamic_cast<CTrelliqView::CEVT_OBJ*>(payload);
        // A payload of another class or with another action code changes no layout, but the save
        // at the end still runs.
        if (action != nullptr && action->m_nActionCode == TQACTION_SHOW_OTHER_RACK)
        {
            m_nCurrentRack = action->m_nValue;
            SetRackViewProportion(container, 0);
            if (container != nullptr)
                container->ShowRailSpacers(true);
            if (m_pScrolledWindow != nullptr)
            {
                m_pScrolledWindow->SetVirtualSize(1005, 610);
                m_pScrolledWindow->Layout();
            }
            // The container receives the same action object, and with it the rack number that was
            // kept in m_nCurrentRack above.
            if (container != nullptr)
                TQWxSendCustomEvent(container, wxEVT_TRELLIQ_ACTION, GetId(), action);
        }
    }
    if (!noSave && gpTheApp != nullptr)
        gpTheApp->SaveTrelliqState();
}

void TrelliqFrm::MnuNormalMode(wxCommandEvent&)
{
    // Choosing the mode that is already on does nothing, which also spares the save.
    if (m_pProgressDlg == nullptr && gpTheApp != nullptr && gpTheApp->m_nViewMode != TRELLIQVIEW_MODE_NORMAL)
        SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, false);
}

void TrelliqFrm::MnuOverviewMode(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr && gpTheApp != nullptr &&
        gpTheApp->m_nViewMode != TRELLIQVIEW_MODE_OVERVIEW)
        SwitchMode(TRELLIQVIEW_MODE_OVERVIEW, nullptr, false);
}

void TrelliqFrm::MnuRackviewMode(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr || gpTheApp == nullptr || gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_RACK ||
        m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    // Only the empty slot: no rack to show.
    if (view->GetSlotCount() < 2)
        return;
    // The last slot is the empty one, so with 5 slots the racks are 0 to 3 and the last rack is 3.
    const int lastRack = view->GetSlotCount() - 2;
    int slot = 0;
    // The choice goes from the most to the least definite: a single selected rack, the rack last
    // shown in rack view, the rack last selected, then rack 0. The two remembered indexes are
    // checked against the last rack, as racks may have been removed since.
    const wxArrayInt selected = view->GetSelectedRackIndexes();
    if (selected.size() == 1)
        slot = selected[0];
    else if (view->GetRackViewSlot() >= 0 && view->GetRackViewSlot() <= lastRack)
        slot = view->GetRackViewSlot();
    else if (view->GetLastSelectedRackIndex() >= 0 && view->GetLastSelectedRackIndex() <= lastRack)
        slot = view->GetLastSelectedRackIndex();
    ShowRack(slot);
}

// The engine is asked for the present mode first. If that fails or the mode is already set,
// neither the application nor the button is touched.
void TrelliqFrm::SetOperationMode(int mode)
{
    void* engine = Engine();
    int current = 0;
    if (TQCGetOperationMode(engine, &current) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "Failed to get current Operation Mode");
        return;
    }
    if (current == mode || gpTheApp == nullptr)
        return;
    gpTheApp->SetOperationMode(mode);
    // Mode 1 is shown as the pressed state of the status bar's button, whichever way the mode was
    // changed.
    if (m_pStatusBar != nullptr && m_pStatusBar->GetShowConfigButton() != nullptr)
        m_pStatusBar->GetShowConfigButton()->SetToggleState(mode == 1);
}

void TrelliqFrm::MnuShowMode(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr)
        SetOperationMode(1);
}

void TrelliqFrm::MnuConfigMode(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr)
        SetOperationMode(0);
}

void TrelliqFrm::OnFullScreen(wxCommandEvent&)
{
    // The desktop's panels need no switch of their own here: a full-screen window covers them.
    if (!IsFullScreen())
    {
        ShowFullScreen(true, wxFULLSCREEN_ALL);
        if (m_pEscapeFullScreen != nullptr)
            m_pEscapeFullScreen->ShowEscapeFullScreen();
        return;
    }
    // The item is looked up first because wxMenuBar::Check expects the id to exist. The mark is
    // removed here so that the menu agrees with the frame however full screen was left.
    if (m_pMenuBar != nullptr && m_pMenuBar->FindItem(1069) != nullptr)
        m_pMenuBar->Check(1069, false);
    ShowFullScreen(false);
    if (m_pEscapeFullScreen != nullptr)
        m_pEscapeFullScreen->Hide();
    if (m_pRackContainer != nullptr)
        m_pRackContainer->ExplicitCallToScollbarOnSize();
}

// Shows or hides the pane and keeps the status bar button and the menu text in step with it.
// Hiding a hidden pane leaves those alone, but the layout and the save still take place.
void TrelliqFrm::ToggleSnapshotPane(bool show)
{
    if (m_pSnapshotPane == nullptr || m_pScrolledWindow == nullptr)
        return;
    // The selection is dropped in both directions, so commands that work on selected rows start
    // from none.
    m_pSnapshotPane->ClearSelection();
    CCustomButton* button = m_pStatusBar != nullptr ? m_pStatusBar->GetSnapshotPaneButton() : nullptr;
    if (show)
    {
        m_pSnapshotPane->Show();
        // A rate of 0 switches scrolling off in that direction: the window scrolls sideways while
        // the pane is shown and not at all once it is hidden.
        m_pScrolledWindow->SetScrollRate(1, 0);
        if (button != nullptr && !button->GetToggleState())
            button->SetToggleState(true);
        Relabel(m_pMenuBar, 1026, "Hide Snapshot Pane");
    }
    else if (m_pSnapshotPane->IsShown())
    {
        m_pSnapshotPane->Hide();
        m_pScrolledWindow->SetScrollRate(0, 0);
        if (button != nullptr && button->GetToggleState())
            button->SetToggleState(false);
        Relabel(m_pMenuBar, 1026, "Show Snapshot Pane");
    }
    Layout();
    if (m_pRackContainer != nullptr)
        for (CIORail* rail : {m_pRackContainer->m_pRightRail, m_pRackContainer->m_pLeftRail})
            if (rail != nullptr)
                rail->Refresh();
    if (gpTheApp != nullptr)
        gpTheApp->SaveTrelliqState();
}

void TrelliqFrm::OnMenuControllerStripClicked(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr)
        ToggleControllerStrip(false);
}

// Two facts are kept apart: whether the strip is visible and whether the user wants it. Without
// restore, the visibility is flipped and becomes the new wish; with restore, the wish is applied
// as far as a page is available.
void TrelliqFrm::ToggleControllerStrip(bool restore)
{
    ZCTrelliqControllerStrip* strip = m_pControllerStrip;
    if (strip == nullptr)
        return;
    if (!restore)
    {
        if (strip->IsShown())
        {
            strip->HideControllerStrip();
            Relabel(m_pMenuBar, 1057, "Show Controller Strip");
        }
        else
        {
            strip->ShowControllerStrip();
            Relabel(m_pMenuBar, 1057, "Hide Controller Strip");
        }
        // The wish is taken from the window after the change, so it records the state that was
        // really reached.
        strip->SetStripShown(strip->IsShown());
    }
    else if (strip->IsStripShown() && m_bControllerStripAvailable)
    {
        // This is the way back for a strip that was hidden for lack of a page: its wish was left
        // set, so a restore shows it once a page is there.
        strip->ShowControllerStrip();
        Relabel(m_pMenuBar, 1057, "Hide Controller Strip");
    }
    else if (strip->IsShown())
    {
        // The wish stays: the strip comes back when a page is available again.
        strip->HideControllerStrip();
        Relabel(m_pMenuBar, 1057, "Show Controller Strip");
    }
    strip->SaveControllerStripStateAndPosition();
}

void TrelliqFrm::OnHotPluginPanel(wxCommandEvent&)
{
    if (m_pHotPluginWindow == nullptr)
    {
        m_pHotPluginWindow = new HotPluginWindow(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                 wxDefaultSize, kToolWindowStyle);
        // The window is made on first use, and its preferences are restored once, before the first
        // call that may show it.
        m_pHotPluginWindow->RestoreHotPluginPrefs();
    }
    ShowHotPluginPanel(!m_pHotPluginWindow->IsShown());
}

void TrelliqFrm::ShowHotPluginPanel(bool show)
{
    if (m_pHotPluginWindow == nullptr)
        return;
    if (show)
    {
        m_pHotPluginWindow->Show();
        m_pHotPluginWindow->UpdateHotPluginWindow();
        // The frame takes the keyboard focus back after showing the panel, so that keys go on
        // reaching the frame.
        SetFocus();
        Relabel(m_pMenuBar, 1071, "Hide Hot Plug-in Panel");
    }
    else
    {
        m_pHotPluginWindow->Hide();
        Relabel(m_pMenuBar, 1071, "Show Hot Plug-in Panel");
    }
}

// Returns whether the window exists afterwards, not whether this call made it, so it can be called
// repeatedly: an existing window gives true at once.
bool TrelliqFrm::CreateTamselPlugin()
{
    // A new window needs plug-in state 3 from the engine and at least two slots, that is one rack
    // besides the empty slot.
    if (m_pTamselWindow != nullptr || TQCGetTamselPluginState(Engine()) != 3 || m_pRackContainer == nullptr ||
        m_pRackContainer->m_pTrelliqView == nullptr || m_pRackContainer->m_pTrelliqView->GetSlotCount() < 2)
        return m_pTamselWindow != nullptr;
    try
    {
        m_pTamselWindow = new ZCTamselRackWindow(this, wxID_ANY, ZCTamselRackWindow::TITLE, wxDefaultPosition,
                                                 wxDefaultSize, kToolWindowStyle);
    }
    catch (...)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to create Tamsel Plugin.");
        // A constructor that throws must not end the command. The pointer stays null, and
        // CheckAndRestoreTamselWindowState stops on the false result.
        m_pTamselWindow = nullptr;
    }
    return m_pTamselWindow != nullptr;
}

// Creates the window if needed and applies a state. A null record means the user's own command:
// the window is shown where it is and the engine is told the full size. Otherwise size, position
// and visibility come from the record, in that order.
void TrelliqFrm::CheckAndRestoreTamselWindowState(ZCTQ_TAMSEL_WINDOW_STATE_INFO* info)
{
    if (!CreateTamselPlugin())
        return;
    ZCTamselRackWindow* window = m_pTamselWindow;
    if (info == nullptr)
    {
        window->Show();
        TQCTamselWindowSizeChanged(window->GetAutomixer(), ZCTamselRackWindow::TAMSEL_WINDOW_FULL);
        return;
    }
    if (info->Minimized)
    {
        window->SetWindowState(ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED);
        window->SetSize(ZCTamselRackWindow::MINIMIZED_WIDTH, ZCTamselRackWindow::MINIMIZED_HEIGHT);
        TQCTamselWindowSizeChanged(window->GetAutomixer(), ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED);
    }
    // The position is applied even if the window stays closed, so it is already in place when it
    // is shown later.
    window->Move(info->LeftPosition, info->TopPosition);
    if (info->OpenOrClose)
    {
        window->Show();
        // The engine is told again on showing, with the size state that matches the record.
        TQCTamselWindowSizeChanged(window->GetAutomixer(), info->Minimized
                                                               ? ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED
                                                               : ZCTamselRackWindow::TAMSEL_WINDOW_FULL);
    }
}

void TrelliqFrm::OnShowHideTamselRack(wxCommandEvent&)
{
    if (m_pTamselWindow != nullptr && m_pTamselWindow->IsShown())
    {
        // On the way out the engine gets the hidden state, as it gets the full state when the
        // window is shown.
        TQCTamselWindowSizeChanged(m_pTamselWindow->GetAutomixer(), ZCTamselRackWindow::SIZE_STATE_HIDDEN);
        m_pTamselWindow->Hide();
    }
    else
        CheckAndRestoreTamselWindowState(nullptr);
    // Saving after either branch records the result: a hidden window is stored as enabled but not
    // open, and a failed creation as disabled.
    UpdateTamselWindowStateToDB();
}

bool TrelliqFrm::IsTamselAboutBoxOpen()
{
    return false;
}
