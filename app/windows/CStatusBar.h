// CStatusBar: the main window's bar of show controls and indicators at the top of its client area:
// logo, Show/Setup switch, snapshot pane button, current snapshot name with its drop-down list and
// previous/next buttons, the alert area, the MIDI activity LED, the CPU gauge and the maker's logo.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

class CCustomButton;
class CCustomGauge;
class CLEDBitmapWin;
class TQFrameFace;
class wxBoxSizer;
class wxMenu;

class CStatusBar : public wxPanel
{
public:
    // The fixed slot widths of the row, left to right; the row is 1,013 pixels wide.
    static const int kSlotWidths[13];

    CStatusBar(TQFrameFace* frame, wxWindowID id, const wxPoint& pos = wxPoint(0, 0),
               const wxSize& size = wxSize(-1, 31), long style = wxBORDER_NONE);
    ~CStatusBar() override;

    void CreateChildControls();
    // Centres the row of fixed slots in the bar; a narrower bar cuts it off at the right.
    bool Layout() override;
    void SetStatusBarAlert(const wxString& text, bool bold, const wxColour& colour);
    void RemoveAlert();
    void GetCPUUsage();
    // Shows a CPU load in the gauge; 85 % and more raise the overload alert; -1 is the error mark.
    void ShowCPUUsage(int percent);
    void IndicateDropout();
    void SetSnapshotName(const wxString& name);
    void StartBlinkingMIDILED();
    void StopBlinkingMIDILED();
    void UpdateShowConfigButtonBasedOnOperationMode();
    void ShowTamselIndicationInStatusBar();

    // Fills the drop-down list's menu with the stored snapshots (first id 13); the count appended.
    int FillSnapshotMenu(wxMenu& menu) const;

    CCustomButton* GetAlertArea() const { return m_pAlertArea; }
    CCustomButton* GetShowConfigButton() const { return m_pShowConfigButton; }
    CLEDBitmapWin* GetMIDILED() const { return m_pMIDILED; }
    CCustomGauge* GetCPUGauge() const { return m_pCPUGauge; }
    CCustomButton* GetSnapshotPaneButton() const { return m_pSnapshotPaneButton; }
    CCustomButton* GetSnapshotNameField() const { return m_pSnapshotNameField; }
    CCustomButton* GetPrevButton() const { return m_pPrevButton; }
    CCustomButton* GetNextButton() const { return m_pNextButton; }
    CCustomButton* GetTamselIndicator() const { return m_pTamselIndicator; }
    const wxString& GetAlertText() const { return m_strAlertText; }
    const wxTimer& GetAlertTimer() const { return m_AlertTimer; }
    int GetChosenMenuId() const { return m_nChosenMenuId; }

    bool m_bTamselOn;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnShowButtonToggle(wxCommandEvent& event);
    void OnSnapshotButtonClick(wxCommandEvent& event);
    void OnSnapshotPrevButtonClick(wxCommandEvent& event);
    void OnSnapshotNextButtonClick(wxCommandEvent& event);
    void OnSnapshotNameDropdownClick(wxCommandEvent& event);
    void OnMnuSnapshotSelected(wxCommandEvent& event);
    void OnRemoveAlertTimer(wxTimerEvent& event);
    void OnHelpAlertClick(wxCommandEvent& event);

private:
    // Appends the control to the row and pads it to its slot's width.
    void AddToRow(wxWindow* control, int slotWidth);

    TQFrameFace* m_pFrame;
    CCustomButton* m_pAlertArea;
    CCustomButton* m_pShowConfigButton;
    CLEDBitmapWin* m_pMIDILED;
    CCustomGauge* m_pCPUGauge;
    CCustomButton* m_pSnapshotPaneButton;
    CCustomButton* m_pSnapshotNameField;
    CCustomButton* m_pPrevButton;
    CCustomButton* m_pNextButton;
    CCustomButton* m_pTamselIndicator;
    wxBoxSizer* m_pRow;
    int m_nChosenMenuId;
    int m_nNameWidth;
    int m_nNameHeight;
    wxString m_strAlertText;
    wxTimer m_AlertTimer;
    wxBitmap m_Background;
    wxBitmap m_SnapshotsBackground;

    wxDECLARE_EVENT_TABLE();
};
