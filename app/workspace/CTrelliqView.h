// CTrelliqView: the panel between the I/O rails that holds one rack strip per slot, always ending
// with an empty slot, and lays them out as a column (normal view), one rack alone (rack view) or a
// grid of overview tiles; it carries the workspace menu. Selection, drag and drop and the operations
// on several racks are its other half (CTrelliqViewSelection.cpp).
#pragma once

#include "app/base/TQGuiUtilities.h"

#include <wx/clntdata.h>
#include <wx/dynarray.h>
#include <wx/panel.h>

#include <vector>

class CRackWrapper;
class CTrelliqContainer;
class wxGenericDragImage;
class wxGridSizer;
class wxMenu;

class CTrelliqView : public wxPanel
{
public:
    // The payload of wxEVT_TRELLIQ_ACTION and wxEVT_RACK_SELECTED.
    class CEVT_OBJ : public wxClientData
    {
    public:
        ~CEVT_OBJ() override;
        int m_nActionCode = 0;
        int m_nRackIndex = 0;
        std::vector<int> m_IndexList;
        wxString m_strText;
        bool m_bCanDrag = false;
        bool m_bEndUndo = false;
        int m_nValue = 0;
    };

    enum _MOUSE_EVENT_TYPE
    {
        MOUSE_BUTTON_PRESSED = 1,
        MOUSE_BUTTON_RELEASED = 2
    };

    enum _STATE_TYPE
    {
        STATE_ACTIVE = 1,
        STATE_BYPASS = 2,
        STATE_MUTE = 3,
        STATE_RECALL_SAFE = 4
    };

    CTrelliqView(CTrelliqContainer* container, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);
    ~CTrelliqView() override;

    // Slots and layout.
    CRackWrapper* GetRackWrapper(int slot) const;
    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }
    int AddRackSlot(int rackMode, bool empty, int yOffset, CRackWrapper*& out);
    int PopulateSlot(int rackMode, int slot);
    int RemoveRackSlot(int slot);
    void SwitchModeRack(int slot);
    void SwitchModeOverview();
    void SwitchModeNormal();
    void SetOverviewSizer(bool on);
    void UpdateOverviewSizerElement(int slot, bool add);
    void InitialiseOverviewModeSizer();
    void AdjustToSize();
    int GetNumberOfRacksInOnePage() const;
    void UpdateSideChainChannels();
    void UpdateSingleRackName(CRackWrapper* strip, const wxString& name);
    void UpdateRecallSafeStatus();
    void SetRackSideChainChannel(int channel, int slot, bool mono);
    void SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode, int kind,
                        int slot);
    void SetRackMode(int oldMode, int newMode, int slot, bool flag);
    void ShowContextMenu();
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    int GetRackViewSlot() const { return m_nRackViewSlot; }
    // Close Session forgets the rack last shown in rack view.
    void SetRackViewSlot(int slot) { m_nRackViewSlot = slot; }
    wxGridSizer* GetOverviewGrid() const { return m_pOverviewGrid; }
    wxMenu* GetWorkspaceMenu() const { return m_pWorkspaceMenu; }
    void SetDragAllowed(bool allowed) { m_bDragAllowed = allowed; }
    // The line that shows where dragged racks will go; shown only while dragging.
    wxWindow* GetDropIndicator() const { return m_pDropIndicator; }
    void SetOverviewEnterSlot(int slot) { m_nOverviewEnterSlot = slot; }
    int GetOverviewEnterSlot() const { return m_nOverviewEnterSlot; }
    // Enables the menu's items for the current state (the work of ShowContextMenu before it pops up);
    // false when the menu is not to open.
    bool PrepareContextMenu();

    // Selection, drag and drop and the multi-rack operations.
    int GetNumRacksSelected() const;
    bool IsRackSelected(int slot) const;
    bool IsRackSelectionContinuous() const;
    wxArrayInt GetSelectedRackIndexes() const;
    void SelectRack(int slot, bool select);
    void SetAllRacksSelection(bool select, int exceptSlot);
    void SetLastSelectedRackIndex(int slot);
    bool AreAllSelectedRacksInSameState(_STATE_TYPE state, bool& out) const;
    void PerformOperationsOnSelectedRacks(_STATE_TYPE state);
    void MoveRack(int source, int target);
    void HandleEnterKeyEventInOverviewMode();
    // The slot Enter opens: the single selected slot, else the slot last shown in rack view, else the
    // slot last selected, else slot 0.
    int GetEnterKeySlot() const;
    void HandleRackSelection(CEVT_OBJ& payload);
    void StartDragging(CEVT_OBJ& payload);
    void PropagateSelectedRacks();
    void AssignGroupToSelectedRacks(int group);
    void SwitchModeOfSelectedRacks(int mode);
    // The main frame's navigation reads where the selection was last changed: the slot a click
    // changed last (the selection anchor) and the last-selected slot; -1 for none.
    int GetAnchorSlot() const { return m_nAnchorSlot; }
    void SetAnchorSlot(int slot) { m_nAnchorSlot = slot; }
    int GetLastSelectedRackIndex() const { return m_nLastSelectedSlot; }

    // Set when the workspace scrolled since the engine last asked.
    bool m_bScrolledSinceAsked;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnTrelliqAction(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddRackMenu(wxCommandEvent& event);
    void OnPreferencesMenu(wxCommandEvent& event);
    void OnPasteRacksMenu(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnRacksScrolled(wxCommandEvent& event);
    void OnLeftDClick(wxMouseEvent& event);

private:
    void CreateWorkspaceMenu();
    // The drop indicator, made as the view's newest child (an older one destroyed).
    void CreateDropIndicator();
    int CurrentViewMode() const;
    // How far the rack scroll bar moved the column, in pixels (negative when scrolled down).
    int ScrollOffset() const;
    // The drop indicator and target for the pointer while racks are dragged.
    void HighlightDropArea(const wxPoint& pointer);
    wxRect OverviewCellRect(int slot) const;
    // Selects the slots the band covers and deselects the others; outside overview, asks the container
    // to scroll when the pointer (its client y, not held to the top edge as the band is) lies below the
    // client area or above it.
    void RackHitTesting(int pointerY);
    void Drop();
    // Whether a drop may go on: the question before a change that touches every snapshot.
    bool MayDropOn(int source, int target) const;
    void MoveBlock(int first, int last, int target);

    std::vector<CRackWrapper*> m_Slots;
    bool m_bCanDrag;
    bool m_bBandSelecting;
    int m_nBandX;
    int m_nBandY;
    int m_nBandWidth;
    int m_nBandHeight;
    bool m_bDragging;
    int m_nDragSource;
    wxGenericDragImage* m_pDragImage;
    int m_nDropTarget;
    int m_nFirstDragged;
    int m_nLastDragged;
    wxWindow* m_pDropIndicator;
    MX_CHILD_WND_STATE m_SavedLayout;
    int m_nRackViewSlot;
    bool m_bDragAllowed;
    wxMenu* m_pWorkspaceMenu;
    CTrelliqContainer* m_pContainer;
    int m_nAnchorSlot;
    int m_nLastSelectedSlot;
    int m_nOverviewEnterSlot;
    wxGridSizer* m_pOverviewGrid;

    wxDECLARE_EVENT_TABLE();
};
