// CAddRackDlg: the modal dialog that asks for several new racks at once, in up to six rows of a count
// and a rack mode.
#pragma once

#include <wx/dialog.h>

#include <vector>

class CAddRackRowCtrl;
class wxBoxSizer;
class wxButton;

// One row of the dialog.
struct ZCTQ_ADD_RACK_ROW
{
    int count;    // 1 to 64
    int rackMode; // 1 mono, 2 stereo, 3 mono-to-stereo, 255 another text
};

class CAddRackDlg : public wxDialog
{
public:
    static const int kMaxRows = 6;

    CAddRackDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);

    int GetTotalNumberOfRacks() const;
    void UpdateDataValuesFromControls();
    void AddNewRow(int row);
    void RemoveRow(int row);
    void RefreshRows();
    const std::vector<ZCTQ_ADD_RACK_ROW>& GetRows() const { return m_Rows; }
    CAddRackRowCtrl* GetRowControl(int row) const
    {
        return row >= 0 && row < kMaxRows ? m_pRowCtrls[row] : nullptr;
    }

    void OnClose(wxCloseEvent& event);
    void OnShown(wxShowEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnRemoveRow(wxCommandEvent& event);
    void OnAddRow(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void CreateRackRows();
    static int RowOf(const wxCommandEvent& event);

    wxButton* m_pCancelButton;
    wxButton* m_pOkButton;
    wxBoxSizer* m_pMainSizer;
    wxBoxSizer* m_pButtonSizer;
    CAddRackRowCtrl* m_pRowCtrls[kMaxRows];
    std::vector<ZCTQ_ADD_RACK_ROW> m_Rows;

    wxDECLARE_EVENT_TABLE();
};
