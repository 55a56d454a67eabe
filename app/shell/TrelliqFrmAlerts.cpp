// The main frame's refusals of user requests: a message box in Setup mode, the status bar's alert
// area in Show mode and for remote commands.
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CStatusBar.h"
#include "engineapi/TQCApi.h"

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
    // Nobody may be at the window to close a box for a remote command, and the box would hold the
    // idle pass and with it every later command: such an alert goes to the status bar, as in Show mode.
    const bool remote = gpTheApp != nullptr && gpTheApp->m_bRemoteCommandRunning;
    if (mode == 0 && !remote)
        TQWxMsgBox(message, "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
    else if ((mode == 1 || remote) && m_pStatusBar != nullptr)
        m_pStatusBar->SetStatusBarAlert(shortText.empty() ? message : shortText, false,
                                        wxColour(220, 220, 220));
    TQ_SHELL_LOG(engine, 1, message);
}
