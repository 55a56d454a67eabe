// The main frame's clock: the idle pump that drives the engine, the CPU meter and MIDI LED timers,
// the progress dialog, the touch-and-turn step arithmetic, and the frame's reactions to size, move,
// paint and its own refresh.
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <wx/progdlg.h>

#include <cstdlib>

namespace
{

const int kIdlePeriod = 42;
const int kCPUPeriod = 1500;

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

} // namespace

void TrelliqFrm::StartTimers()
{
    m_CPUTimer.StartOnce(kCPUPeriod);
    RestartIdleTimer();
    m_RunLoopTimer.StartRunning();
}

void TrelliqFrm::RestartIdleTimer()
{
    ++m_nIdleTimerStarts;
    m_IdleTimer.StartOnce(kIdlePeriod);
}

bool TrelliqFrm::PreventIdleProcessing(bool hold)
{
    const bool previous = m_bIdleProcessingPrevented;
    m_bIdleProcessingPrevented = hold;
    if (!hold && previous)
        RestartIdleTimer();
    return previous;
}

void TrelliqFrm::OnDoIdleTimer(wxTimerEvent&)
{
    if (m_bFullScreenPending)
    {
        wxCommandEvent command(wxEVT_NULL, 0);
        OnFullScreen(command);
        m_bFullScreenPending = false;
    }
    // Held off (a message box or prompt is up) or no engine: the pump stays stopped until the hold
    // is released.
    void* engine = Engine();
    if (engine == nullptr || m_bIdleProcessingPrevented)
        return;
    // A tick that comes while the engine's pass runs (a loop of a box or dialog inside it) waits for
    // that pass: the engine's idle work never runs inside itself.
    if (m_bIdleTickRunning)
    {
        RestartIdleTimer();
        return;
    }
    m_bKeyHandledThisTick = false;
    if (m_pProgressDlg == nullptr || !m_pProgressDlg->IsShown())
    {
        m_bIdleTickRunning = true;
        TQCDoIdle(engine, nullptr, false);
        m_bIdleTickRunning = false;
    }
    // The frame may have lost its engine inside the pass (the close handler ran).
    if (Engine() != nullptr)
        RestartIdleTimer();
}

void TrelliqFrm::OnCPUUsageTimer(wxTimerEvent&)
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->GetCPUUsage();
    m_CPUTimer.StartOnce(kCPUPeriod);
}

void TrelliqFrm::OnMIDILEDTimer(wxTimerEvent&)
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->StopBlinkingMIDILED();
}

void TrelliqFrm::StartProgressBar(const wxString& title, const wxString& message)
{
    if (m_pProgressDlg != nullptr)
    {
        m_pProgressDlg->Destroy();
        m_pProgressDlg = nullptr;
    }
    m_pProgressDlg = new wxProgressDialog(title, message, 100, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // A long message would be cut: the dialog grows to hold it.
    if (message.length() >= 61)
    {
        const int width = m_pProgressDlg->GetTextExtent(message).GetWidth();
        m_pProgressDlg->Hide();
        m_pProgressDlg->SetSize(width + 100, m_pProgressDlg->GetSize().GetHeight());
    }
    m_pProgressDlg->Centre(wxBOTH);
    m_pProgressDlg->Show();
    m_pProgressDlg->SetFocus();
}

int TrelliqFrm::CalculateDeltaToBeApplied(int valueKind, int controlType, int& delta)
{
    if (controlType != 3 && controlType != valueKind)
        return 13;
    if (controlType == 3 && valueKind == 1)
    {
        // A stepped control turned by a continuous source: one step in eleven gets through.
        if (m_nWheelStepCountdown != 0)
        {
            --m_nWheelStepCountdown;
            return 56;
        }
        m_nWheelStepCountdown = 10;
        delta = delta < 0 ? -1 : 1;
        return 0;
    }
    if (controlType == 1)
    {
        const int size = std::abs(delta);
        if (size <= 8)
            delta *= size;
        else
            delta = delta < 0 ? -64 : 64;
    }
    return 0;
}

void TrelliqFrm::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxFrame::Refresh(eraseBackground, rect);
    if (gpTheApp == nullptr || m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return;
    // The racks are drawn by the engine, over the windows: they redraw with the frame.
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    if (gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_RACK)
    {
        if (CRackWrapper* strip = view->GetRackWrapper(view->GetRackViewSlot()))
            strip->SetRefresh();
    }
    else if (gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_NORMAL)
        for (int slot = 0; slot < view->GetSlotCount(); ++slot)
            if (CRackWrapper* strip = view->GetRackWrapper(slot))
                strip->SetRefresh();
}

void TrelliqFrm::OnSize(wxSizeEvent&)
{
    if (m_pScrolledWindow != nullptr)
        m_pScrolledWindow->Layout();
    Layout();
    Refresh(true, nullptr);
    if (gpTheApp != nullptr)
        gpTheApp->SaveTrelliqState();
}

void TrelliqFrm::OnMove(wxMoveEvent&)
{
    if (gpTheApp != nullptr)
        gpTheApp->SaveTrelliqState();
}

void TrelliqFrm::OnPaint(wxPaintEvent&)
{
    // The frame draws nothing itself; the paint only has to be taken. GTK counts the region as drawn
    // when the handler returns, so no paint DC is made for it (one costs a drawing context and the
    // window's default attributes on every repaint).
}

void TrelliqFrm::OnEraseBackground(wxEraseEvent&)
{
    // Never erased: no flicker under the engine-drawn racks.
}

void TrelliqFrm::OnFrameMaximized(wxMaximizeEvent&) {}
