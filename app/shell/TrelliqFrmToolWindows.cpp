// The main frame's side of its tool windows: the rack the controller strip follows, and the automixer
// window's state kept in the session.
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"

#include <cstring>

// Null unless rack view is on and its slot holds a rack; the empty slot has a wrapper too, so that
// is tested separately from a missing one.
void* TrelliqFrm::GetRackHandleInRackViewMode()
{
    if (gpTheApp == nullptr || gpTheApp->m_nViewMode != TRELLIQVIEW_MODE_RACK ||
        m_pRackContainer == nullptr || m_pRackContainer->m_pTrelliqView == nullptr)
        return nullptr;
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    CRackWrapper* strip = view->GetRackWrapper(view->GetRackViewSlot());
    if (strip == nullptr || strip->IsEmptySlot())
        return nullptr;
    return strip->GetRackHandle();
}

void TrelliqFrm::PrepareTamselWindowStateInfo(ZCTQ_TAMSEL_WINDOW_STATE_INFO& info)
{
    std::memset(&info, 0, sizeof info);
    // Copying one byte less than the field keeps the last zero from the memset as terminator,
    // however long the title is.
    std::strncpy(info.name, ZCTamselRackWindow::TITLE, sizeof info.name - 1);
    info.enabled = false;
    // Without a window the record still carries the name, with enabled false and the position at
    // 0, 0.
    if (m_pTamselWindow == nullptr)
        return;
    const wxPoint position = m_pTamselWindow->GetScreenPosition();
    info.LeftPosition = position.x;
    info.TopPosition = position.y;
    info.enabled = true;
    info.OpenOrClose = m_pTamselWindow->IsShown();
    info.Minimized = m_pTamselWindow->GetWindowState() == ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED;
}

void TrelliqFrm::UpdateTamselWindowStateToDB()
{
    // The record is written even when there is no window, so the session then holds a disabled
    // entry in place of an earlier state.
    ZCTQ_TAMSEL_WINDOW_STATE_INFO info;
    PrepareTamselWindowStateInfo(info);
    void* engine = gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
    if (TQCUpdateTamselWindowStateInfoToDB(engine, &info) != 0)
        TQ_SHELL_LOG(engine, 3, "Failed to update Tamsel window state info to DB.");
}
