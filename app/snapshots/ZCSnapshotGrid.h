// ZCSnapshotGrid: the list of the 1,000 snapshot slots inside the snapshot pane, a number column and
// a name column, with the current snapshot's row and the hot snapshots marked by its own renderer.
#pragma once

#include <wx/grid.h>

class wxImageList;

class ZCSnapshotGrid : public wxGrid
{
public:
    // Draws the number column itself, the current snapshot's row (blue number cell, bold name) and
    // the hot snapshots (red name cell with the hot slot's mark at its right end).
    class ZCSnapShotCellRenderer : public wxGridCellStringRenderer
    {
    public:
        explicit ZCSnapShotCellRenderer(wxImageList* hotImages);

        void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                  bool isSelected) override;
        wxGridCellRenderer* Clone() const override;

        bool SetBoldItem(int row);
        int GetBoldItem() const { return m_nBoldRow; }
        bool SetHotSnapshotItem(int row, int hotSlot);
        void ClearHotSnapshotItems();
        int GetHotSnapshotItem(int hotSlot) const;
        // The hot slot that the row holds, -1 for none.
        int GetHotSlotOfRow(int row) const;

    private:
        int m_nBoldRow;
        int m_HotRows[8];
        wxImageList* m_pHotImages;
    };

    static constexpr int kRows = 1000;

    ZCSnapshotGrid(wxWindow* parent, wxWindowID id, wxImageList* hotImages, const wxPoint& pos,
                   const wxSize& size);

    bool SetSnapshotName(int row, const wxString& name);
    bool SetBoldItem(int row);
    int GetBoldItem() const;
    bool SetHotSnapshotItem(int row, int hotSlot);
    void ClearHotSnapshotItems();
    int GetHotSnapshotItem(int hotSlot) const;
    bool GetSelectedSnapshots(wxArrayInt& rows, bool sorted) const;
    bool IsMultipleSelected() const;
    bool MakeEditable(int row, int column);

    ZCSnapShotCellRenderer* GetSnapshotRenderer() const { return m_pRenderer; }

    void OnKeyDown(wxKeyEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnEditorHidden(wxGridEvent& event);

private:
    ZCSnapShotCellRenderer* m_pRenderer;

    wxDECLARE_EVENT_TABLE();
};
