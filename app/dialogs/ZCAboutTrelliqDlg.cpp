// The about box.
#include "app/dialogs/ZCAboutTrelliqDlg.h"

#include "app/controls/ZCClickableStaticBitmap.h"
#include "app/base/TQMakerContact.h"
#include "app/shell/TrelliqApp.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

// Builds a fixed column of logo and text lines in the constructor and closes on a mouse press. The
// sizers decide the final layout, and the version text comes from the application object when
// there is one. Both mouse handlers end the modal loop with the same result, -1, so a caller can't
// tell the buttons apart.
wxBEGIN_EVENT_TABLE(ZCAboutTrelliqDlg, wxDialog) EVT_LEFT_DOWN(ZCAboutTrelliqDlg::OnLeftDown)
    EVT_RIGHT_DOWN(ZCAboutTrelliqDlg::OnRightDown) wxEND_EVENT_TABLE()

        ZCAboutTrelliqDlg::ZCAboutTrelliqDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    CreateGUIControls();
}

void ZCAboutTrelliqDlg::CreateGUIControls()
{
    const wxFont font(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);

    auto* logoSizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(logoSizer, 0, wxALL, 5);
    m_pLogo = new ZCClickableStaticBitmap(this, wxID_ANY, wxXmlResource::Get()->LoadBitmap("About"),
                                          wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    m_pLogo->SetFont(font);
    logoSizer->Add(m_pLogo, 0, wxALL, 5);

    // Without an application object the line reads just "Version: ".
    const wxString version = gpTheApp != nullptr ? gpTheApp->m_strVersion : wxString();
    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(textSizer, 0, wxALL, 5);
    // The sizer overrides the given positions, so the order of the calls sets the order of the
    // lines from top to bottom.
    auto line = [&](const wxString& text, const wxPoint& pos, const char* name)
    {
        auto* t = new wxStaticText(this, wxID_ANY, text, pos, wxDefaultSize, 0, name);
        t->SetFont(font);
        textSizer->Add(t, 0, wxEXPAND | wxALL, 5);
        return t;
    };
    m_pTrelliq = line(wxString::Format("%s%s'%s'", "Trelliq", " ", "Native"), wxPoint(10, 215), "pTrelliq");
    m_pVersion = line(wxString::Format("%s%s%s", "Version:", " ", version), wxPoint(9, 239), "pVersion");
    m_pURL = line(TQ_MAKER_WEB_ADDRESS, wxPoint(8, 263), "pURL");
    m_pUSPhone = line(wxString("U.S. ") + TQ_MAKER_US_PHONE, wxPoint(9, 295), "pUSPhone");
    m_pWorldWidePhone =
        line(wxString("Worldwide ") + TQ_MAKER_WORLDWIDE_PHONE, wxPoint(7, 319), "pWorldWidePhone");

    SetTitle("About Trelliq");
    SetIcon(wxNullIcon);
    SetBackgroundColour(wxColour(204, 204, 204));
    // Centre works with this size; Fit afterwards resizes the window to what the sizer needs.
    SetSize(321, 403);
    Centre(wxBOTH);
    outer->Fit(this);
}

void ZCAboutTrelliqDlg::OnLeftDown(wxMouseEvent&)
{
    // EndModal is valid only while the dialog runs modally, so a press in a dialog opened with
    // Show does nothing.
    if (IsModal())
        EndModal(-1);
}

void ZCAboutTrelliqDlg::OnRightDown(wxMouseEvent&)
{
    if (IsModal())
        EndModal(-1);
}
