// The editor's document commands: New, Open, Save, Save As and Exit with their questions and
// messages, reading a mapping file, and the title label that names the document.
#include "rceditor/dialog/TQRCEditorDlg.h"

#include <string.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/common/ZCFormatPopupEnabler.h"
#include "rceditor/controls/TQRCCustomButton.h"
#include "rceditor/model/ZURemoteControlErrorText.h"

namespace
{

// Moves the document between the command list and its file, and asks before unsaved changes are
// dropped. Opening and Save As point m_MappingFile at the new path first and put the old path back
// when the file is refused or cannot be written; the path field and the dirty flag change only
// after that. The path field also decides whether Save has a file to write or must ask for a name,
// and the title is built from it and the dirty flag.
const char* const kFileType = "Trelliq Remote Control File";
const char* const kExtension = "tqrc";
const int kTitleRightEdge = 701;
const int kTitleLeftmost = 270;

void Tell(const wxString& text, const wxString& caption = TQRCEditorDlg::kCaption)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

} // namespace

// No, Cancel and closing the box all give false, so callers need only one test; withCancel changes
// the buttons offered, not the meaning of the answer. No is the default button, so a stray Enter
// keeps the changes.
bool TQRCEditorDlg::MayDropChanges(bool withCancel)
{
    wxMessageDialog box(this, "Some unsaved changese will be lost. Do you want to proceed further?", kCaption,
                        wxYES_NO | (withCancel ? wxCANCEL : 0) | wxNO_DEFAULT | wxCENTRE);
    return box.ShowModal() == wxID_YES;
}

void TQRCEditorDlg::ShowPathInField(const wxString& path)
{
    m_PathField->SetValue(path);
    if (path.empty())
        m_PathField->UnsetToolTip();
    else
        m_PathField->SetToolTip(path);
}

void TQRCEditorDlg::UpdateApplicationTitle()
{
    if (m_TitleLabel == nullptr || m_PathField == nullptr)
        return;
    const wxString path = m_PathField->GetValue();
    // Only the bare name is shown: a path ending in live.tqrc gives "live".
    const wxString name = path.empty() ? wxString("Untitled") : wxFileName(path).GetName();
    if (path.empty())
        m_TitleLabel->UnsetToolTip();
    else
        m_TitleLabel->SetToolTip(name);
    const wxString mark = m_Dirty ? "*" : "";
    wxString text = name + mark;
    wxSize extent = m_TitleLabel->GetTextExtent(text);
    // The label may reach from x 270 to 701, so text wider than 431 pixels loses letters from the
    // end of the name until it fits. The dirty mark is kept in front of the dots: "Concert" cut by
    // three while dirty reads "Conc*...". The bound on cut ends the loop when no letter is left.
    for (size_t cut = 1; kTitleRightEdge - extent.x < kTitleLeftmost && cut <= name.length(); ++cut)
    {
        text = name.Left(name.length() - cut) + mark + "...";
        extent = m_TitleLabel->GetTextExtent(text);
    }
    // The label is anchored at its right edge, so it has to be moved as well as resized: a text
    // 200 pixels wide starts at x 501.
    m_TitleLabel->SetSize(kTitleRightEdge - extent.x, m_TitleLabel->GetPosition().y, extent.x, extent.y);
    m_TitleLabel->SetLabel(text);
}

void TQRCEditorDlg::OnNewButtonClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    if (m_Dirty && !MayDropChanges(true))
        return;
    ShowPathInField(wxEmptyString);
    SetEventForAllCommands(true);
    SetDirtyStatus(false);
    InitializeDataStructures();
}

void TQRCEditorDlg::OnOpenButtonClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    if (m_Dirty && !MayDropChanges(true))
        return;
    wxFileDialog dialog(this, "Choose a Remote Control Cofiguration file to open",
                        wxFileName(m_PathField->GetValue()).GetPath(), wxEmptyString,
                        wxString::Format("%s (*.%s)|*.%s", kFileType, kExtension, kExtension),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() == wxID_OK)
        ReadFile(ChosenPathOf(dialog));
}

int TQRCEditorDlg::ReadFile(const wxString& path)
{
    wxBusyCursor busy;
    ZCTQ_RC_FAILED_PARAMS midiProblems, keyProblems;
    memset(&midiProblems, 0, sizeof midiProblems);
    memset(&keyProblems, 0, sizeof keyProblems);
    bool enable14Bit = false;
    const wxString previousPath = m_MappingFile.GetPath();
    // Read takes no path of its own, so the mapping file must be pointed at the new one before the
    // call.
    m_MappingFile.SetPath(path);
    const int result = m_MappingFile.Read(m_CommandList, &midiProblems, &keyProblems, enable14Bit);
    // These three results alone count as refusals. Any other nonzero result is reported below, but
    // the file still becomes the open document.
    const char* refusal = result == ZCTQRCFile::kFileNotFound ? "Remote Control Configuration File not found!"
                          : result == ZCTQRCFile::kWrongRoot
                              ? "Remote Control Configuration File is not in proper format!"
                          : result == ZCTQRCFile::kWrongFileVersion
                              ? "Remote Control Configuration File version does not match!"
                              : nullptr;
    if (refusal != nullptr)
    {
        // The open document stays as it was, its file included.
        m_MappingFile.SetPath(previousPath);
        Tell(refusal);
        return result;
    }
    if (result != 0)
        Tell(GetRemoteControlErrorStringEx(midiProblems, keyProblems));
    SetEventForAllCommands(false);
    // An event or a high controller byte received under the previous document must not carry over:
    // with the table zeroed, a low byte that arrives first is combined with 0.
    m_CurrentMIDIEvent.Clear();
    m_CurrentKeyEvent.Clear();
    memset(m_MSBTable, 0, sizeof m_MSBTable);
    m_Enable14Bit->SetToggleState(enable14Bit);
    ShowPathInField(path);
    SetDirtyStatus(false);
    return result;
}

// The target is the path held by m_MappingFile, not the text of the path field, so a caller that
// wants another file must call SetPath first.
bool TQRCEditorDlg::WriteDocument()
{
    wxBusyCursor busy;
    return m_MappingFile.Write(m_CommandList, m_Enable14Bit->GetToggleState()) == 0;
}

void TQRCEditorDlg::OnSaveButtonClick(wxCommandEvent&)
{
    if (!m_SaveButton->IsEnabled())
        return;
    if (m_PathField->GetValue().empty())
    {
        DoSaveAsSession();
        return;
    }
    if (WriteDocument())
        SetDirtyStatus(false);
    else
        Tell("Unable to Save to file.\n\nPlease make sure that there is enough available disk space, and you "
             "have file write permission in the chosen folder.",
             "Message");
}

void TQRCEditorDlg::OnSaveAsButtonClick(wxCommandEvent&)
{
    DoSaveAsSession();
}

bool TQRCEditorDlg::DoSaveAsSession()
{
    char chosen[kFileSaveDlgPathSize] = "";
    int format = -1;
    const std::string folder = wxFileName(m_PathField->GetValue()).GetPath().utf8_string();
    if (!ShowFileSaveDlg("Choose a Remote Control Cofiguration file to save", folder.c_str(), "Untitled",
                         kExtension, kFileType, chosen, &format))
        return false;
    wxString path = wxString::FromUTF8(chosen);
    // The comparison is exact, so "mix" becomes "mix.tqrc" and "mix.v2" becomes "mix.v2.tqrc",
    // while "mix.tqrc" stays as it is.
    if (wxFileName(path).GetExt() != kExtension)
        path += wxString(".") + kExtension;
    const wxString previousPath = m_MappingFile.GetPath();
    m_MappingFile.SetPath(path);
    if (!WriteDocument())
    {
        // The next Save writes the file that the path field and the title name.
        m_MappingFile.SetPath(previousPath);
        Tell("Unable to Save to file.\n\nPlease make sure that there is enough available disk space, and you "
             "have file write permission in the chosen folder.",
             "Message");
        return false;
    }
    ShowPathInField(path);
    SetDirtyStatus(false);
    return true;
}

void TQRCEditorDlg::Close()
{
    if (m_Dirty && !MayDropChanges(false))
        return;
    // Destroyed without a modal run to end: the return code is only kept.
    SetReturnCode(4);
    Destroy();
}

void TQRCEditorDlg::OnCloseButtonClick(wxCommandEvent&)
{
    Close();
}

void TQRCEditorDlg::OnClose(wxCloseEvent& event)
{
    Close();
    // Close gives no result, so membership in wxPendingDelete, where Destroy puts the window,
    // tells whether it went through. If the user kept the changes, the close is vetoed; when a
    // veto is not possible the window is destroyed despite that answer.
    if (!wxPendingDelete.Member(this))
    {
        if (event.CanVeto())
            event.Veto();
        else
            Destroy();
    }
}

void TQRCEditorDlg::OnEnable14BitMIDIButtonClick(wxCommandEvent&)
{
    // The toggle's state is written with the document, so changing it counts as an edit.
    SetDirtyStatus(true);
}
