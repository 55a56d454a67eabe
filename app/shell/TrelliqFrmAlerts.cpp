// The main frame's refusals of user requests: a message box in Setup mode, the status bar's alert
// area in Show mode.
#include "app/shell/TQGuiUtilities.h"
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CStatusBar.h"
#include "engine/api/TQCApi.h"

#include <wx/msgdlg.h>

void TrelliqFrm::ShowAlertBasedOnOperationMode(const wxString& message, const wxString& shortText)
{
    void* engine = gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
    int mode = -1;
    if (TQCGetOperationMode(engine, &mode) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "Failed to get current Operation Mode");
        return;
    }
    if (mode == 0)
        TQWxMsgBox(message, "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
    else if (mode == 1 && m_pStatusBar != nullptr)
        m_pStatusBar->SetStatusBarAlert(shortText.empty() ? message : shortText, false,
                                        wxColour(220, 220, 220));
    TQ_SHELL_LOG(engine, 1, message);
}
