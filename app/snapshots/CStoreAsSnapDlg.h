// CStoreAsSnapDlg: "Store Snapshot As", the choice of one of the 1,000 slots and a name for the
// snapshot the main frame then stores there.
#pragma once

#include <wx/dialog.h>

// Forward declarations are enough because the class holds these controls by pointer; a file that
// calls into one of them includes its wx header itself.
class wxBoxSizer;
class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CStoreAsSnapDlg : public wxDialog
{
public:
    CStoreAsSnapDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    void SetDefaultSnapshot(int slot);
    // Name and slot come back through the two references; being const, the call cannot repoint the
    // dialog's own members.
    void GetSnapshotNameAndNumber(wxString& name, int& slot) const;
    void SnapshotSelected();
    void UpdateStoreButtonState();
    void PopulateSnapshotList();

    // The getters hand out the live controls, not copies, so a change made through them shows in
    // the dialog.
    wxListBox* GetSnapshotList() const { return m_pSnapshotList; }
    wxTextCtrl* GetNameField() const { return m_pSnapshotNameEdit; }
    wxButton* GetStoreButton() const { return m_pStoreButton; }

    void OnClose(wxCloseEvent& event);
    void OnStoreButtonClick(wxCommandEvent& event);
    void OnCancelButtonClick(wxCommandEvent& event);
    void OnSnapshotsListSelected(wxCommandEvent& event);
    void OnTextChange(wxCommandEvent& event);

private:
    void CreateGUIControls();

    // None of these pointers has an initializer here, so the constructor has to set them before a
    // getter is used.
    wxListBox* m_pSnapshotList;
    wxStaticText* m_pLabel;
    wxTextCtrl* m_pSnapshotNameEdit;
    wxButton* m_pStoreButton;
    wxButton* m_pCancelButton;
    wxBoxSizer* m_pMainSizer;
    wxBoxSizer* m_pLowerSizer;
    wxBoxSizer* m_pNameSizer;
    wxBoxSizer* m_pButtonSizer;

    wxDECLARE_EVENT_TABLE();
};
