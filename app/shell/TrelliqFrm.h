// TrelliqFrm: the application's main window. Owns the workspace windows, the timers that drive the
// engine, the progress dialog and the recent-session list; dispatches the engine's notifications
// and carries out remote-control commands.
#pragma once

#include "app/base/TQFrameFace.h"
#include "app/shell/TQRemoteControlTypes.h"
#include "app/shell/ZCRunLoopTimer.h"
#include "engineapi/TQCTypes.h"

#include <wx/clntdata.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <vector>

class CCustomScrollBar;
class CRackWrapper;
class CStatusBar;
class CTrelliqContainer;
class CTrelliqView;
class HotPluginWindow;
class ZCCustomMenuBar;
class ZCSnapshotPane;
class ZCTamselRackWindow;
class ZCTrelliqControllerStrip;
class ZCTrelliqEscapeFullScreen;
class wxBoxSizer;
class wxFileConfig;
class wxMenu;
class wxSizerItem;
class wxProgressDialog;

// The custom event types of the main frame, made at program start.
extern const wxEventType wxEVT_RACK_EXCEEDS_GROUPLATENCY;
extern const wxEventType wxEVT_HANDLE_PLUGIN_SELECTED_CALLBACK;
extern const wxEventType wxEVT_UPDATE_HOT_PLUGIN_WINDOW;
extern const wxEventType wxEVT_UPDATE_RACK_NAME;
extern const wxEventType wxEVT_TRELLIQ_REMOTE_SHUTDOWN;
extern const wxEventType wxEVT_TRELLIQ_BREAK_MIRROR;

class TrelliqFrm;

// The scrolled area that holds the rack container; its scroll events go to the frame.
class ZCScrolledWindow : public wxScrolledWindow
{
public:
    ZCScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name);
    ~ZCScrolledWindow() override;
    void OnScroll(wxScrollWinEvent& event);

    TrelliqFrm* m_pFrame;

private:
    wxDECLARE_EVENT_TABLE();
};

class TrelliqFrm : public TQFrameFace
{
public:
    // The payload of the events the frame posts to itself: a rack index.
    class CEVT_OBJ : public wxClientData
    {
    public:
        ~CEVT_OBJ() override;
        int value = 0;
    };

    TrelliqFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
               const wxSize& size, long style);
    ~TrelliqFrm() override;

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void DoGiveHelp(const wxString& text, bool show) override;
    void CreateGUIControls();

    // Engine notifications and remote commands.
    int CoreCallback(unsigned long reason, void* data);
    int RemoteControlCallback(int command, void* data);
    int HandleRackLoadedCallback(ZCTQ_RACK_INFO* info);
    int HandleAudioDeviceSampleRateChangeCallback(int rate);
    int HandleAudioDeviceBufferSizeChangeCallback(void* data);
    int HandleAudioDeviceResetCallback();
    int HandleAudioDeviceStateChangeCallback();
    int HandleAudioDeviceStoppedStreamingCallback(void* data);
    int HandleRackSelectedCallback(int slot);
    int HandleControlRackActiveCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackByPassCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackMuteCallback(ZCTQ_RACK_INFO* info);
    int HandleRackChannelsCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackNameCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackIndexCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackGroupCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackModeCallback(ZCTQ_RACK_INFO* info);
    int HandleControlRackRecallSafeCallback(ZCTQ_RACK_INFO* info);
    int HandleHotSnapshotCallback(ZCTQ_SNAPSHOT_INFO* record);
    int HandleClosePreviousPluginGUIIfOpenCallback(int slot);
    int HandleRackContentAboutToChangeCallback(int action);
    int HandleRemoteControlConfigurationChangeCallback();
    int HandleControlRackDeleteCallback();
    int HandleRackExceedsGroupLatencyCallback(int slot);
    int HandlePluginSelectedCallback(int slot);
    int HandleControlValueChangeCallback(int* controlIndex);
    int HandleIsViewScrolledChangeCallback();
    int HandleSideChainActiveChanged(int slot);
    int HandleTamselOnOffGUIIndication(int on);
    int HandleRestoreSnapshotCallback(void* snapshotData);
    void HandlePostedMessageOfExceededLatency(wxCommandEvent& event);
    void HandlePostedMessageOfPluginSelection(wxCommandEvent& event);
    void UpdateHotPluginWindow(wxCommandEvent& event);
    void UpdateRackName(wxCommandEvent& event);
    void OnTrelliqRemoteShutdown(wxCommandEvent& event);
    void OnTrelliqBreakMirror(wxCommandEvent& event);
    int VerifiedSnapshotIndexForConsole(int position, int& occupied);

    // Idle pump, timers and keys.
    bool PreventIdleProcessing(bool hold);
    void OnDoIdleTimer(wxTimerEvent& event);
    void OnCPUUsageTimer(wxTimerEvent& event);
    void OnMIDILEDTimer(wxTimerEvent& event);
    void StartProgressBar(const wxString& title, const wxString& message);
    void OnChar(wxKeyEvent& event);
    bool HandleNavigationKeyEvent(int keyCode);
    bool HandlePluginNavigation(int engineKeyCode, CRackWrapper* rack);
    bool IsRackKeyEventToBeRestricted(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void HandleMouseWheelFromChainer(int rotation);
    void OnScroll(wxScrollWinEvent& event);
    int CalculateDeltaToBeApplied(int valueKind, int controlType, int& delta);

    // Window events.
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnFrameMaximized(wxMaximizeEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuUpdate(wxUpdateUIEvent& event);

    // Menu commands.
    void MnuNewSessionClick(wxCommandEvent& event);
    void MnuOpenSessionClick(wxCommandEvent& event);
    void MnuOpenRecentSessionClick(wxCommandEvent& event);
    void MnuCloseSessionClick(wxCommandEvent& event);
    void MnuSaveSessionClick(wxCommandEvent& event);
    void MnuSaveSessionAsClick(wxCommandEvent& event);
    void MnuSaveSessionAsTemplateClick(wxCommandEvent& event);
    void MnuPreferencesClick(wxCommandEvent& event);
    void MnuExitClick(wxCommandEvent& event);
    void MnuAddRackClick(wxCommandEvent& event);
    void MnuUndo(wxCommandEvent& event);
    void MnuRedo(wxCommandEvent& event);
    void MnuCut(wxCommandEvent& event);
    void MnuCopy(wxCommandEvent& event);
    void MnuPaste(wxCommandEvent& event);
    void MnuDuplicate(wxCommandEvent& event);
    void MnuDelete(wxCommandEvent& event);
    void MnuSelectAll(wxCommandEvent& event);
    void MnuDeselectAll(wxCommandEvent& event);
    void MnuShowMode(wxCommandEvent& event);
    void MnuConfigMode(wxCommandEvent& event);
    void MnuOpenSnapshotWinClick(wxCommandEvent& event);
    void MnuNormalMode(wxCommandEvent& event);
    void MnuOverviewMode(wxCommandEvent& event);
    void MnuRackviewMode(wxCommandEvent& event);
    void OnMenuControllerStripClicked(wxCommandEvent& event);
    void OnHotPluginPanel(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void MnuAutoRouteAllRacksClick(wxCommandEvent& event);
    void MnuActivateRacks(wxCommandEvent& event);
    void MnuBypassRacks(wxCommandEvent& event);
    void MnuMuteRacks(wxCommandEvent& event);
    void OnShowHideTamselRack(wxCommandEvent& event);
    void OnMenuGroupPropertiesClicked(wxCommandEvent& event);
    void MnuStoreSnapshotClick(wxCommandEvent& event);
    void MnuStoreSnapshotAsClick(wxCommandEvent& event);
    void MnuRecallNext(wxCommandEvent& event);
    void MnuRecallPrev(wxCommandEvent& event);
    void MnuPropagateMode(wxCommandEvent& event);
    void MnuMoveSnapshotTo(wxCommandEvent& event);
    void MnuAboutTrelliq(wxCommandEvent& event);
    void MnuOpenTrelliqManual(wxCommandEvent& event);
    void MnuGoToZefraWebsiteClick(wxCommandEvent& event);

    // Sessions.
    bool NewSession(bool reuseWorkingFile, bool addInfo);
    bool DoOpenSession(wxString path, bool recovering, bool forImport, bool extraFlag1, bool fromTemplate,
                       bool extraFlag2, bool quiet);
    bool LoadSessionFile(const char* path, bool quiet);
    bool SaveSession(const char* path, bool asExport, bool asTemplate, bool markClean,
                     ZCTQ_SESSION_FILE_FORMAT format);
    bool DoForceCloseSession(bool showWait, bool reconnectAudio, bool quiet);
    bool RecoverSessionFile(int recoveryType, bool quiet);
    void UpdateApplicationTitle();
    void ShowSessionTemplateDlg();

    // Snapshots.
    int DoStoreSnapshot(bool ask);
    int DoRecallSnapshot(int number, bool skipQuestion);
    void DoRecallNext();
    void DoRecallPrev();
    void DoRenameSnapshot(int number, const wxString& name);
    int DoDeleteSnapshot(const std::vector<int>& numbers);
    int DoDuplicateSnapshot(int number);
    void ImportSnapshot();
    void GetSelectedSnapshots(bool* selected);

    // Edit commands.
    bool ConfirmOperationOnSelectedItems(int kind);
    wxString GetTextForSelectedItem();
    void HandleCopyOperation(bool cut);
    void HandleDeleteOperation(bool ask);
    void DeselectAllRacks();
    void SetPropagateMode(bool on);
    void RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    bool IsRestrictedUndoRedoMenuItemInRackMode(const wxString& label);
    bool IsRestrictedUndoRedoMenuItemInShowMode(const wxString& label);
    bool ShouldFreezeContainer(const wxString& caption);

    // View modes and tool windows.
    void SwitchMode(int mode, wxClientData* payload, bool noSave);
    void ToggleSnapshotPane(bool show);
    void ToggleControllerStrip(bool fromRack);
    void ShowHotPluginPanel(bool show);
    void CheckAndRestoreTamselWindowState(ZCTQ_TAMSEL_WINDOW_STATE_INFO* info);
    void PrepareTamselWindowStateInfo(ZCTQ_TAMSEL_WINDOW_STATE_INFO& info);
    void UpdateTamselWindowStateToDB();
    bool CreateTamselPlugin();
    bool IsTamselAboutBoxOpen();
    void AdjustTamselMenuStateAndText(wxMenu* audioMenu);

    // Application state and audio.
    void SetOperationMode(int mode);
    int AudioStreamingOnOff(bool on);
    void ShowAlertBasedOnOperationMode(const wxString& message, const wxString& shortText);
    void EnableDisableONOFFButtonsForEachRack(int operationMode);
    void UpdateAllRackGroups(bool flag);
    void DisplayMessageOfExceededLatency(const std::vector<int>& racks, int group);

    // Racks and controllers.
    int ShowRack(int slot);
    int RecallHotPlugin(int hotIndex);
    void* GetRackHandleInRackViewMode();
    void HandleControlChangeValue(int value);
    void MoveRackEx(int slot);
    void SetNewRackLocationEx();
    void AdjustScrollingAfterRackAddition(int slot, int count);
    int DoVerticalScrolling(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction, int slot);

    // The idle pump's start and restart: the CPU meter, the idle pass and the run loop's timers, all
    // started by the constructor once the windows exist.
    void StartTimers();
    // Arms the idle pump's one-shot timer for its 42 ms period.
    void RestartIdleTimer();
    // Sessions: the questions before a close, Save and Save As, and checking a file before it opens.
    enum SESSION_FILE_VALIDITY_STATE
    {
        SESSION_FILE_VALID = 0,
        SESSION_FILE_NOT_A_SESSION = 1,
        SESSION_FILE_NEWER_VERSION = 2
    };
    bool OkayToCloseSession();
    bool DoSaveSession();
    bool DoSaveAsSession(bool asExport, bool asTemplate);
    SESSION_FILE_VALIDITY_STATE ValidateSessionFile(const wxString& path, int& major, int& minor);
    void ShowMessageForInvalidSessionFile(const SESSION_FILE_VALIDITY_STATE& state);
    wxString GetSessionFileNameUsingFileDialog(bool forImport);
    bool GetSessionTemplateList(wxArrayString& out);

    // The frame's layout: the root control fills the client area, the status bar and the snapshot
    // pane lie over it, and the root's layout keeps their places free.
    bool Layout() override;

    // Snapshot store and recall, remote-command execution, rack navigation and controllers.
    int DoStoreAsSnapshot(int number, const char* name, bool flag);
    int DoStoreAsSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO* batch);
    void DoStoreHereSnapshot();
    int StoreSnapshot(int number, const wxString& name, bool flag);
    void UpdateGUIAfterStoreSnapshot(int number);
    int DoInsertSnapshot(int number, const char* name);
    bool OkayToDiscardDirtySnapshot(bool flag);
    bool OkayToOverWriteSnapshot(const char* name, int* number);
    int DoRenameSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO* batch);
    int DoSnapshotMove(int from, int to);
    void HandleRackState(RACK_STATE* state);
    void HandleVerboseLog(bool on);
    void NavigateRack(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction);
    void NavigateRackInRackMode(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION& direction);
    void MoveGainSlider(const ZCTQ_GAIN_TYPE& type, const int& value);
    void MoveGainSlider(unsigned slot, const ZCTQ_GAIN_TYPE& type, const int& value);
    void RemoteControlPlugNavigation(const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION& direction);
    void OpenOrCloseSelectedPluginGUI(const bool& unused);
    int HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_DIRECTION direction);
    int SetControllerValueByMidi(ZCTQ_RC_PLUGIN_CONTROL_PARAM* control, ZCTQ_RC_CONTROL_TYPE type);
    int SetControlValueByKeyboard(int index);
    int UpdatePluginController(int delta, int kind);
    int PluginTouchAndTurn(int delta, int kind);
    int TamselTouchAndTurn(int delta, int kind);
    void RecallHotSnapshotNumber(const int& hotIndex);

    // Snapshot list editing: duplicate of the pane's selection from the Edit menu.
    int DoDuplicateSnapshot();
    void DuplicateSnapshot(const wxArrayInt& numbers);

    // Edit commands: the rack view, its selected racks, the undo and redo captions, and the steps of
    // the commands (the copy's engine result; whether a removal of racks was posted).
    CTrelliqView* RackView() const;
    std::vector<int> SelectedRackSlots() const;
    wxString BuildUndoRedoLabel(bool redo);
    int CopySelectedItems();
    bool DeleteSelectedItems(bool endUndoableCommand);
    void UndoOrRedo(bool redo);
    void RestoreSnapshotChangedFlag(bool dirty);
    void OperateOnSelectedRacks(int state, const char* command);

    // Menu state: the blocks of the menus that are updated when they open.
    void UpdateFileMenu();
    void UpdateEditMenu(int view, int operation);
    void UpdateViewMenu(int view);
    void UpdateAudioMenu(wxMenu* audio, int operation);
    void UpdateSnapshotsMenu();

    bool m_bRemoteCommandActive;
    void* m_pRemoteCommandData;
    bool m_bFullScreenPending;
    bool m_bRemoteCloseInProgress;
    int m_nWheelStepCountdown;
    ZCCustomMenuBar* m_pMenuBar;
    ZCScrolledWindow* m_pScrolledWindow;
    wxBoxSizer* m_pMainSizer;
    CCustomScrollBar* m_pVScrollBar;
    CCustomScrollBar* m_pRackViewScrollBar;
    ZCTrelliqEscapeFullScreen* m_pEscapeFullScreen;
    wxProgressDialog* m_pProgressDlg;
    int m_nProgressPercent;
    wxTimer m_CPUTimer;
    wxTimer m_IdleTimer;
    wxTimer m_MIDILEDTimer;
    wxString m_strSessionPath;
    wxString m_strSaveAsPath;
    wxFileHistory m_FileHistory;
    wxFileConfig* m_pConfig;
    bool m_bGroupSettingsBeingApplied;
    int m_nLastRestoredSnapshot;
    int m_nUndoRedoRackIndex;
    bool m_bUndoInProgress;
    bool m_bRedoInProgress;
    HotPluginWindow* m_pHotPluginWindow;
    bool m_bKeyHandledThisTick;

    // The idle pump: set while a tick's engine pass runs; how often its timer was armed; the timer that
    // runs the engine library's run-loop timers.
    bool m_bIdleTickRunning = false;
    unsigned long m_nIdleTimerStarts = 0;
    ZCRunLoopTimer m_RunLoopTimer;

    // The frame's layout: the panel in which the engine's views sit (the first child), and the place
    // kept free in it for the snapshot pane.
    wxWindow* m_pRootControl;
    wxSizerItem* m_pSnapshotPanePlace;

private:
    wxDECLARE_EVENT_TABLE();
};
