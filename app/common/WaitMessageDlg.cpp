#include "app/common/WaitMessageDlg.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(WaitMessageDlg, wxDialog) EVT_CLOSE(WaitMessageDlg::OnClose) wxEND_EVENT_TABLE()

    WaitMessageDlg::WaitMessageDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_pMessage(nullptr), m_pIcon(nullptr)
{
    CreateGUIControls();
}

void WaitMessageDlg::CreateGUIControls()
{
    SetTitle("New Dialog");
    SetIcon(wxNullIcon);
    SetSize(8, 8, 447, 94);
    CentreOnParent(wxBOTH);
    m_pMessage = new wxStaticText(this, 1004, "Plugins are being loaded. Please wait...", wxPoint(63, 18),
                                  wxSize(367, 22), wxALIGN_CENTRE_HORIZONTAL);
    m_pIcon = new wxStaticBitmap(this, 1001, wxNullBitmap, wxPoint(5, 7), wxSize(48, 48));
    m_pIcon->Enable(false);
    const wxFont font(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    m_pMessage->SetFont(font);
    m_pIcon->SetFont(font);
}

void WaitMessageDlg::PaintNow()
{
    Update();
    // GTK 3 paints from its frame clock, which does not tick while the main thread works: draw the
    // label's text through a client DC as well.
    if (m_pMessage != nullptr && m_pMessage->IsShownOnScreen())
    {
        wxClientDC dc(m_pMessage);
        dc.SetBackground(wxBrush(m_pMessage->GetBackgroundColour()));
        dc.Clear();
        dc.SetFont(m_pMessage->GetFont());
        dc.SetTextForeground(m_pMessage->GetForegroundColour());
        const wxSize client = m_pMessage->GetClientSize();
        const wxSize extent = dc.GetTextExtent(m_pMessage->GetLabel());
        dc.DrawText(m_pMessage->GetLabel(), (client.GetWidth() - extent.GetWidth()) / 2, 0);
    }
}

void WaitMessageDlg::SetMessageText(const wxString& text)
{
    m_pMessage->SetLabel(text);
    PaintNow();
}

void WaitMessageDlg::LoadIcon(const wxString& artId)
{
    const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_MESSAGE_BOX);
    m_pIcon->SetBitmap(bitmap);
}

void WaitMessageDlg::SetDlgParameters(const wxString& artId, long)
{
    LoadIcon(artId);
    m_pMessage->SetWindowStyleFlag(0);
}

void WaitMessageDlg::SetMessageInfo(const wxString& artId, const wxString& text, const wxString& title)
{
    LoadIcon(artId);
    m_pMessage->SetLabel(text);
    m_pMessage->SetSize(m_pMessage->GetBestSize());
    SetTitle(title);
    const int width = m_pMessage->GetClientSize().GetWidth() + 2 * m_pMessage->GetPosition().x;
    SetSize(8, 8, width, 94);
    CentreOnParent(wxBOTH);
    m_pIcon->Refresh();
    m_pMessage->Refresh();
    Refresh();
}

bool WaitMessageDlg::Show(bool show)
{
    // No movable-modal window class to give here; a plain modeless show.
    return wxDialog::Show(show);
}

bool WaitMessageDlg::ShowAndForceRepaint(bool show)
{
    const bool result = wxDialog::Show(show);
    if (show)
        PaintNow();
    return result;
}

void WaitMessageDlg::OnClose(wxCloseEvent&)
{
    Show(false);
}
