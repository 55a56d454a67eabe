// The main frame's session commands: new, open, close, save and save as (database, XML export,
// template), the questions asked before a session is closed, crash recovery of the working copy, the
// window title, the Help menu, and the main window's close.
#include "app/common/WaitMessageDlg.h"
#include "app/common/ZCFormatPopupEnabler.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/dialogs/ZCAboutTrelliqDlg.h"
#include "app/dialogs/ZCSessionTemplateDlg.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQMakerContact.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/HotPluginWindow.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <Carbon/Processes.h>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstring>

namespace
{

const char* const kCaption = "Zefra Trelliq";
// Both extensions are kept without the dot: the file patterns put the asterisk and dot in front
// themselves, and DoSaveSession compares the XML one with wxFileName::GetExt(), which returns the
// extension without a dot.
const char* const kDatabaseExtension = "tqdb";
const char* const kXmlExtension = "tqxs";
const char* const kTemplateFolderName = "Session Templates";
const char* const kLoadFailure =
    "Unable to Open the selected session file.\n\nPlease make sure that this is a valid "
    "session file and you have file read permission in the chosen folder.";
const char* const kSaveFailure =
    "Unable to Save Session to file.\n\nPlease make sure that there is enough "
    "available disk space, and you have file write permission in the chosen folder.";
const char* const kDirtyUnreadable = "TQCIsSessionDirty() failed, Unable to Retrieve Session Dirty Status";

void* Engine()
{
    // The pointer is read afresh on each call and not cached, so callers see null when there is no
    // application object or it holds no core. OnClose tests for exactly that before it does
    // anything.
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define SESSION_LOG(level, text) TQ_SHELL_LOG(Engine(), level, text)

// The engine's working database; empty when it cannot say.
wxString WorkingFilePath()
{
    char path[512];
    std::memset(path, 0, sizeof path);
    // Callers must test for the empty result before comparing: DoOpenSession and
    // ValidateSessionFile both do, so a failed query never makes some path count as the working
    // file.
    if (TQCGetUntitledSessionFilePath(Engine(), path, sizeof path) != 0)
        return wxString();
    return wxString::FromUTF8(path);
}

// The session's changed flag; false (logged with the caller's text) when the engine cannot say.
bool SessionIsDirty(const char* failureText)
{
    bool dirty = false;
    // A failed query is treated as unchanged. OkayToCloseSession then skips its save question, and
    // the window title gets no asterisk.
    if (TQCIsSessionDirty(Engine(), &dirty) != 0)
    {
        SESSION_LOG(3, failureText);
        return false;
    }
    return dirty;
}

// The operation mode; -1 when the engine cannot say.
int OperationMode()
{
    int mode = -1;
    // The show questions in OnClose and OkayToCloseSession need mode 1, so with the -1 of a failed
    // query neither of them is asked.
    return TQCGetOperationMode(Engine(), &mode) == 0 ? mode : -1;
}

// "Session Templates" beside the application bundle, with the bundle's folder's trailing separator;
// empty when the application's path cannot be read.
wxString TemplateFolder()
{
    char application[512];
    std::memset(application, 0, sizeof application);
    if (TQCGetPathToCurrentApplication(application) != 0)
        return wxString();
    // The last byte is forced to NUL, so the conversion below stops inside the buffer even when
    // the path fills it.
    application[sizeof application - 1] = '\0';
    wxString path = wxString::FromUTF8(application);
    // Trailing slashes have to go first, or BeforeLast would cut off only the slash and return the
    // bundle itself. The length test keeps a lone "/" from being reduced to nothing.
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    if (path.empty() || path.Find('/') == wxNOT_FOUND)
        return wxString();
    // For example, "/Applications/Trelliq.app/" has become "/Applications/Trelliq.app" here and
    // gives "/Applications/Session Templates". A bundle directly under the root gives "/Session
    // Templates".
    return path.BeforeLast('/') + "/" + kTemplateFolderName;
}

// While the engine adds or removes the session's racks one by one, the workspace's scroll bars,
// rail numbers and labels wait for the end, the workspace and the snapshot pane stay frozen and the
// busy cursor stays up: each rack's own freeze and busy cursor are then a count, not a walk over
// every window already there. Released, the workspace is brought up to date while still frozen and
// then painted once.
void HoldWorkspace(CTrelliqContainer* container, wxWindow* pane, bool hold)
{
    // Each call with true must be followed by one with false on the same windows: the busy cursor
    // is counted by wxWidgets, and a missing release would leave it up and the windows frozen.
    if (hold)
    {
        wxBeginBusyCursor();
        if (container != nullptr)
        {
            container->DeferWorkspaceUpdates(true);
            container->Freeze();
        }
        if (pane != nullptr)
            pane->Freeze();
        return;
    }
    // The release undoes the hold in its own order: the pane is thawed first, then the container's
    // deferred updates run, and the container is thawed only after them. IsFrozen guards against a
    // Thaw without a matching Freeze, which wxWidgets treats as an error.
    if (pane != nullptr && pane->IsFrozen())
        pane->Thaw();
    if (container != nullptr)
    {
        // This must come before Thaw. The postponed layout work then happens while nothing is
        // painted, and the user sees one repaint and not the steps in between.
        container->DeferWorkspaceUpdates(false);
        if (container->IsFrozen())
            container->Thaw();
    }
    wxEndBusyCursor();
}

// Called before the save question, so that the message box is not left behind the windows of
// another application. If the current process cannot be determined, the front application simply
// stays as it is.
void BringApplicationToFront()
{
    ProcessSerialNumber self;
    if (GetCurrentProcess(&self) == noErr)
        SetFrontProcess(&self);
}

} // namespace

// Ends the main window in a fixed order: child windows, questions, session, engine, then the frame
// itself. Either question can stop it with a veto, and in that case the session and the engine
// have not been touched.
void TrelliqFrm::OnClose(wxCloseEvent& event)
{
    // A load or save still runs, or the engine is gone: the close waits for nothing and does nothing.
    if (m_pProgressDlg != nullptr || Engine() == nullptr)
        return;
    if (m_pControllerStrip != nullptr)
        m_pControllerStrip->Close(false);
    if (m_pEscapeFullScreen != nullptr)
        m_pEscapeFullScreen->Close(false);
    if (m_pHotPluginWindow != nullptr)
        m_pHotPluginWindow->Close(false);
    // A close that cannot be vetoed skips both questions, since a refusal could not be honoured,
    // and goes straight on to clearing the session.
    if (event.CanVeto())
    {
        // Mode 1 is the state that OkayToCloseSession describes as the show being on. The default
        // button is No, so a stray Return key does not end a running show.
        if (OperationMode() == 1 && TQWxMsgBox("Are you sure you want to quit Trelliq?", kCaption,
                                               wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) == wxNO)
        {
            event.Veto();
            return;
        }
        if (!OkayToCloseSession())
        {
            event.Veto();
            return;
        }
    }
    // The session is cleared while the engine still exists, and audio is not reconnected because
    // the core is closed next. Destroy comes last because the steps before it still use the
    // frame's members.
    DoForceCloseSession(true, false, false);
    wxGetApp().CloseCore();
    Destroy();
}

// Decides whether the current session may be dropped, and may save it on the way. False means that
// the caller must leave the session alone: the user cancelled, refused, or the save did not
// succeed. The function closes nothing itself; DoForceCloseSession does that afterwards.
bool TrelliqFrm::OkayToCloseSession()
{
    if (SessionIsDirty(kDirtyUnreadable))
    {
        // This test comes before any message box, because a remote command must not wait for an
        // answer at the screen. Without a save path the changes are given up and the close is
        // allowed.
        if (m_bRemoteCommandActive)
        {
            // A remote close asks nobody: the command's save path, if it brought one, gets the session.
            const auto* request = static_cast<const ZCTQ_RC_LOAD_SESSION_EX_PARAM*>(m_pRemoteCommandData);
            if (request == nullptr || request->filePathToSave[0] == '\0')
                return true;
            // A path that fills its field carries no NUL.
            m_strSessionPath = wxString::FromUTF8(
                request->filePathToSave, strnlen(request->filePathToSave, sizeof request->filePathToSave));
            // DoSaveSession writes to m_strSessionPath, which is why the requested path was stored
            // there first. A failed save returns false and so also stops the remote close.
            return DoSaveSession();
        }
        BringApplicationToFront();
        const int answer =
            TQWxMsgBox("The session contains changes that have not yet been saved.\n\nDo you want "
                       "to save the changes to the session before proceeding?",
                       kCaption, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        // Yes allows the close only if the save succeeds, so cancelling the file dialog of an
        // untitled session also keeps the session open. No goes on without saving, and Cancel
        // gives false.
        if (answer == wxYES)
            return DoSaveSession();
        return answer == wxNO;
    }
    // An unchanged session needs a question only while the show is on and the session has a file.
    // An untitled, unchanged session can be closed at once in either mode.
    if (OperationMode() != 1 || m_strSessionPath.empty())
        return true;
    return TQWxMsgBox("Show is ON! Are you sure you want to close the Session?", kCaption,
                      wxYES_NO | wxICON_QUESTION, nullptr) == wxYES;
}

// Clears the session without asking, so callers that want the user's consent call
// OkayToCloseSession first. It brings both the engine and the window back to an empty, untitled
// state. It always returns true: a failure in the engine or the audio connection is logged and the
// cleanup carries on.
bool TrelliqFrm::DoForceCloseSession(bool showWait, bool reconnectAudio, bool quiet)
{
    // Remembered because the container is hidden further down. It is shown again at the end only
    // if it was visible here, and a true value also proves that the pointer is not null.
    const bool containerShown = m_pRackContainer != nullptr && m_pRackContainer->IsShown();
    if (m_pTamselWindow != nullptr)
    {
        m_pTamselWindow->Close(false);
        // The pointer is tested again because closing the window may already have cleared it. Only
        // a window that is still recorded here is deleted.
        if (m_pTamselWindow != nullptr)
        {
            delete m_pTamselWindow;
            m_pTamselWindow = nullptr;
        }
    }
    SESSION_LOG(1, "Calling DisconnectAudio");
    // Audio is disconnected before the racks are removed, and it stays off unless reconnectAudio
    // asks for it at the end.
    wxGetApp().DisconnectAudio();

    WaitMessageDlg wait(wxGetApp().GetTopWindow(), -1, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxCAPTION);
    if (showWait)
    {
        wait.SetMessageInfo("wxART_INFORMATION",
                            "Closing Trelliq Session: " +
                                (m_strSessionPath.empty() ? wxString("Untitled") : m_strSessionPath) + "...",
                            "Please Wait...");
        wait.ShowAndForceRepaint(true);
    }
    wxBeginBusyCursor();
    if (m_pRackContainer != nullptr)
        m_pRackContainer->Hide();

    // The state is saved before the view is switched back to normal, so the save runs while
    // m_nViewMode still holds the mode the user was in.
    wxGetApp().SaveTrelliqState();
    if (wxGetApp().m_nViewMode != TRELLIQVIEW_MODE_NORMAL)
        SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, true);
    // The engine removes the racks one by one; the workspace is set up once, for what is left.
    HoldWorkspace(m_pRackContainer, m_pSnapshotPane, true);
    if (TQCClearSession(Engine(), quiet) != 0)
        SESSION_LOG(3, "TQCClearSession() failed, Unable to Clear Session");

    // The remembered rack indices belong to racks that are now gone. They are reset before the
    // windows below are refreshed, so nothing looks up a rack by an old index.
    m_nCurrentRack = -1;
    if (m_pRackContainer != nullptr && m_pRackContainer->m_pTrelliqView != nullptr)
        m_pRackContainer->m_pTrelliqView->SetLastSelectedRackIndex(-1);
    if (m_pHotPluginWindow != nullptr && m_pHotPluginWindow->IsShown())
        m_pHotPluginWindow->UpdateHotPluginWindow();
    if (m_pRackContainer != nullptr)
        m_pRackContainer->ClearSession();
    HoldWorkspace(m_pRackContainer, m_pSnapshotPane, false);
    RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();

    // From here on the session counts as untitled. The path was still needed above for the text of
    // the wait message, so it cannot be cleared earlier.
    m_strSessionPath.clear();
    if (m_pVScrollBar != nullptr)
        m_pVScrollBar->SetPosition(0);
    if (m_pSnapshotPane != nullptr)
    {
        m_pSnapshotPane->ClearSnapshotList();
        m_pSnapshotPane->ClearSnapshotNote();
    }
    if (m_pStatusBar != nullptr)
        m_pStatusBar->UpdateShowConfigButtonBasedOnOperationMode();

    if (showWait)
        wait.Hide();
    if (containerShown)
        m_pRackContainer->Show();
    if (m_pScrolledWindow != nullptr)
        m_pScrolledWindow->Layout();
    if (reconnectAudio && wxGetApp().DoConnectAudio() != 0)
        SESSION_LOG(3, wxString::Format("%s - Failed to connect audio", "DoForceCloseSession"));
    // Balances the wxBeginBusyCursor above, not the one in HoldWorkspace. The two are nested, and
    // the cursor returns to normal only when both have ended.
    wxEndBusyCursor();
    return true;
}

// Asks, closes and then creates an empty session in the engine, in that order. When the user
// refuses, nothing is closed and false is returned, but the snapshot list and title are still
// refreshed, because the question may have led to a save that changed them.
bool TrelliqFrm::NewSession(bool reuseWorkingFile, bool addInfo)
{
    const bool allowed = OkayToCloseSession();
    if (allowed)
    {
        DoForceCloseSession(true, true, false);
        TQCCreateNewSession(Engine(), reuseWorkingFile, addInfo);
    }
    if (m_pSnapshotPane != nullptr)
    {
        m_pSnapshotPane->ClearSelection();
        m_pSnapshotPane->UpdateSnapshotList();
    }
    UpdateApplicationTitle();
    return allowed;
}

void TrelliqFrm::MnuNewSessionClick(wxCommandEvent&)
{
    // A progress dialog exists while a load or save runs, so m_pProgressDlg doubles as the busy
    // flag. The menu commands return early on it, which keeps a second operation from starting
    // inside the first.
    if (m_pProgressDlg != nullptr)
        return;
    ShowSessionTemplateDlg();
}

void TrelliqFrm::MnuOpenSessionClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    // The empty path makes DoOpenSession show the file dialog, after it has asked about unsaved
    // changes.
    DoOpenSession(wxString(), false, false, false, false, false, false);
    UpdateApplicationTitle();
}

void TrelliqFrm::MnuOpenRecentSessionClick(wxCommandEvent& event)
{
    if (m_pProgressDlg != nullptr)
        return;
    // Menu ids of recent files are consecutive from the base id, so the difference is the position
    // in the list: base id plus 2 is the third entry. The bounds are checked before the value is
    // used as an unsigned index.
    const int index = event.GetId() - m_FileHistory.GetBaseId();
    if (index < 0 || size_t(index) >= m_FileHistory.GetCount())
        return;
    // A copy is taken because a successful open adds the file to the history again, which can
    // reorder the list.
    const wxString entry = m_FileHistory.GetHistoryFile(size_t(index));
    if (entry.empty())
        return;
    if (wxFileExists(entry))
    {
        DoOpenSession(entry, false, false, false, false, false, false);
        UpdateApplicationTitle();
        return;
    }
    TQWxMsgBox("File not found.", kCaption, wxOK | wxICON_ERROR, nullptr);
    // A file that no longer exists is dropped from the list, so the same dead entry is not offered
    // again.
    m_FileHistory.RemoveFileFromHistory(size_t(index));
}

void TrelliqFrm::MnuCloseSessionClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    if (OkayToCloseSession())
    {
        DoForceCloseSession(true, true, false);
        // The engine is given a fresh empty session after the close, so the window goes on with an
        // untitled session and not with none.
        TQCCreateNewSession(Engine(), false, true);
    }
    UpdateApplicationTitle();
    if (m_pRackContainer != nullptr && m_pRackContainer->m_pTrelliqView != nullptr)
    {
        m_pRackContainer->m_pTrelliqView->SetRackViewSlot(-1);
        m_pRackContainer->m_pTrelliqView->SetLastSelectedRackIndex(-1);
    }
}

void TrelliqFrm::MnuSaveSessionClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    // An in-place edit (a rack or snapshot name) is committed before the save.
    wxWindow* focus = wxWindow::FindFocus();
    // Only a text control counts as an in-place edit. The event goes to its parent with the
    // control's id, as if the control had lost the focus, because choosing a menu command does not
    // necessarily move the focus away.
    if (focus != nullptr && wxDynamicCast(focus, wxTextCtrl) != nullptr)
        TQWxSendCustomEvent(focus->GetParent(), wxEVT_CHILD_KILL_FOCUS, focus->GetId(), nullptr);
    DoSaveSession();
    UpdateApplicationTitle();
}

void TrelliqFrm::MnuSaveSessionAsClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    DoSaveAsSession(false, false);
    UpdateApplicationTitle();
}

void TrelliqFrm::MnuSaveSessionAsTemplateClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    DoSaveAsSession(false, true);
}

void TrelliqFrm::MnuExitClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    // Close without force sends a close event that can be vetoed, so leaving through the menu
    // passes the same questions in OnClose as closing the window.
    Close(false);
}

void TrelliqFrm::MnuGoToZefraWebsiteClick(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    wxLaunchDefaultBrowser(TQ_MAKER_WEB_ADDRESS, 0);
}

void TrelliqFrm::MnuOpenTrelliqManual(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    const wxString manual = GetManualPathPlatformMac();
    if (!wxFileExists(manual))
    {
        TQWxMsgBox("Could not find Trelliq.PDF. Reinstalling Trelliq may fix this problem.", kCaption,
                   wxOK | wxICON_ERROR, nullptr);
        return;
    }
    const wxFileName name(manual);
    wxFileType* type = wxTheMimeTypesManager->GetFileTypeFromExtension(name.GetExt());
    wxString command;
    if (type != nullptr)
        command = type->GetOpenCommand(manual);
    delete type;
    if (type == nullptr || command.empty())
    {
        TQWxMsgBox(wxString::Format("Can not open file %s.\nUnknown file type.", name.GetFullName()),
                   kCaption, wxOK | wxICON_ERROR, nullptr);
        return;
    }
    // Started asynchronously, so the main window stays usable while the manual is open.
    wxExecute(command, wxEXEC_ASYNC);
}

void TrelliqFrm::MnuAboutTrelliq(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr)
        return;
    auto* about = new ZCAboutTrelliqDlg(this, 1, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCAPTION);
    about->ShowModal();
    about->Destroy();
}

bool TrelliqFrm::GetSessionTemplateList(wxArrayString& out)
{
    // On false the caller's array is left as it was. True means only that the folder exists: the
    // list may still be empty.
    const wxString folder = TemplateFolder();
    if (folder.empty() || !wxDirExists(folder))
        return false;
    out.Clear();
    // wxDIR_FILES without wxDIR_DIRS keeps the search to this folder and does not enter
    // subfolders. The entries are full paths, so a chosen one can be passed to DoOpenSession as it
    // is.
    wxDir::GetAllFiles(folder, &out, wxString("*.") + kDatabaseExtension, wxDIR_FILES);
    return true;
}

void TrelliqFrm::ShowSessionTemplateDlg()
{
    wxArrayString templates;
    if (GetSessionTemplateList(templates) && !templates.empty())
        templates.Sort();
    // Inserted after sorting, so that "Blank" is always row 0 and the templates follow from row 1.
    // The handling of the chosen row below depends on this.
    templates.Insert("Blank", 0);

    auto* dialog = new ZCSessionTemplateDlg(this, 1, "New Session", wxDefaultPosition, wxDefaultSize,
                                            wxDEFAULT_DIALOG_STYLE | wxDIALOG_NO_PARENT);
    dialog->AdjustAndFillSessionTemplateNames(templates);
    // The earlier state is kept and handed back after the dialog, so an outer caller that had
    // already stopped idle processing does not find it running again.
    const bool held = m_bIdleProcessingPrevented;
    m_bIdleProcessingPrevented = true;
    const int result = dialog->ShowModal();
    PreventIdleProcessing(held);

    const int row = dialog->GetChosenRow();
    // The row is checked as well as the button, since it is used as an index into the list.
    if (result == wxID_OK && row >= 0 && size_t(row) < templates.size())
    {
        if (row == 0)
            NewSession(false, true);
        else
        {
            DoOpenSession(templates[size_t(row)], false, false, false, true, false, false);
            // A template is a starting point: the new session is untitled and changed, so Save never
            // writes over the template.
            TQCSetSessionDirty(Engine(), true);
            m_strSessionPath.clear();
            UpdateApplicationTitle();
        }
    }
    dialog->Destroy();
}

wxString TrelliqFrm::GetSessionFileNameUsingFileDialog(bool forImport)
{
    // The pattern expands to "All Trelliq Session Files (*.tqdb;*.tqxs)|*.tqdb;*.tqxs", with the
    // visible text before the bar and the filter after it. The argument order must follow these
    // four placeholders.
    const wxString wildcard =
        wxString::Format("%s (*.%s;*.%s)|*.%s;*.%s", "All Trelliq Session Files", kDatabaseExtension,
                         kXmlExtension, kDatabaseExtension, kXmlExtension);
    wxFileDialog dialog(wxGetApp().GetTopWindow(),
                        forImport ? "Choose a Trelliq Session file to Import"
                                  : "Choose a Trelliq Session file to open",
                        wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return ChosenPathOf(dialog);
}

// Sorts a path into valid, not a session, or newer. The caller must set major and minor to -1
// beforehand: if both are still -1 on a valid result, DoOpenSession takes the file as one to be
// converted.
TrelliqFrm::SESSION_FILE_VALIDITY_STATE TrelliqFrm::ValidateSessionFile(const wxString& path, int& major,
                                                                        int& minor)
{
    // Linux names are case-sensitive: only the working file itself is the working file.
    const wxString working = WorkingFilePath();
    if (!working.empty() && path == working)
        return SESSION_FILE_VALID;
    if (!TQCIsValidSessionFile(Engine(), path.utf8_str(), &major, &minor))
        return SESSION_FILE_NOT_A_SESSION;
    // A missing version number is no reason to refuse a file that the engine has accepted, so this
    // test must come before the comparison with major version 1.
    if (major == -1 || minor == -1)
        return SESSION_FILE_VALID;
    if (major != 1)
        return SESSION_FILE_NEWER_VERSION;
    // A higher minor version is only logged. Version 1.3 is therefore opened with a note in the
    // log, while 2.0 has already been refused above.
    if (minor > 2)
        SESSION_LOG(
            2, wxString::Format("DB File Format Minor Version Mismatch: TQ Expected Version Major:%d and "
                                "Minor:%d DB Version Major:%d, Minor:%d \n",
                                1, 2, major, minor));
    return SESSION_FILE_VALID;
}

void TrelliqFrm::ShowMessageForInvalidSessionFile(const SESSION_FILE_VALIDITY_STATE& state)
{
    if (state == SESSION_FILE_NEWER_VERSION)
    {
        const char* text =
            "Your file was created by a newer Trelliq version and requires conversion before it can "
            "be opened safely.";
        SESSION_LOG(3, text);
        TQWxMsgBox(text, kCaption, wxOK | wxICON_ERROR, nullptr);
    }
    else if (state == SESSION_FILE_NOT_A_SESSION)
    {
        const char* text = "The file is not in a Trelliq session format.";
        SESSION_LOG(3, text);
        ShowAlertBasedOnOperationMode(text, "Failed to open the selected Session file.");
    }
}

// Replaces the current session with the file at path. Cancelling or a failed file check leaves
// before anything is closed, so the old session survives those. Once DoForceCloseSession has run
// there is no way back, and a failed load leaves an untitled session. The path is taken by value,
// so clearing m_strSessionPath on the way cannot alter it.
bool TrelliqFrm::DoOpenSession(wxString path, bool recovering, bool forImport, bool extraFlag1,
                               bool fromTemplate, bool extraFlag2, bool quiet)
{
    if (!quiet && !OkayToCloseSession())
        return false;
    if (path.empty())
    {
        path = GetSessionFileNameUsingFileDialog(forImport);
        if (path.empty())
            return false;
    }

    // The working file named by the user is opened as its own recovery: there is nothing to copy.
    const wxString working = WorkingFilePath();
    bool openedWorkingFile = false;
    if (!recovering && !working.empty() && path == working)
    {
        recovering = true;
        openedWorkingFile = true;
    }

    bool converting = false;
    // A recovery skips the format check, and so does the working file, which was turned into a
    // recovery just above.
    if (!recovering)
    {
        int major = -1, minor = -1;
        const SESSION_FILE_VALIDITY_STATE state = ValidateSessionFile(path, major, minor);
        if (state != SESSION_FILE_VALID)
        {
            if (!quiet)
                ShowMessageForInvalidSessionFile(state);
            return false;
        }
        converting = major == -1 && minor == -1;
    }

    // Read before the close, because DoForceCloseSession switches the view back to normal. Without
    // this copy the overview could not be restored after the load.
    const int viewMode = wxGetApp().m_nViewMode;
    DoForceCloseSession(false, false, quiet);
    wxGetApp().DisconnectAudio();
    // DoForceCloseSession shows the container again if it was visible, so it is hidden once more
    // for the time of the load.
    if (m_pRackContainer != nullptr)
        m_pRackContainer->Hide();

    if (converting)
        StartProgressBar("Loading Session...",
                         wxString::Format("Converting to %s file format...", kDatabaseExtension));
    else if (!quiet)
        StartProgressBar("Loading Session...", path);

    // The engine's notices re-create the strips one by one; the workspace is set up once, for all.
    HoldWorkspace(m_pRackContainer, m_pSnapshotPane, true);
    const int loaded = TQCLoadSession(Engine(), path.utf8_str(), recovering, forImport, extraFlag1,
                                      fromTemplate, extraFlag2, quiet);
    HoldWorkspace(m_pRackContainer, m_pSnapshotPane, false);
    bool result = false;
    if (loaded == 0)
    {
        // A recovered working file has no home of its own and becomes untitled. A recovered file
        // with another path keeps that path.
        if (recovering)
            m_strSessionPath = path == working ? wxString() : path;
        else if (converting)
        {
            // A converted session stays untitled, so the next Save goes through Save As and does
            // not write over the older file. The original path is kept in m_strSaveAsPath.
            m_strSessionPath.clear();
            m_strSaveAsPath = path;
        }
        else
        {
            m_strSessionPath = path;
            m_strSaveAsPath.clear();
        }
        // What the working file holds was never saved anywhere else.
        if (openedWorkingFile)
            TQCSetSessionDirty(Engine(), true);
        if (m_pStatusBar != nullptr)
            m_pStatusBar->UpdateShowConfigButtonBasedOnOperationMode();
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->UpdateSnapshotList();
        // Untitled results, from the working file or from a conversion, have no path to list and
        // stay out of the recent files.
        if (!m_strSessionPath.empty())
            m_FileHistory.AddFileToHistory(m_strSessionPath);
        RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
        result = true;
    }
    else if (loaded != TQ_ERR_USER_CANCELED)
    {
        // Reached for real failures only. A load that the user cancelled also returns false, but
        // without a log entry or alert.
        SESSION_LOG(3, kLoadFailure);
        ShowAlertBasedOnOperationMode(kLoadFailure, "Failed to open the selected Session file.");
    }

    if (viewMode == TRELLIQVIEW_MODE_OVERVIEW)
        SwitchMode(TRELLIQVIEW_MODE_OVERVIEW, nullptr, false);
    DeselectAllRacks();
    SESSION_LOG(1, wxString::Format("Opened session file : %s", path));
    // Deleting the dialog and clearing the pointer belong together: the menu commands and OnClose
    // stay blocked as long as m_pProgressDlg is not null.
    delete m_pProgressDlg;
    m_pProgressDlg = nullptr;
    if (m_pRackContainer != nullptr)
        m_pRackContainer->Show();
    if (wxGetApp().DoConnectAudio() != 0)
        SESSION_LOG(3, wxString::Format("%s - Failed to connect audio", "DoOpenSession"));
    UpdateApplicationTitle();
    TQWxSendDummySizeEvent(this);
    return result;
}

bool TrelliqFrm::LoadSessionFile(const char* path, bool)
{
    // A null path becomes an empty one, which makes DoOpenSession ask the user for a file. The
    // second parameter has no name and no effect.
    return DoOpenSession(path != nullptr ? wxString::FromUTF8(path) : wxString(), false, false, false, false,
                         false, false);
}

bool TrelliqFrm::RecoverSessionFile(int, bool quiet)
{
    char last[512];
    std::memset(last, 0, sizeof last);
    bool result = false;
    // The engine's recovery file comes first. If the engine fails or names none, the working
    // database is reopened instead. Both are opened as recoveries and so skip the format check.
    if (TQCGetRecoveryFile(Engine(), last, sizeof last) == 0 && last[0] != '\0')
        result = DoOpenSession(wxString::FromUTF8(last), true, false, false, false, false, quiet);
    else
        result = DoOpenSession(WorkingFilePath(), true, false, false, false, false, false);
    TQCSetSessionDirty(Engine(), true);
    // The title was made while the reloaded state still counted as saved.
    UpdateApplicationTitle();
    return result;
}

bool TrelliqFrm::DoSaveSession()
{
    // An untitled session has to be given a name first. The question about a changed snapshot is
    // left to DoSaveAsSession, so the user does not get it twice.
    if (m_strSessionPath.empty())
        return DoSaveAsSession(false, false);
    if (!m_bRemoteCommandActive && !OkayToDiscardDirtySnapshot(false))
        return false;
    // A session is never saved back into the older format.
    const wxFileName name(m_strSessionPath);
    // For example, "/shows/gig.tqxs" is saved as "/shows/gig.tqdb", and the older file stays where
    // it is.
    if (name.GetExt() == kXmlExtension)
        m_strSessionPath =
            name.GetPath() + wxFileName::GetPathSeparator() + name.GetName() + "." + kDatabaseExtension;
    return SaveSession(m_strSessionPath.utf8_str(), false, false, true, ZCTQ_SESSION_FILE_FORMAT_DATABASE);
}

// Asks for a name and a format and passes the work to SaveSession. False covers a cancelled
// question or dialog as well as a failed write, so OkayToCloseSession keeps the session open in
// all these cases.
bool TrelliqFrm::DoSaveAsSession(bool asExport, bool asTemplate)
{
    if (!OkayToDiscardDirtySnapshot(false))
        return false;
    wxString folder;
    wxString name;
    if (asTemplate)
    {
        name = "Untitled";
        folder = TemplateFolder();
        // mkdir's mode 0777 lets the umask decide who may add templates.
        if (!folder.empty() && !wxDirExists(folder) && !wxMkdir(folder, 0777))
            folder.clear();
    }

    char chosen[kFileSaveDlgPathSize];
    std::memset(chosen, 0, sizeof chosen);
    int format = -1;
    // These named buffers own the text behind the data() pointers below and must outlive the
    // dialog call.
    const wxScopedCharBuffer folderText = folder.utf8_str();
    const wxScopedCharBuffer nameText = name.utf8_str();
    const int confirmed =
        asTemplate ? ShowFileSaveDlg("Save a session name:", folderText.data(), nameText.data(),
                                     kDatabaseExtension, "Trelliq Session Database", chosen, &format)
                   : ShowFileSaveDlg("Save a session name:", nullptr, nullptr, "tqdb;tqxs",
                                     "Trelliq Session Database;Trelliq Session File", chosen, &format);
    if (confirmed == 0)
        return false;
    chosen[sizeof chosen - 1] = '\0';
    const wxString path = wxString::FromUTF8(chosen);

    ZCTQ_SESSION_FILE_FORMAT fileFormat = ZCTQ_SESSION_FILE_FORMAT_DATABASE;
    // The format is the position in the extension list "tqdb;tqxs": 1 is the XML format, while 0
    // and the untouched -1 both mean the database. Templates offer just the one extension.
    if (format > 0)
    {
        const wxString warning =
            wxString(
                "Your session may contain features that are incompatible with the Trelliq 9.1 file format "
                "(.TQXS). These features will not be saved. Do you want to save the session in Trelliq 9.1 "
                "format?\n\nIncompatible features include: \n") +
            "* Snapshot number is limited in the TQXS format to ~100.\n" +
            "* Some plugins are not supported by previous Trelliq versions.\n\n" +
            "* To save in Trelliq 9.1 format, click OK.\n" + "* To cancel this operation, click Cancel.";
        if (TQWxMsgBox(warning, kCaption, wxOK | wxCANCEL | wxICON_QUESTION, nullptr) == wxCANCEL)
            return false;
        fileFormat = ZCTQ_SESSION_FILE_FORMAT_XML;
    }

    // The XML file is an export: it leaves the changed flag alone, since the changes have not reached
    // the session's own database.
    const bool markClean = fileFormat == ZCTQ_SESSION_FILE_FORMAT_DATABASE;
    const bool saved = SaveSession(path.utf8_str(), asExport, asTemplate, markClean, fileFormat);
    // SaveSession has set m_strSessionPath to the new file by now if it was a database save.
    // Exports and templates are copies and are not listed as recent sessions.
    if (saved && !asExport && !asTemplate && !m_strSessionPath.empty())
        m_FileHistory.AddFileToHistory(m_strSessionPath);
    return saved;
}

// Writes the session and alone decides whether the file becomes its home: only a successful
// database save that is neither export nor template changes m_strSessionPath. On failure the path
// set before the call stays.
bool TrelliqFrm::SaveSession(const char* path, bool asExport, bool asTemplate, bool markClean,
                             ZCTQ_SESSION_FILE_FORMAT format)
{
    StartProgressBar("Saving Session...", "Please wait while session is being saved.");
    const bool copy = asExport || asTemplate;
    bool wasDirty = false;
    // For a copy the changed flag is read before the save and put back after it, because the
    // changes still have not reached the session's own file. It is only ever set again, never
    // cleared here.
    if (copy)
    {
        bool dirty = false;
        if (TQCIsSessionDirty(Engine(), &dirty) != 0)
            SESSION_LOG(3, kDirtyUnreadable);
        else
            wasDirty = dirty;
    }
    const int result = TQCSaveSession(Engine(), path, markClean, format, asExport, asTemplate);
    if (copy && wasDirty)
        TQCSetSessionDirty(Engine(), true);
    // Removed before the result is examined, so a failure alert does not appear while the progress
    // dialog is still up.
    delete m_pProgressDlg;
    m_pProgressDlg = nullptr;
    if (result != 0)
    {
        SESSION_LOG(3, kSaveFailure);
        ShowAlertBasedOnOperationMode(kSaveFailure, "Failed to save Session to file.");
        return false;
    }
    // An XML file is an export of the session, never its new home.
    if (!copy && format == ZCTQ_SESSION_FILE_FORMAT_DATABASE)
        m_strSessionPath = wxString::FromUTF8(path);
    return true;
}

// Builds, for example, "Zefra Trelliq - gig* - 0005 Intro*" for the changed session gig.tqdb with
// the changed snapshot number 4. The asterisks are independent, one for the session and one for
// the snapshot. Call it after anything that alters the path, the changed flag or the current
// snapshot.
void TrelliqFrm::UpdateApplicationTitle()
{
    wxString title = kCaption;
    title += " - ";
    title += m_strSessionPath.empty() ? wxString("Untitled") : wxFileName(m_strSessionPath).GetName();
    if (SessionIsDirty("TQCIsSessionDirty() failed, Unable to check for Session dirty status"))
        title += "*";

    // Stays -1 when the query gives no snapshot. The title then ends after the session name, and
    // the status bar receives an empty text, which removes the previous snapshot's name.
    int number = -1;
    bool snapshotDirty = false;
    if (TQCGetCurrentSnapshot(Engine(), &number, &snapshotDirty) != 0)
        SESSION_LOG(3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot ");
    wxString snapshotText;
    if (number >= 0)
    {
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetSnapshotInfo(Engine(), number, &info) != 0)
        {
            SESSION_LOG(3, "TQCGetSnapshotInfo() failed, Unable to Retrieve snapshot info ");
            // Cleared again because a failed call may have filled part of the record. The title
            // then shows the number with an empty name.
            std::memset(&info, 0, sizeof info);
        }
        // Guarantees an end to the text when the name fills its whole field.
        info.name[sizeof info.name - 1] = '\0';
        snapshotText = wxString::Format("%04d %s", number + 1, TQFieldText(info.name));
        title += " - " + snapshotText;
        if (snapshotDirty)
        {
            title += "*";
            snapshotText += "*";
        }
    }
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetSnapshotName(snapshotText);
    SetTitle(title);
}
