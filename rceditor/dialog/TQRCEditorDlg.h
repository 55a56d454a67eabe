// TQRCEditorDlg: the mapping editor's one window: a borderless, skinned dialog with a button for each
// remote command, the MIDI port selector, the event display, the 14-bit toggle, the file path and the
// file buttons. It owns the document, the MIDI port manager with the timers that pump it, and the
// attach pipe's reader.
#pragma once

#include <stdint.h>

#include <atomic>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "foundation/threads/ThreadHandle.h"
#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCKeyEvent.h"
#include "rceditor/model/ZCMIDIEvent.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "rceditor/model/ZURCCommandVocabulary.h"
#include "remote/midi/ZCRNRPNParser.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"

class CActionButton;
class TQRCCustomButton;
class ZCTQAGMIDIInPort;
class ZCTQMIDIInPortManager;
class ZCTQPipe;
class wxBitmap;
class wxMenu;
class wxTextCtrl;

// Posted by the pipe reader when the host's pipe fails (a command event with id -1).
wxDECLARE_EVENT(wxEVT_EDITOR_ACTION, wxCommandEvent);

class TQRCEditorDlg : public wxDialog, public ZCTQMIDIInPortManagerClient
{
public:
    enum
    {
        ID_MIDI_IDLE_TIMER = 6000,
        ID_ERASE_TIMER = 6001,
        ID_IGNORE_TIMER = 6003,
        ID_PORT_SELECTOR = 1001,
        ID_OPEN = 1002,
        ID_NEW = 1003,
        ID_SAVE = 1004,
        ID_SAVE_AS = 1005,
        ID_EXIT = 1006,
        ID_CLOSE = 1007,
        ID_MINIMIZE = 1008,
        ID_DELETE_ASSIGNMENT = 1009,
        ID_ENABLE_14BIT = 1010,
        ID_FIRST_PORT_ITEM = 6099, // "All Ports"; the ports follow
        kMIDIIdleIntervalMs = 42,
        kPortLabelMargin = 18
    };
    static constexpr const char* kAllPorts = "All Ports";
    static constexpr const char* kCaption = "Zefra Trelliq - Remote Controller Editor ";

    TQRCEditorDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~TQRCEditorDlg() override;

    // Document commands. ReadFile answers the mapping file's result (0, -1 with problems, or a
    // refusal that left the document as it was).
    int ReadFile(const wxString& path);
    bool DoSaveAsSession();
    void Close();
    void UpdateApplicationTitle();

    // Attach mode: the pipe at that path, the pipe-fed port and its reader thread.
    void EnableAG(const std::string& pipePath);
    static int MIDIPipeWorkerThread(void* dialog);

    // Learning.
    void InitializeDataStructures();
    void SetEventForAllCommands(bool clear);
    void ClearCurrentEvent();
    void UpdateCurrentEvent(const wxString& text, bool learnable);
    void AssignCurrentEvent(int slot);
    void DeleteAssignment(int slot);
    // 0 delete the MIDI event, 1 the key, 2 cancelled, 3 nothing to delete.
    int AskBeforeDeletingAssignement(int slot);
    bool GetAssignedEventString(int slot, wxString& midiText, wxString& keyText);
    void MIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                      zxZefraV9_7::zxMIDI::ZefraMidiEvent event) override;
    void SysExMIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                           zxZefraV9_7::zxMIDI::ZefraMidiEvent* event) override;

    // Ports: shows the name in the selector (cut with "..." to fit) and activates the ports of that
    // name, or every port for "All Ports".
    void SetMidiPortName(const wxString& name);

    int ShowAboutDlg();
    void DumpMIDIData(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, bool flush);
    static wxString GetFormattedLabel(const wxString& text);
    void SetDirtyStatus(bool dirty);
    void DoAssign(int value);

    // What the tests and the document commands look at.
    ZCTQMIDIInPortManager* PortManager() const { return m_PortManager; }
    CActionButton* CommandButton(int slot) const;
    TQRCCustomButton* PortSelector() const { return m_PortSelector; }
    TQRCCustomButton* TitleLabel() const { return m_TitleLabel; }
    TQRCCustomButton* EventDisplay() const { return m_EventDisplay; }
    TQRCCustomButton* Enable14BitToggle() const { return m_Enable14Bit; }
    TQRCCustomButton* SaveButton() const { return m_SaveButton; }
    wxTextCtrl* PathField() const { return m_PathField; }
    wxMenu* PortMenu() const { return m_PortMenu; }
    bool MIDIIdleTimerRunning() const { return m_MIDIIdleTimer.IsRunning(); }
    bool IsDirty() const { return m_Dirty; }
    ZCCommandManager& CommandList() { return m_CommandList; }
    const ZCTQRCFile& MappingFile() const { return m_MappingFile; }
    ZCTQAGMIDIInPort* PipeFedPort() const { return m_PipeFedPort; }
    // Whether the attach pipe's reader runs (or ran and has not been joined).
    bool PipeReaderStarted() const { return m_PipeThread != nullptr; }
    int CurrentSlot() const { return m_CurrentSlot; }
    bool IsSelected() const { return m_Selected; }
    const ZCMIDIEvent& CurrentMIDIEvent() const { return m_CurrentMIDIEvent; }
    // The time after a refused or kept MIDI event in which the same control is not asked about again
    // (100 ms); the timer that ends it.
    void SetIgnoreTime(int milliseconds) { m_IgnoreTimeMs = milliseconds; }
    wxTimer& IgnoreTimer() { return m_IgnoreTimer; }
    // MIDI messages delivered to the window so far.
    uint64_t ReceivedMIDICount() const { return m_ReceivedMIDICount; }

protected:
    friend class TQRCEditorApp; // hands keys to OnChar

    // Event handlers.
    void OnChar(wxKeyEvent& event);
    // Every key reaches the window here first: all but Escape, which stays the focused button's, go
    // to OnChar as the characters they type.
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnNewButtonClick(wxCommandEvent& event);
    void OnOpenButtonClick(wxCommandEvent& event);
    void OnSaveButtonClick(wxCommandEvent& event);
    void OnSaveAsButtonClick(wxCommandEvent& event);
    void OnCloseButtonClick(wxCommandEvent& event);
    void OnMinimizeButtonClick(wxCommandEvent& event);
    void OnMidiPortClicked(wxCommandEvent& event);
    void OnMidiPortMnuClick(wxCommandEvent& event);
    void MnuDeleteAssignmentClick(wxCommandEvent& event);
    void OnIgnoreMIDIEventTimer(wxTimerEvent& event);
    void OnMIDIIdleTimer(wxTimerEvent& event);
    void OnEraseCurrentEventTimer(wxTimerEvent& event);
    void OnActionButtonKillFocus(wxCommandEvent& event);
    void OnActionButtonSetFocus(wxCommandEvent& event);
    void OnActionButtonRightDown(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnEditorAction(wxCommandEvent& event);
    void OnEnable14BitMIDIButtonClick(wxCommandEvent& event);
    void OnCustomBitmapButtonLeftDLick(wxCommandEvent& event);

private:
    // 0 when MIDI input is set up (ports that did not open are named on standard error), else the
    // failure.
    int InitializeMIDIPorts();
    void CreateGUIControls();
    void CreatePortMenu();
    TQRCCustomButton* MakeButton(wxWindowID id, const wxPoint& at, const wxSize& size, const char* normal,
                                 const char* active);
    void AppendPortMenuItem(const std::string& name);
    // The unsaved-changes question (with Cancel besides Yes and No when asked); true for Yes.
    bool MayDropChanges(bool withCancel);
    // Writes the document to the mapping file's path; true when written.
    bool WriteDocument();
    void ShowPathInField(const wxString& path);

    wxTimer m_EraseTimer;
    wxTimer m_MIDIIdleTimer;
    wxTimer m_IgnoreTimer;
    wxString m_PreviousMIDIText;
    wxString m_LastEventText;
    wxString m_PreviousKeyText;
    int m_LastLearnedSlot;
    wxPoint m_DragOffset;
    wxBitmap* m_SkinBitmap;
    TQRCCustomButton* m_PortSelector;
    int m_PortLabelMargin;
    CActionButton* m_CommandButtons[kCommandSlotCount];
    TQRCCustomButton* m_TitleLabel;
    TQRCCustomButton* m_EventDisplay;
    wxTextCtrl* m_PathField;
    TQRCCustomButton* m_SaveButton;
    wxMenu* m_PortMenu;
    wxMenu* m_DeleteMenu;
    TQRCCustomButton* m_Enable14Bit;
    ZCKeyEvent m_CurrentKeyEvent;
    ZCMIDIEvent m_CurrentMIDIEvent;
    ZCCommandManager m_CommandList;
    ZCTQRCFile m_MappingFile;
    ZCTQMIDIInPortManager* m_PortManager; // reference counted: released, not deleted
    int16_t m_MSBTable[16][32];
    ZCRNRPNParser m_RNRPNParser;
    ZCTQPipe* m_Pipe;
    std::atomic<bool> m_Closing;
    zxZefraV9_7::zxThread::ThreadHandle m_PipeThread;
    ZCTQAGMIDIInPort* m_PipeFedPort;
    ZSCommandSlot m_Slots[kCommandSlotCount];
    int m_CurrentSlot;
    int m_RightClickedSlot;
    bool m_Dirty;
    bool m_Selected;
    int m_PortMenuCount;
    std::vector<std::string> m_PortMenuNames; // by item, from ID_FIRST_PORT_ITEM
    int m_AssignedValue;
    wxString m_MIDIDumpText;
    int m_MIDIDumpLines;
    wxFont m_LabelFont;
    uint64_t m_ReceivedMIDICount = 0;
    int m_IgnoreTimeMs = 100;

    wxDECLARE_EVENT_TABLE();
};
