/*
 * Asks for the slot and the name under which a snapshot is to be stored. The list has one row for
 * each of the 1000 slots, empty ones included, so a row index is also the zero-based slot number,
 * and the other methods rely on that. Choosing an occupied slot copies its name into the edit
 * field, and the Store button follows the state of the controls. No snapshot is written here: the
 * dialog ends with wxID_OK, and the name and slot are then read through GetSnapshotNameAndNumber.
 */
#include "app/snapshots/CStoreAsSnapDlg.h"

#include "app/base/TQGuiUtilities.h"
#include "app/snapshots/TQSnapshotReads.h"
#include "app/texts/TQGuiTexts.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

const char* const STOREASDLG_LABEL_STORE = "&Store";
const char* const STOREASDLG_LABEL_CANCEL = "&Cancel";
const char* const STOREASDLG_SNAPSHOT_NAME = "Snapshot Name: ";
const char* const kReadFailed = "TQCGetSnapshotInfo() failed,Error retrieving snapshot info";

enum
{
    ID_LIST = 1006,
    ID_LABEL = 1010,
    ID_NAME = 1011,
    ID_CANCEL = 1012,
    ID_STORE = 1013
};

} // namespace

wxBEGIN_EVENT_TABLE(CStoreAsSnapDlg, wxDialog) EVT_CLOSE(CStoreAsSnapDlg::OnClose)
    EVT_BUTTON(ID_STORE, CStoreAsSnapDlg::OnStoreButtonClick)
        EVT_BUTTON(ID_CANCEL, CStoreAsSnapDlg::OnCancelButtonClick)
            EVT_LISTBOX(ID_LIST, CStoreAsSnapDlg::OnSnapshotsListSelected)
                EVT_TEXT(ID_NAME, CStoreAsSnapDlg::OnTextChange) wxEND_EVENT_TABLE()

                    CStoreAsSnapDlg::CStoreAsSnapDlg(wxWindow* parent, wxWindowID id, const wxString&,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, "Store Snapshot As", pos, size, style & ~(wxCLOSE_BOX | wxMINIMIZE_BOX), "dialog"),
      m_pSnapshotList(nullptr), m_pLabel(nullptr), m_pSnapshotNameEdit(nullptr), m_pStoreButton(nullptr),
      m_pCancelButton(nullptr), m_pMainSizer(nullptr), m_pLowerSizer(nullptr), m_pNameSizer(nullptr),
      m_pButtonSizer(nullptr)
{
    // The initialiser list has set the control pointers to null before this call, which
    // OnTextChange depends on when a text event arrives while the controls are still being made.
    CreateGUIControls();
}

void CStoreAsSnapDlg::CreateGUIControls()
{
    const wxFont font(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).FaceName("Arial"));
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);
    m_pSnapshotList = new wxListBox(this, ID_LIST, wxPoint(5, 5), wxSize(250, 100), 0, nullptr,
                                    wxLB_SINGLE | wxLB_NEEDED_SB, wxDefaultValidator, "listBox");
    m_pSnapshotList->SetFont(font);
    m_pMainSizer->Add(m_pSnapshotList, 3, wxEXPAND | wxALL, 5);

    m_pLowerSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(m_pLowerSizer, 1, wxEXPAND | wxALL, 5);
    m_pNameSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pLowerSizer->Add(m_pNameSizer, 0, wxEXPAND | wxALL, 5);
    m_pLabel = new wxStaticText(this, ID_LABEL, STOREASDLG_SNAPSHOT_NAME, wxPoint(5, 6), wxDefaultSize, 0,
                                "WxStaticText1");
    m_pLabel->SetFont(font);
    m_pNameSizer->Add(m_pLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pSnapshotNameEdit = new wxTextCtrl(this, ID_NAME, "Untitled", wxPoint(101, 5), wxSize(121, 19), 0,
                                         wxDefaultValidator, "m_pSnapshotNameEdit");
    m_pSnapshotNameEdit->SetFont(font);
    // Limits what the user can type to 63 characters.
    m_pSnapshotNameEdit->SetMaxLength(63);
    m_pNameSizer->Add(m_pSnapshotNameEdit, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_pButtonSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pLowerSizer->Add(m_pButtonSizer, 0, wxALIGN_RIGHT | wxALL, 5);
    m_pCancelButton = new wxButton(this, ID_CANCEL, STOREASDLG_LABEL_CANCEL, wxDefaultPosition,
                                   wxSize(75, 25), 0, wxDefaultValidator, "m_pCancelButton");
    m_pCancelButton->SetFont(font);
    m_pButtonSizer->Add(m_pCancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pStoreButton = new wxButton(this, ID_STORE, STOREASDLG_LABEL_STORE, wxDefaultPosition, wxSize(75, 25),
                                  0, wxDefaultValidator, "m_pStoreButton");
    m_pStoreButton->SetFont(font);
    m_pStoreButton->SetDefault();
    m_pButtonSizer->Add(m_pStoreButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    SetTitle("Store Snapshot As");
    m_pMainSizer->Fit(this);
    m_pMainSizer->SetSizeHints(this);
    Center(wxBOTH);
    SetEscapeId(ID_CANCEL);

    // The rows come after the fitting above, so long snapshot names do not widen the dialog.
    PopulateSnapshotList();
    m_pSnapshotNameEdit->SetFocus();
    m_pSnapshotNameEdit->SelectAll();
    // No row is selected yet, so Store starts disabled although the field already holds
    // "Untitled".
    UpdateStoreButtonState();
}

// Keeps row n for slot n, which is why empty slots get a row too. Leaving any out would make the
// selection point at the wrong slot.
void CStoreAsSnapDlg::PopulateSnapshotList()
{
    const int current = tq_snapshots::CurrentSnapshot();
    wxArrayString rows;
    rows.Alloc(1000);
    for (int n = 0; n < 1000; ++n)
    {
        ZCTQ_SNAPSHOT_INFO info;
        tq_snapshots::ReadSnapshot(n, info, kReadFailed);
        // Numbers are shown from 1 and the current snapshot gets a star: slot 4 named "Intro"
        // reads "0005  *  Intro" when it is current, and a blank stands in for the star otherwise.
        if (info.occupied)
            rows.Add(wxString::Format("%04d  %c  ", n + 1, n == current ? '*' : ' ') +
                     TQFieldText(info.name));
        else
            rows.Add(wxString::Format("%04d    %s", n + 1, "<Empty>"));
    }
    // The rows are handed over in one call rather than added to the control one by one.
    m_pSnapshotList->Set(rows);
}

// A slot outside the list, such as -1 or 1000, leaves the selection as it was. SetSelection()
// sends no list event, so the name and the button are brought up to date by hand, as
// OnSnapshotsListSelected does for a click.
void CStoreAsSnapDlg::SetDefaultSnapshot(int slot)
{
    if (slot != -1 && slot >= 0 && slot < static_cast<int>(m_pSnapshotList->GetCount()))
        m_pSnapshotList->SetSelection(slot);
    SnapshotSelected();
    m_pSnapshotNameEdit->SetFocus();
    UpdateStoreButtonState();
}

// Gives the name without blanks at either end and the zero-based slot, or -1 when no row is
// selected.
void CStoreAsSnapDlg::GetSnapshotNameAndNumber(wxString& name, int& slot) const
{
    name = m_pSnapshotNameEdit->GetValue();
    name.Trim(true).Trim(false);
    slot = m_pSnapshotList->GetSelection();
    if (slot == wxNOT_FOUND)
        slot = -1;
}

// An occupied slot puts its stored name into the field, ready for storing over it. An empty slot
// leaves the typed name alone. The text is selected either way, so typing replaces it.
void CStoreAsSnapDlg::SnapshotSelected()
{
    const int slot = m_pSnapshotList->GetSelection();
    if (slot != wxNOT_FOUND)
    {
        ZCTQ_SNAPSHOT_INFO info;
        tq_snapshots::ReadSnapshot(slot, info, kReadFailed);
        if (info.occupied)
            m_pSnapshotNameEdit->SetValue(TQFieldText(info.name));
    }
    m_pSnapshotNameEdit->SelectAll();
}

// Storing needs both a selected slot and a name that is not just blanks; "   " trims to nothing
// and disables the button.
void CStoreAsSnapDlg::UpdateStoreButtonState()
{
    wxString name = m_pSnapshotNameEdit->GetValue();
    name.Trim(true).Trim(false);
    m_pStoreButton->Enable(m_pSnapshotList->GetSelection() != wxNOT_FOUND && !name.empty());
}

void CStoreAsSnapDlg::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

void CStoreAsSnapDlg::OnCancelButtonClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void CStoreAsSnapDlg::OnSnapshotsListSelected(wxCommandEvent&)
{
    SnapshotSelected();
    UpdateStoreButtonState();
}

void CStoreAsSnapDlg::OnTextChange(wxCommandEvent&)
{
    // Creating the edit field with its first text can already send this event, at a point where
    // the Store button does not exist yet.
    if (m_pStoreButton == nullptr)
        return;
    wxString name = m_pSnapshotNameEdit->GetValue();
    name.Trim(true).Trim(false);
    m_pStoreButton->Enable(!name.empty());
}

void CStoreAsSnapDlg::OnStoreButtonClick(wxCommandEvent&)
{
    // Without a selected row there is no slot to store into, so the click does nothing and the
    // dialog stays open.
    const int slot = m_pSnapshotList->GetSelection();
    if (slot == wxNOT_FOUND)
        return;
    // Replacing an occupied slot is confirmed only in config mode; otherwise the dialog closes
    // without a question. The slot is read again here, so the question shows the name it holds
    // now, not the one in the list row.
    if (gpTheApp != nullptr && gpTheApp->IsConfigMode())
    {
        ZCTQ_SNAPSHOT_INFO info;
        tq_snapshots::ReadSnapshot(slot, info, kReadFailed);
        if (info.occupied)
        {
            const wxString question = wxString::Format(
                "Do you want to replace snapshot number %04d ( %s ) with the one you are storing ? ",
                slot + 1, TQFieldText(info.name));
            // No is the default button, so pressing Enter does not replace anything. Any answer
            // but Yes returns to the open dialog, where another slot can be chosen.
            if (TQWxMsgBox(question, "Zefra Trelliq", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) !=
                wxYES)
                return;
        }
    }
    EndModal(wxID_OK);
}
