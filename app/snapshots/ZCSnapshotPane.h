// ZCSnapshotPane: the docked panel beside the rack workspace from which snapshots are stored,
// recalled, named, annotated, moved, imported and deleted, the eight hot snapshots assigned and the
// propagate mode switched. It owns no snapshot data: every list is read from the engine at each
// rebuild, and the snapshot commands go to the main frame.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/timer.h>

class CCustomButton;
class CKillFocusInformer;
class TQFrameFace;
class ZCSnapshotGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxMenu;
class wxStaticBitmap;

class ZCSnapshotPane : public wxPanel
{
public:
    ZCSnapshotPane(TQFrameFace* frame, wxWindowID id = 1045, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(240, 600), long style = wxBORDER_NONE);
    ~ZCSnapshotPane() override;

    void UpdateSnapshotList();
    void ClearSnapshotList();
    void SelectSnapshot(int row);
    void SelectSnapshots(int first, int last);
    void ClearSelection();
    void ReallyClearSelection();
    void MakeSnapshotVisible(int row);
    void SetFocusOnSnapshot();
    void GetSelectedSnapshots(wxArrayInt& rows, bool sorted) const;
    int GetSelectedSnapshotsCount() const;
    bool IsMultipleSelected() const;
    bool IsSnapshotSelectionContiguous() const;
    void SetSelectedItemForCopy(int row);
    void UpdateNotesArea(int row);
    void ShowSnapshotNote(const wxString& text);
    void DisableUserNote(const wxString& text);
    void ClearSnapshotNote();
    void GetCurrentUserNote(wxString& text) const;
    void UpdatePropagateButtonState();
    void EnableMenuItemsForUsedSnapshot(const ZCTQ_SNAPSHOT_INFO& info);
    // Hot item 6032 + hotSlot in italics for weight 93, plain for 90.
    void UpdateHotItemFont(int hotSlot, int weight);
    void CreateSnapshotButton(int id, const wxString& word, wxPoint& pos);

    // Sets the context menu's items for a right click on the row (everything but the pop-up);
    // false when the row is none.
    bool PrepareContextMenu(int row);

    ZCSnapshotGrid* GetGrid() const { return m_pGrid; }
    CKillFocusInformer* GetNotesArea() const { return m_pNotes; }
    wxMenu* GetContextMenu() const { return m_pContextMenu; }
    CCustomButton* GetButton(int id) const;
    int GetRightClickedRow() const { return m_nRightClickedRow; }
    bool IsHotItemItalic(int hotSlot) const;
    // The snapshot whose note the notes area shows, -1 for none.
    int GetNoteSnapshot() const { return m_nNoteSnapshot; }
    const wxTimer& GetBlinkTimer() const { return m_BlinkTimer; }
    wxImageList& GetHotImages() { return m_HotImages; }

    void OnClose(wxCloseEvent& event);
    void StoreClicked(wxCommandEvent& event);
    void MnuStoreAsClicked(wxCommandEvent& event);
    void StoreAsClicked(wxCommandEvent& event);
    void RecallButtonClicked(wxCommandEvent& event);
    void DuplicateClicked(wxCommandEvent& event);
    void DeleteClicked(wxCommandEvent& event);
    void NextClicked(wxCommandEvent& event);
    void PrevClicked(wxCommandEvent& event);
    void RenameMenuClicked(wxCommandEvent& event);
    void SnapshotListItemRightClicked(wxGridEvent& event);
    void SnapshotListItemActivated(wxGridEvent& event);
    void SnapshotRenamed(wxGridEvent& event);
    void OnSnapshotSelected(wxGridEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);
    void SetSnapshotAsHot(wxCommandEvent& event);
    void OnPropogateOnOffToggle(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnNotesChange(wxCommandEvent& event);
    void OnNotesKillFocus(wxCommandEvent& event);
    void CutClicked(wxCommandEvent& event);
    void CopyClicked(wxCommandEvent& event);
    void PasteClicked(wxCommandEvent& event);
    void ImportClicked(wxCommandEvent& event);
    void MoveSnapshotTo(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void BuildContextMenu();
    // Raises the main frame's menu command, with the client data when given.
    void SendFrameCommand(int id, wxClientData* data = nullptr);
    // Stores a note the user changed for the snapshot it was written for.
    void StorePendingNote();
    void SetPropagateImages(const wxBitmap& normal, const wxBitmap& pressed);
    void SetItemEnabled(int id, bool enable);

    TQFrameFace* m_pFrame;
    wxStaticBitmap* m_pTitle;
    wxPanel* m_pButtonPanel;
    wxStaticBitmap* m_pButtonBackground;
    CCustomButton* m_pButtons[9];
    ZCSnapshotGrid* m_pGrid;
    wxStaticBitmap* m_pNotesTitle;
    CKillFocusInformer* m_pNotes;
    wxMenu* m_pContextMenu;
    int m_nRightClickedRow;
    wxTimer m_BlinkTimer;
    bool m_bBlinkPhase;
    wxBitmap m_PropagateOn;
    wxBitmap m_PropagateOff;
    wxBitmap m_PropagateBlink;
    wxImageList m_HotImages;
    bool m_bNotesMarkDirty;
    bool m_HotItalic[8];
    // The snapshot whose note the notes area shows and whether the user changed the text since.
    int m_nNoteSnapshot;
    bool m_bNoteEdited;

    wxDECLARE_EVENT_TABLE();
};
