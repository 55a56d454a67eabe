/*
 * Lets the user put together a list of racks to add, keeping the list in m_Rows and showing it
 * through six row controls that are created once and then shown or hidden. Between clicks the
 * controls hold the newest values, so each change copies them into m_Rows, edits the vector and
 * writes it back with RefreshRows. The row buttons arrive as custom events that carry the row's
 * index. OK copies the controls a last time before the modal loop ends, so the rows can be read
 * from the dialog afterwards.
 */
#include "app/workspace/CAddRackDlg.h"

#include "app/controls/TQToolkitMinimum.h"
#include "app/base/TQGuiUtilities.h"
#include "app/workspace/CAddRackRowCtrl.h"
#include "app/workspace/TQWorkspaceEvents.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace
{

const int kOkId = 1001;
// Must equal the constant of the same name in CAddRackRowCtrl.cpp, because each row subtracts it
// from its own id to find its index. The six rows take 6099 to 6104.
const int kFirstRowId = 6099;

} // namespace

wxBEGIN_EVENT_TABLE(CAddRackDlg, wxDialog) EVT_CLOSE(CAddRackDlg::OnClose) EVT_SHOW(CAddRackDlg::OnShown)
    EVT_BUTTON(kOkId, CAddRackDlg::OnOk)
        EVT_COMMAND_RANGE(kFirstRowId, kFirstRowId + 6, wxEVT_REMOVE_BTN_CLICK, CAddRackDlg::OnRemoveRow)
            EVT_COMMAND_RANGE(kFirstRowId, kFirstRowId + 6, wxEVT_ADD_BTN_CLICK, CAddRackDlg::OnAddRow)
                wxEND_EVENT_TABLE()

                    CAddRackDlg::CAddRackDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style & ~(wxCLOSE_BOX | wxMINIMIZE_BOX)),
      m_pCancelButton(nullptr), m_pOkButton(nullptr), m_pMainSizer(nullptr),
      m_pButtonSizer(nullptr), m_pRowCtrls{}
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    CreateGUIControls();
}

void CAddRackDlg::CreateGUIControls()
{
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);
    // The controls and the first entry of m_Rows have to exist before RefreshRows, which
    // dereferences all six pointers.
    CreateRackRows();
    RefreshRows();
    m_pButtonSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pOkButton = new wxButton(this, kOkId, "&OK", wxDefaultPosition, wxSize(75, 25), 0, wxDefaultValidator,
                               "m_pOkBtn");
    m_pButtonSizer->Add(m_pOkButton, 0, wxRIGHT, 5);
    m_pCancelButton = new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxSize(75, 25), 0,
                                   wxDefaultValidator, "m_pCancelBtn");
    m_pButtonSizer->Add(m_pCancelButton, 0, wxRIGHT | wxBOTTOM, 10);
    m_pMainSizer->Add(m_pButtonSizer, 0, wxLEFT, 243);
    Fit();
    Refresh();
    SetTitle("Add Rack");
    SetIcon(wxNullIcon);
    // Centred only after Fit, because the position depends on the final size.
    CentreOnParent(wxBOTH);
    m_pOkButton->SetDefault();
}

void CAddRackDlg::CreateRackRows()
{
    auto* rows = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(rows, 0, wxALL, 10);
    for (int i = 0; i < kMaxRows; ++i)
    {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        rows->Add(box, 0, wxTOP, 5);
        m_pRowCtrls[i] = new CAddRackRowCtrl(this, kFirstRowId + i, wxPoint(0, 0));
        box->Add(m_pRowCtrls[i], 0, wxALIGN_CENTER_VERTICAL, 0);
    }
    m_Rows.assign(1, ZCTQ_ADD_RACK_ROW{1, 1});
    Fit();
    Refresh();
}

// Counts from the controls, so edits not yet copied to m_Rows are included, while m_Rows.size()
// keeps hidden rows out. Two visible rows of 3 and 4 give 7.
int CAddRackDlg::GetTotalNumberOfRacks() const
{
    int total = 0;
    for (size_t i = 0; i < m_Rows.size() && i < static_cast<size_t>(kMaxRows); ++i)
        total += m_pRowCtrls[i]->GetNumberOfRacks();
    return total;
}

void CAddRackDlg::UpdateDataValuesFromControls()
{
    for (size_t i = 0; i < m_Rows.size() && i < static_cast<size_t>(kMaxRows); ++i)
    {
        m_Rows[i].count = m_pRowCtrls[i]->GetNumberOfRacks();
        m_Rows[i].rackMode = m_pRowCtrls[i]->GetRackType();
    }
}

// Inserts below the given row: with rows A, B, C, row 0 gives A, new, B, C. A negative row
// appends, a row past the end does nothing, and a seventh row is refused.
void CAddRackDlg::AddNewRow(int row)
{
    const int count = static_cast<int>(m_Rows.size());
    if (count >= kMaxRows)
        return;
    const ZCTQ_ADD_RACK_ROW fresh{1, 1};
    if (row < 0 || row == count - 1)
        m_Rows.push_back(fresh);
    else if (row < count - 1)
        m_Rows.insert(m_Rows.begin() + row + 1, fresh);
}

void CAddRackDlg::RemoveRow(int row)
{
    // The dialog always keeps one row.
    if (row >= 0 && row < static_cast<int>(m_Rows.size()) && m_Rows.size() > 1)
        m_Rows.erase(m_Rows.begin() + row);
}

void CAddRackDlg::RefreshRows()
{
    const int count = static_cast<int>(m_Rows.size());
    for (int i = 0; i < kMaxRows; ++i)
    {
        CAddRackRowCtrl* row = m_pRowCtrls[i];
        if (i < count)
        {
            row->SetNumberOfRacks(m_Rows[i].count);
            row->SetRackType(m_Rows[i].rackMode);
            row->Show();
        }
        else
            row->Hide();
        // "-" is off only when the first row is the sole one, "+" only on the sixth row when all
        // six are in use; AddNewRow ignores the other "+" buttons of a full list.
        row->GetRemoveButton()->Enable(i != 0 || count != 1);
        row->GetAddButton()->Enable(i != kMaxRows - 1 || count != kMaxRows);
    }
    Fit();
    Refresh();
}

int CAddRackDlg::RowOf(const wxCommandEvent& event)
{
    auto* data = dynamic_cast<ZCCUSTOM_EVENT_CLIENT_DATA*>(event.GetClientObject());
    // The handlers drop -1 before going further, since AddNewRow would take a negative row as a
    // request to append.
    return data != nullptr ? data->m_nValue : -1;
}

void CAddRackDlg::OnShown(wxShowEvent& event)
{
    // Every row's texts and signs whole in the toolkit's own font.
    if (event.IsShown())
        TQFitControlsToToolkit(this);
    event.Skip();
}

void CAddRackDlg::OnClose(wxCloseEvent&)
{
    // EndModal is valid only while the dialog runs modally.
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void CAddRackDlg::OnOk(wxCommandEvent&)
{
    UpdateDataValuesFromControls();
    EndModal(wxID_OK);
}

void CAddRackDlg::OnRemoveRow(wxCommandEvent& event)
{
    const int row = RowOf(event);
    if (row < 0)
        return;
    // Without this copy RefreshRows would overwrite what the user has typed. With counts 3, 5, 7,
    // removing row 1 leaves 3, 7: the second control then shows 7 and the third is hidden.
    UpdateDataValuesFromControls();
    RemoveRow(row);
    RefreshRows();
}

void CAddRackDlg::OnAddRow(wxCommandEvent& event)
{
    const int row = RowOf(event);
    if (row < 0)
        return;
    UpdateDataValuesFromControls();
    AddNewRow(row);
    RefreshRows();
}
