// CTrelliqContainer: the rack workspace between the main frame's scroll bars: the left I/O rail, the
// rack view and the right rail. It decides what the Edit commands act on, adds, removes and
// duplicates racks, switches the view modes and keeps the scroll bars in step with them.
#pragma once

#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCTypes.h"

#include <wx/panel.h>

class CCustomScrollBar;
class CIORail;
class CRackWrapper;
class CTrelliqView;
class TQFrameFace;
class wxSizerItem;

class CTrelliqContainer : public wxPanel
{
public:
    CTrelliqContainer(wxWindow* parent, TQFrameFace* frame, CCustomScrollBar* rackScrollBar,
                      CCustomScrollBar* rackViewScrollBar, wxWindowID id, const wxPoint& pos,
                      const wxSize& size, long style);
    ~CTrelliqContainer() override;

    int AddRack(int rackMode, CRackWrapper** out);
    CRackWrapper* AddRackSlot(int rackMode, bool empty);
    int PopulateSlot(int rackMode, int slot, CRackWrapper** out);
    int RemoveRackSlot(int slot);
    void ClearSession();
    void SwitchToOverView();
    void SwitchToTrelliqView();
    void UpdateScrollBarVisibility(int viewMode);
    void SetupScrollBar();
    // While racks are added or removed in a batch (the add-rack dialog, a session opened or closed)
    // the scroll bars, the rails' numbers and their labels are brought up to date once, when the
    // batch ends, instead of after every rack. Batches nest: the outermost one's end brings them up.
    void DeferWorkspaceUpdates(bool defer);
    bool IsThereAnythingToScroll() const;
    int GetHorzScrollerHeight() const;
    void AssureToShowNonEmptyRack();
    void ExplicitCallToScollbarOnSize();
    void ShowRailSpacers(bool show);
    void SetSelectedItemForCopy(ZCClipboardType kind);
    ZCClipboardType GetSelectedItemForPaste() const;
    wxString GetDeviceName() const;
    void UpdateIOChannelNames();
    void UpdateSideChainButton();
    void SetRackSideChainChannel(int channel, int slot, bool mono);
    void SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode, int kind,
                        int slot);
    void SetRackMode(int oldMode, int newMode, int slot);
    void ReorderIndexNumbers();
    void ReloadUntitledSessionOnRollback();
    // A wheel over the rack view or a rack panel: to the scroll bar of the mode, when there is
    // anything to scroll and the mode is not the overview.
    void HandWheelToScrollBar(wxMouseEvent& event);
    // The action-8 work: one rack's removal (also called directly while the engine clears its session).
    void OnRemoveSingleRackRequest(CTrelliqView::CEVT_OBJ& payload);

    CTrelliqView* m_pTrelliqView;
    TQFrameFace* m_pFrame;
    CIORail* m_pLeftRail;
    CIORail* m_pRightRail;
    CCustomScrollBar* m_pRackScrollBar;
    CCustomScrollBar* m_pRackViewScrollBar;
    ZCClipboardType m_nSelectedItemForCopy;
    int m_nHorzScrollBarHeight;
    wxSizerItem* m_pLeftSpacer;
    wxSizerItem* m_pRightSpacer;
    int m_nSavedRackScrollPosition;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScrollUp(wxCommandEvent& event);
    void OnScrollDown(wxCommandEvent& event);
    void OnRackSelected(wxCommandEvent& event);
    void OnTrelliqAction(wxCommandEvent& event);
    void OnRackViewToMultiViewClicked(wxCommandEvent& event);
    void OnSideChainEnableClicked(wxCommandEvent& event);
    void OnShowAddRackDialog(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

private:
    void EnterRackView(int slot);
    void AddOneRackFromMenu(int rackMode);
    void RemoveSeveralRacks(CTrelliqView::CEVT_OBJ& payload);
    void DuplicateRacks(CTrelliqView::CEVT_OBJ& payload);
    void ShowOtherRack(int slot);
    void DeleteAutomixerWindowWhenEmpty();
    CRackWrapper* ShownRack() const;
    // The selected plug-in of the rack shown in rack view (slot -1 without one); the rack or null.
    CRackWrapper* SelectedPluginOfShownRack(ZCTQ_PLUGIN_INFO& info) const;

    bool m_bUpdatingScrollBars;
    int m_nDeferDepth = 0;
    bool m_bScrollBarPending = false;
    bool m_bChannelNamesPending = false;
    bool m_bIndexNumbersPending = false;
    int ViewMode() const;

    wxDECLARE_EVENT_TABLE();
};
