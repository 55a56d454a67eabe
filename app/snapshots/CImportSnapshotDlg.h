// CImportSnapshotDlg: "Import Snapshot", the stored snapshots of another session file, of which the
// chosen ones are imported into the free slots after the last stored snapshot of the open session.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxTextCtrl;

class CImportSnapshotDlg : public wxDialog
{
public:
    // The import session stays the caller's: it opens and releases it.
    CImportSnapshotDlg(void* importSession, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    bool Close(bool force = false);

    wxListBox* GetNameList() const { return m_pListBoxSnapshotName; }
    wxTextCtrl* GetNotesField() const { return m_pNotes; }
    wxButton* GetImportButton() const { return m_pBtnImport; }

    void OnClose(wxCloseEvent& event);
    void OnCancleButtonClick(wxCommandEvent& event);
    void OnImportButtonClick(wxCommandEvent& event);
    void OnSnapshotNameListBoxSelected(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void FillSnapshotList();

    void* m_pImportSession;
    wxListBox* m_pListBoxSnapshotName;
    wxTextCtrl* m_pNotes;
    wxButton* m_pBtnImport;

    wxDECLARE_EVENT_TABLE();
};
