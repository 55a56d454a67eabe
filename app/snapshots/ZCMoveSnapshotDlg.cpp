/*
 * Asks in a modal dialog for a slot number from 1 to 1000 and keeps it as a 0-based target. OK
 * stores the target and ends the modal loop with wxID_OK; Cancel and closing the window end it
 * with wxID_CANCEL and leave the target as it was. The handlers call EndModal, so the dialog has
 * to be run with ShowModal.
 */
#include "app/snapshots/ZCMoveSnapshotDlg.h"

#include "app/controls/CCustomSpinCtrl.h"
#include "app/base/TQFrameFace.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

enum
{
    // These are private ids, not wxID_OK and wxID_CANCEL, so the event table must route both
    // buttons to handlers that end the dialog.
    ID_OK = 1001,
    ID_CANCEL = 1002
};

} // namespace

wxBEGIN_EVENT_TABLE(ZCMoveSnapshotDlg, wxDialog) EVT_BUTTON(ID_OK, ZCMoveSnapshotDlg::OnOKButtonClicked)
    EVT_BUTTON(ID_CANCEL, ZCMoveSnapshotDlg::OnCacelButtonClicked) EVT_CLOSE(ZCMoveSnapshotDlg::OnClose)
        wxEND_EVENT_TABLE()

            ZCMoveSnapshotDlg::ZCMoveSnapshotDlg(TQFrameFace* frame, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(frame, id, title, pos, size, style & ~(wxCLOSE_BOX | wxMINIMIZE_BOX), "dialog"),
      m_pFrame(frame), m_pNumber(nullptr), m_pLabel(nullptr), m_pOK(nullptr), m_pCancel(nullptr), m_nTarget(0)
{
    CreateGUIControls();
}

void ZCMoveSnapshotDlg::CreateGUIControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    m_pLabel = new wxStaticText(this, wxID_ANY, "Move Snapshot To");
    row->Add(m_pLabel, 0, wxEXPAND | wxALL, 5);
    m_pNumber = new CCustomSpinCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxSize(64, 22), wxSP_ARROW_KEYS,
                                    1, 1000, 1, "wxSpinCtrl");
    row->Add(m_pNumber, 0, 0, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pOK =
        new wxButton(this, ID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_pOK->SetDefault();
    buttons->Add(m_pOK, 0, wxEXPAND | wxALL, 5);
    m_pCancel = new wxButton(this, ID_CANCEL, "&Cancel");
    buttons->Add(m_pCancel, 0, wxALL, 5);

    SetSizer(mainSizer);
    mainSizer->Fit(this);
    Center(wxBOTH);
    // Escape looks for a wxID_CANCEL button by default; naming the private id makes the key press
    // this Cancel button.
    SetEscapeId(ID_CANCEL);
}

void ZCMoveSnapshotDlg::OnOKButtonClicked(wxCommandEvent&)
{
    // The field counts from 1 and slots from 0, so 1 gives 0 and 1000 gives 999.
    m_nTarget = m_pNumber->GetValue() - 1;
    EndModal(wxID_OK);
}

void ZCMoveSnapshotDlg::OnCacelButtonClicked(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void ZCMoveSnapshotDlg::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}
