// TQFrameFace: what the workspace, the controls, the dialogs, the snapshot pane and the tool windows
// see of the application's main window: the windows it holds that they reach, and what they ask of it.
#pragma once

#include <wx/frame.h>
#include <wx/string.h>

#include <vector>

class CStatusBar;
class CTrelliqContainer;
class ZCSnapshotPane;
class ZCTamselRackWindow;
class ZCTrelliqControllerStrip;
class wxClientData;
class wxCommandEvent;

class TQFrameFace : public wxFrame
{
public:
    TQFrameFace(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style, const wxString& name);
    ~TQFrameFace() override;

    // The idle pump: held while a message box or prompt is up; the previous hold.
    virtual bool PreventIdleProcessing(bool hold) = 0;

    // View modes and tool windows.
    virtual void SwitchMode(int mode, wxClientData* payload, bool noSave) = 0;
    virtual void ToggleSnapshotPane(bool show) = 0;
    virtual void ToggleControllerStrip(bool fromRack) = 0;
    virtual void ShowHotPluginPanel(bool show) = 0;
    virtual void UpdateTamselWindowStateToDB() = 0;
    virtual void OnFullScreen(wxCommandEvent& event) = 0;

    // Racks: showing, placing and selecting them, their groups and controllers.
    virtual int ShowRack(int slot) = 0;
    virtual int RecallHotPlugin(int hotIndex) = 0;
    virtual void* GetRackHandleInRackViewMode() = 0;
    virtual void HandleControlChangeValue(int value) = 0;
    virtual void MoveRackEx(int slot) = 0;
    virtual void SetNewRackLocationEx() = 0;
    virtual void AdjustScrollingAfterRackAddition(int slot, int count) = 0;
    virtual void DeselectAllRacks() = 0;
    virtual void RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks() = 0;
    virtual void UpdateAllRackGroups(bool flag) = 0;
    virtual void DisplayMessageOfExceededLatency(const std::vector<int>& racks, int group) = 0;

    // Snapshots.
    virtual int DoRecallSnapshot(int number, bool skipQuestion) = 0;
    virtual void DoRecallNext() = 0;
    virtual void DoRecallPrev() = 0;
    virtual void DoRenameSnapshot(int number, const wxString& name) = 0;
    virtual void ImportSnapshot() = 0;
    virtual void GetSelectedSnapshots(bool* selected) = 0;
    virtual void SetPropagateMode(bool on) = 0;

    // Sessions, alerts and the engine's notifications.
    virtual bool RecoverSessionFile(int recoveryType, bool quiet) = 0;
    virtual void ShowAlertBasedOnOperationMode(const wxString& message, const wxString& shortText) = 0;
    virtual int CoreCallback(unsigned long reason, void* data) = 0;

    // The windows the frame holds (none until it makes them), the rack the workspace last made current
    // and the place a new rack goes (-1: none), whether the idle pump is held, and whether the controller
    // strip has a rack to show.
    CStatusBar* m_pStatusBar = nullptr;
    CTrelliqContainer* m_pRackContainer = nullptr;
    ZCSnapshotPane* m_pSnapshotPane = nullptr;
    ZCTrelliqControllerStrip* m_pControllerStrip = nullptr;
    ZCTamselRackWindow* m_pTamselWindow = nullptr;
    int m_nCurrentRack = -1;
    int m_nNewRackLocation = -1;
    bool m_bIdleProcessingPrevented = false;
    bool m_bControllerStripAvailable = false;
};

// The running program's main window, nullptr before it is made and after it is gone. The shell defines
// it beside its own pointer to the frame, as the program defines the toolkit's wxGetApp().
TQFrameFace* TQTheFrame();
