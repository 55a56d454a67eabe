// Attach mode of the editor's window: the host's pipe, its pipe-fed port "Trelliq" in the port
// menu, the reader thread that feeds the port, and the message when the host has gone.
#include "rceditor/dialog/TQRCEditorDlg.h"

#include <stdio.h>

#include <wx/msgdlg.h>

#include "foundation/threads/ZUThread.h"
#include "rceditor/attach/ZCTQPipe.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"

namespace
{

const char* const kPipeFedPortName = "Trelliq";

} // namespace

void TQRCEditorDlg::EnableAG(const std::string& pipePath)
{
    if (m_Pipe != nullptr)
        return;
    ZCTQPipe* pipe = new ZCTQPipe(pipePath);
    if (!pipe->Initialize(false) || !pipe->IsInitialized())
    {
        // No host: attach mode stays off without a word. Something else at the path is worth one.
        if (pipe->FailureWasRefusal())
            fprintf(stderr, "TQRCEditor: the attach pipe %s is not used: %s\n", pipePath.c_str(),
                    pipe->FailureReason().c_str());
        delete pipe;
        return;
    }
    m_Pipe = pipe;
    if (m_PortManager != nullptr)
    {
        // The manager's own virtual port, never a device that happens to have the same name.
        m_PipeFedPort = m_PortManager->CreateVirtualPort(kPipeFedPortName);
        if (m_PipeFedPort != nullptr)
        {
            m_PipeFedPort->SetActive(true);
            AppendPortMenuItem(m_PipeFedPort->PortName());
        }
    }
    m_PipeThread = zxZefraV9_7::zxThread::StartThread(&TQRCEditorDlg::MIDIPipeWorkerThread, this,
                                                      static_cast<zxZefraV9_7::zxThread::ThreadPriority>(1));
}

int TQRCEditorDlg::MIDIPipeWorkerThread(void* argument)
{
    TQRCEditorDlg* dialog = static_cast<TQRCEditorDlg*>(argument);
    for (;;)
    {
        if (dialog->m_Pipe == nullptr || !dialog->m_Pipe->IsInitialized())
            return 1;
        unsigned char record[4] = {0, 0, 0, 0};
        if (!dialog->m_Pipe->Read(record, sizeof record))
        {
            if (dialog->m_Closing.load(std::memory_order_acquire))
                return 1;
            dialog->m_Pipe->Uninitialize();
            wxQueueEvent(dialog->GetEventHandler(), new wxCommandEvent(wxEVT_EDITOR_ACTION, -1));
            return 1;
        }
        if (dialog->m_Closing.load(std::memory_order_acquire) || dialog->m_PortManager == nullptr ||
            dialog->m_PipeFedPort == nullptr)
            return 1;
        // A record that comes while the user has chosen another port is dropped.
        if (dialog->m_PipeFedPort->Active())
            dialog->m_PipeFedPort->ProcessMIDIData(record);
    }
}

void TQRCEditorDlg::OnEditorAction(wxCommandEvent&)
{
    wxMessageBox("Trelliq has been closed. Please restart the Trelliq Remote Control Editor.", kCaption,
                 wxOK | wxICON_ERROR, nullptr);
}
