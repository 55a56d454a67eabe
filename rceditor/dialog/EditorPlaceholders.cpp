// Operations of the editor that its document commands, MIDI learn and attach mode fill in: each
// says once on standard error that it is not built yet and lets its caller go on.
#include <stdio.h>

#include <set>
#include <string>

#include <wx/menu.h>

#include "rceditor/dialog/TQRCEditorApp.h"
#include "rceditor/dialog/TQRCEditorDlg.h"

namespace
{

// Gives a group of editor operations bodies that report their own name through one shared helper
// and then return a fixed value or pass the event on. The helper keeps a process-wide set of
// names, so a handler that runs for many keys or timer ticks prints a single line. The operations
// leave their arguments unread apart from skipping an event, so no document, assignment or port
// state changes here.
void NotBuiltYet(const char* operation)
{
    static std::set<std::string> said;
    // The second member of the result is true just for a name that was not in the set yet: the
    // first key press prints "OnChar", later ones print nothing.
    if (said.insert(operation).second)
        fprintf(stderr, "TQRCEditor: %s: not built yet\n", operation);
}

} // namespace

// OnInit calls this after the dialog is shown and ignores the result.
int TQRCEditorDlg::ReadFile(const wxString&)
{
    NotBuiltYet("ReadFile");
    return 0;
}

bool TQRCEditorDlg::DoSaveAsSession()
{
    NotBuiltYet("DoSaveAsSession");
    return false;
}

void TQRCEditorDlg::Close()
{
    NotBuiltYet("Close");
}

// Runs at the end of the dialog's constructor, before the window is shown, and again on each
// SetDirtyStatus call.
void TQRCEditorDlg::UpdateApplicationTitle()
{
    NotBuiltYet("UpdateApplicationTitle");
}

void TQRCEditorDlg::EnableAG(const std::string&)
{
    NotBuiltYet("EnableAG");
}

int TQRCEditorDlg::MIDIPipeWorkerThread(void*)
{
    NotBuiltYet("MIDIPipeWorkerThread");
    return 1;
}

void TQRCEditorDlg::SetEventForAllCommands(bool)
{
    NotBuiltYet("SetEventForAllCommands");
}

void TQRCEditorDlg::ClearCurrentEvent()
{
    NotBuiltYet("ClearCurrentEvent");
}

void TQRCEditorDlg::UpdateCurrentEvent(const wxString&, bool)
{
    NotBuiltYet("UpdateCurrentEvent");
}

// The argument is a slot index: the double-click handler gets it by subtracting the first command
// button's id.
void TQRCEditorDlg::AssignCurrentEvent(int)
{
    NotBuiltYet("AssignCurrentEvent");
}

void TQRCEditorDlg::DeleteAssignment(int)
{
    NotBuiltYet("DeleteAssignment");
}

int TQRCEditorDlg::AskBeforeDeletingAssignement(int)
{
    NotBuiltYet("AskBeforeDeletingAssignement");
    return 0;
}

bool TQRCEditorDlg::GetAssignedEventString(int, wxString&, wxString&)
{
    NotBuiltYet("GetAssignedEventString");
    // Both string references keep what the caller put in them.
    return false;
}

void TQRCEditorDlg::MIDIDataReceivedNotification(ZCTQMIDIInPort*, zxZefraV9_7::zxMIDI::ZefraMidiEvent)
{
    NotBuiltYet("MIDIDataReceivedNotification");
}

void TQRCEditorDlg::SysExMIDIDataReceivedNotification(ZCTQMIDIInPort*, zxZefraV9_7::zxMIDI::ZefraMidiEvent*)
{
    NotBuiltYet("SysExMIDIDataReceivedNotification");
}

// The stringised handler name keeps the printed text equal to the method's name. Skip lets the
// search for a handler go on, so a wxCloseEvent still reaches wxDialog's own close handling and a
// key still reaches the default processing.
#define TQ_SKIPPING_HANDLER(Handler, Event)                                                                  \
    void TQRCEditorDlg::Handler(Event& event)                                                                \
    {                                                                                                        \
        NotBuiltYet(#Handler);                                                                               \
        event.Skip();                                                                                        \
    }

TQ_SKIPPING_HANDLER(OnChar, wxKeyEvent)
TQ_SKIPPING_HANDLER(OnClose, wxCloseEvent)
TQ_SKIPPING_HANDLER(OnNewButtonClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnOpenButtonClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnSaveButtonClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnSaveAsButtonClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnCloseButtonClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(MnuDeleteAssignmentClick, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnIgnoreMIDIEventTimer, wxTimerEvent)
TQ_SKIPPING_HANDLER(OnEraseCurrentEventTimer, wxTimerEvent)
TQ_SKIPPING_HANDLER(OnActionButtonKillFocus, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnActionButtonSetFocus, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnActionButtonRightDown, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnEditorAction, wxCommandEvent)
TQ_SKIPPING_HANDLER(OnEnable14BitMIDIButtonClick, wxCommandEvent)

void TQRCEditorApp::MacReopenApp()
{
    NotBuiltYet("MacReopenApp");
}

void TQRCEditorApp::OnKeyChar(wxKeyEvent& event)
{
    NotBuiltYet("OnKeyChar");
    event.Skip();
}
