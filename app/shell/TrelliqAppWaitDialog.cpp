// The application's modeless wait dialog: shown while the main thread works (the preferences dialog
// applying its settings), it also shows the engine's progress texts meanwhile.
#include "app/common/WaitMessageDlg.h"
#include "app/shell/TrelliqApp.h"

void TrelliqApp::CreateWaitMsgDlg(wxWindow* parent, const wxString& title, const wxString& message)
{
    DisposeWaitMsgDlg();
    m_pWaitMsgDlg = new WaitMessageDlg(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCAPTION);
    m_pWaitMsgDlg->SetSize(500, 94);
    m_pWaitMsgDlg->SetTitle(title);
    m_pWaitMsgDlg->SetDlgParameters("wxART_INFORMATION");
    m_pWaitMsgDlg->SetMessageText(message);
    m_pWaitMsgDlg->ShowAndForceRepaint(true);
}

void TrelliqApp::DisposeWaitMsgDlg()
{
    // A dialog left hidden goes too: the member never keeps one that nobody shows again.
    if (m_pWaitMsgDlg == nullptr)
        return;
    m_pWaitMsgDlg->Close();
    m_pWaitMsgDlg->Destroy();
    m_pWaitMsgDlg = nullptr;
}
