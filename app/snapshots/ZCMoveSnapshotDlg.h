// ZCMoveSnapshotDlg: "Move Snapshot(s)", the slot number to which the selected snapshots move; the
// main frame reads the chosen target after OK and does the move.
#pragma once

#include <wx/dialog.h>

class CCustomSpinCtrl;
class TQFrameFace;
class wxButton;
class wxStaticText;

class ZCMoveSnapshotDlg : public wxDialog
{
public:
    ZCMoveSnapshotDlg(TQFrameFace* frame, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    // The chosen slot, 0-based; 0 until OK.
    int GetTargetSnapshot() const { return m_nTarget; }
    CCustomSpinCtrl* GetNumberField() const { return m_pNumber; }

    void OnOKButtonClicked(wxCommandEvent& event);
    void OnCacelButtonClicked(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    void CreateGUIControls();

    TQFrameFace* m_pFrame;
    CCustomSpinCtrl* m_pNumber;
    wxStaticText* m_pLabel;
    wxButton* m_pOK;
    wxButton* m_pCancel;
    int m_nTarget;

    wxDECLARE_EVENT_TABLE();
};
