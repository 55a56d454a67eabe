// ZCAboutTrelliqDlg: the modal about box (logo, product line, version and contact lines); any mouse
// press on it ends it.
#pragma once

#include <wx/dialog.h>

class ZCClickableStaticBitmap;
class wxStaticText;

class ZCAboutTrelliqDlg : public wxDialog
{
public:
    ZCAboutTrelliqDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION);

    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);

    ZCClickableStaticBitmap* m_pLogo = nullptr;
    wxStaticText* m_pTrelliq = nullptr;
    wxStaticText* m_pVersion = nullptr;
    wxStaticText* m_pURL = nullptr;
    wxStaticText* m_pUSPhone = nullptr;
    wxStaticText* m_pWorldWidePhone = nullptr;

private:
    void CreateGUIControls();

    wxDECLARE_EVENT_TABLE();
};
