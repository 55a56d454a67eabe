/*
 * Shows the occupied snapshots of an import session in a list and imports the chosen ones into
 * consecutive slots of the open session. The constructor builds the controls and then fills the
 * list, attaching each snapshot's note to its row. Selecting rows decides the notes text and
 * whether Import is enabled. The Import handler works out how many of the chosen snapshots fit
 * below slot 1000, asks if some must be left out, and imports the rest inside one undoable
 * command. The dialog is meant to run modally: its outcome is the modal return code.
 */
#include "app/snapshots/CImportSnapshotDlg.h"

#include "app/controls/TQToolkitMinimum.h"

#include "app/base/TQGuiUtilities.h"
#include "app/snapshots/TQSnapshotReads.h"
#include "app/texts/TQGuiTexts.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstring>

namespace
{

enum
{
    ID_LIST = 1000,
    ID_NOTES = 1001,
    ID_IMPORT = 1002,
    ID_CANCEL = 1003
};

} // namespace

wxBEGIN_EVENT_TABLE(CImportSnapshotDlg, wxDialog) EVT_CLOSE(CImportSnapshotDlg::OnClose)
    EVT_BUTTON(ID_CANCEL, CImportSnapshotDlg::OnCancleButtonClick)
        EVT_BUTTON(ID_IMPORT, CImportSnapshotDlg::OnImportButtonClick)
            EVT_LISTBOX(ID_LIST, CImportSnapshotDlg::OnSnapshotNameListBoxSelected) wxEND_EVENT_TABLE()

                CImportSnapshotDlg::CImportSnapshotDlg(void* importSession, wxWindow* parent, wxWindowID id,
                                                       const wxString& title, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_pImportSession(importSession),
      m_pListBoxSnapshotName(nullptr), m_pNotes(nullptr), m_pBtnImport(nullptr)
{
    // Up to 1000 engine reads follow on the GUI thread, so the busy cursor stays until the
    // constructor ends.
    wxBusyCursor busy;
    CreateGUIControls();
    FillSnapshotList();
    // Room for the list's scroll bar and its parts, however few names it holds.
    TQKeepToolkitMinimum(m_pListBoxSnapshotName, true);
    // CreateGUIControls fitted the dialog around an empty list, so it is fitted again now that the
    // list has its rows and its minimum size.
    Fit();
}

void CImportSnapshotDlg::CreateGUIControls()
{
    const wxFont normal(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Arial"));
    const wxFont bold(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold());
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* heading = new wxStaticText(this, wxID_ANY, "Select Snapshot(s) to Import:", wxDefaultPosition,
                                     wxDefaultSize, 0, "pTxtSnapshot");
    heading->SetFont(bold);
    listBox->Add(heading, 0, wxALL, 5);
    m_pListBoxSnapshotName = new wxListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                           wxLB_EXTENDED, wxDefaultValidator, "m_pListBoxSnapshotName");
    m_pListBoxSnapshotName->SetFont(normal);
    listBox->Add(m_pListBoxSnapshotName, 0, wxEXPAND | wxLEFT, 0);
    auto* notesSizer = new wxBoxSizer(wxVERTICAL);
    auto* notesLabel =
        new wxStaticText(this, wxID_ANY, "Notes", wxDefaultPosition, wxDefaultSize, 0, "pTxtSnapshotNote");
    notesLabel->SetFont(normal);
    notesSizer->Add(notesLabel, 0, wxALL, 5);
    m_pNotes = new wxTextCtrl(this, ID_NOTES, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                              wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SIMPLE, wxDefaultValidator, "text");
    m_pNotes->SetFont(normal);
    m_pNotes->SetBackgroundColour(wxColour(192, 192, 192));
    notesSizer->Add(m_pNotes, 0, wxEXPAND | wxLEFT, 0);
    listBox->Add(notesSizer, 0, wxEXPAND | wxALL, 5);
    mainSizer->Add(listBox, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    m_pBtnImport = new wxButton(this, ID_IMPORT, "&Import", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "m_pBtnImport");
    m_pBtnImport->SetFont(normal);
    // Nothing is selected at the start; OnSnapshotNameListBoxSelected enables the button once a
    // row is chosen.
    m_pBtnImport->Enable(false);
    m_pBtnImport->SetDefault();
    buttons->Add(m_pBtnImport, 0, wxALL, 5);
    auto* cancel = new wxButton(this, ID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "pBtnCancel");
    cancel->SetFont(normal);
    buttons->Add(cancel, 0, wxALL, 5);
    mainSizer->Add(buttons, 0, wxEXPAND | wxALL, 5);

    SetSizer(mainSizer);
    mainSizer->Fit(this);
    Layout();
    m_pListBoxSnapshotName->SetFocus();
    // Makes the Escape key act as a click on Cancel, since that button does not use the standard
    // wxID_CANCEL id.
    SetEscapeId(ID_CANCEL);
}

// Empty slots are skipped, so a row's position is not its slot number: with only slots 0 and 7
// occupied, slot 7 is row 1. That is why the import goes by name.
void CImportSnapshotDlg::FillSnapshotList()
{
    m_pListBoxSnapshotName->Clear();
    for (int n = 0; n < 1000; ++n)
    {
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        // A failed read may have left the struct partly filled. Clearing it again makes the slot
        // count as empty, so it is skipped.
        if (TQCGetSnapshotInfoForImport(tq_snapshots::Engine(), m_pImportSession, n, &info) != 0)
            std::memset(&info, 0, sizeof info);
        if (!info.occupied)
            continue;
        // Ends both fields inside their arrays before they are read as C strings.
        info.name[sizeof info.name - 1] = '\0';
        info.note[sizeof info.note - 1] = '\0';
        // The list box takes ownership of the client data and deletes it with the row.
        m_pListBoxSnapshotName->Append(TQFieldText(info.name),
                                       new wxStringClientData(TQFieldText(info.note)));
    }
}

// Hides wxWindow::Close(), which is not virtual, so only calls through this class come here. It
// ends the modal loop directly without a close event, ignores its argument and returns true even
// when the dialog is not modal.
bool CImportSnapshotDlg::Close(bool)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    return true;
}

void CImportSnapshotDlg::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

void CImportSnapshotDlg::OnCancleButtonClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

// One selected row shows its own note, several show a fixed text, and none clears the field and
// disables Import.
void CImportSnapshotDlg::OnSnapshotNameListBoxSelected(wxCommandEvent&)
{
    wxArrayInt chosen;
    m_pListBoxSnapshotName->GetSelections(chosen);
    m_pBtnImport->Enable(!chosen.empty());
    wxString text;
    if (chosen.size() == 1)
    {
        auto* note = dynamic_cast<wxStringClientData*>(m_pListBoxSnapshotName->GetClientObject(chosen[0]));
        if (note != nullptr)
            text = note->GetData();
    }
    else if (chosen.size() > 1)
        text = "Multiple Snapshots Selected";
    m_pNotes->ChangeValue(text);
}

void CImportSnapshotDlg::OnImportButtonClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    void* engine = tq_snapshots::Engine();
    wxArrayInt chosen;
    m_pListBoxSnapshotName->GetSelections(chosen);
    // Ascending order makes the snapshots land in list order, and if room runs out it is the last
    // rows that are left out.
    chosen.Sort([](int* a, int* b) { return *a - *b; });

    // Anything but success (the store failing answers 1) ends here with the dialog open.
    int firstFree = -1;
    if (TQCGetLastSnapshotIndex(engine, &firstFree) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "Failed to get last snapshot index.");
        return;
    }
    // The engine's answer is used as the first slot to write, so it must lie within 0 to 999.
    if (firstFree < 0 || firstFree >= 1000)
    {
        TQWxMsgBox("Cannot perform your request: there are no available snapshot slots.", "Zefra Trelliq",
                   wxOK | wxCENTRE, nullptr);
        return;
    }
    size_t fitting = chosen.size();
    // With firstFree 998 and 5 chosen, 1003 exceeds 1000, so fitting becomes 2 and the names from
    // the third on are listed in the message.
    if (firstFree + static_cast<int>(chosen.size()) > 1000)
    {
        fitting = static_cast<size_t>(1000 - firstFree);
        wxString left;
        for (size_t k = fitting; k < chosen.size(); ++k)
        {
            if (!left.empty())
                left += ", ";
            left += m_pListBoxSnapshotName->GetString(chosen[k]);
        }
        const wxString message = wxString::Format(
            "%s snapshot(s) could not be imported. There are no available empty snapshots slots in the "
            "currently open session.",
            left);
        // OK goes on with the snapshots that fit; any other answer leaves the dialog open with
        // nothing imported.
        if (TQWxMsgBox(message, "Zefra Trelliq", wxOK | wxCANCEL | wxICON_QUESTION, nullptr) != wxOK)
            return;
    }

    // Groups all the imports into one undo step. Nothing between the begin and the end may return
    // early, or the command would stay open.
    TQCBeginUndoableCommand(engine, "Import Snapshot(s)");
    for (size_t k = 0; k < fitting; ++k)
    {
        const wxString name = m_pListBoxSnapshotName->GetString(chosen[k]);
        // The target slot follows k, so a failed import is logged and its slot passed over:
        // starting at 10, if the second fails, the third still goes to 12.
        if (TQCImportSnapshot(engine, m_pImportSession, name.utf8_str(), firstFree + static_cast<int>(k)) !=
            0)
            TQ_SHELL_LOG(engine, 3, "Failed to import snapshot");
    }
    TQCEndUndoableCommand(engine);
    EndModal(wxID_OK);
}
