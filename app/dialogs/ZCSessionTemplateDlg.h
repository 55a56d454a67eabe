// ZCSessionTemplateDlg: the modal chooser of the template a new session starts from; row 0 is
// "Blank", the others the templates by base name.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxListBox;
class wxStaticText;

class ZCSessionTemplateDlg : public wxDialog
{
public:
    ZCSessionTemplateDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "New Session",
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    // One row per path, in the given order; row 0 selected when there are rows.
    void AdjustAndFillSessionTemplateNames(const wxArrayString& paths);
    // The row text of one path: its base name, cut with "..." to leave 25 pixels of the list free.
    bool AdjustFileNameWidth(const wxString& path, wxString& text);
    // The list's selected row when Ok ended the dialog; -1 otherwise.
    int GetChosenRow() const { return m_nChosenRow; }

    wxListBox* GetList() const { return m_pList; }

    void OnOkBtnClick(wxCommandEvent& event);
    void OnCancelBtnClick(wxCommandEvent& event);

private:
    void CreateGUIControls();

    wxListBox* m_pList = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
    wxStaticText* m_pPrompt = nullptr;
    wxBoxSizer* m_pMainSizer = nullptr;
    int m_nChosenRow = -1;

    wxDECLARE_EVENT_TABLE();
};
