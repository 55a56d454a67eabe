/*
 * Builds one line of rack-count and rack-mode controls and converts between what they show and
 * plain numbers. The row knows nothing of its neighbours: a press on "+" or "-" becomes a custom
 * event to the parent, carrying an index worked out from the panel's window id. The parent does
 * the inserting or removing and then writes new values back through the two setters.
 */
#include "app/workspace/CAddRackRowCtrl.h"

#include "app/controls/CCustomSpinCtrl.h"
#include "app/controls/TQToolkitMinimum.h"
#include "app/base/TQGuiUtilities.h"
#include "app/workspace/TQWorkspaceEvents.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

// Every row uses the same two button ids. That works because each panel handles its own buttons
// and does not skip the event, so the parent sees only the custom event with the row's id.
const int kAddButtonId = 6199;
const int kRemoveButtonId = 6200;
// Has to stay equal to the first row id the dialog hands out, or every reported index shifts.
const int kFirstRowId = 6099;

} // namespace

wxBEGIN_EVENT_TABLE(CAddRackRowCtrl, wxPanel)
    EVT_BUTTON(kRemoveButtonId, CAddRackRowCtrl::OnRemoveRackRowBtnClick)
        EVT_BUTTON(kAddButtonId, CAddRackRowCtrl::OnAddRackRowBtnClick) wxEND_EVENT_TABLE()

            CAddRackRowCtrl::CAddRackRowCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    CreateGUIControls();
}

void CAddRackRowCtrl::CreateGUIControls()
{
    const wxFont font(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->SetMinSize(360, 20);
    SetSizer(sizer);
    m_pAddLabel =
        new wxStaticText(this, 1003, "Add", wxDefaultPosition, wxDefaultSize, 0, "WxStaticRackType");
    m_pAddLabel->SetFont(font);
    sizer->Add(m_pAddLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    // The limits 1 to 64 are set here alone; SetNumberOfRacks checks only the lower one.
    m_pCount = new CCustomSpinCtrl(this, 1002, "1", wxPoint(87, 10), wxSize(50, 21), wxSP_ARROW_KEYS, 1, 64,
                                   1, "WxSpinCtrlNoOfRacks");
    sizer->Add(m_pCount, 0, wxLEFT, 15);
    m_pNewLabel =
        new wxStaticText(this, 1003, "New", wxDefaultPosition, wxDefaultSize, 0, "WxStaticRackType");
    m_pNewLabel->SetFont(font);
    sizer->Add(m_pNewLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);
    // GetRackType and SetRackType compare and set these exact words, so a changed caption must be
    // changed in all three places. The box is read-only, so the user can pick but not type.
    const wxString modes[] = {"Mono", "Stereo", "Mono-to-Stereo"};
    m_pMode = new wxComboBox(this, 1004, "Mono", wxDefaultPosition, wxSize(120, 21), 3, modes,
                             wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "WxComboRackType");
    sizer->Add(m_pMode, 0, wxLEFT, 15);
    m_pRacksLabel =
        new wxStaticText(this, 1005, "Racks", wxDefaultPosition, wxDefaultSize, 0, "WxStaticRackType");
    m_pRacksLabel->SetFont(font);
    sizer->Add(m_pRacksLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);
    m_pAddButton = new wxButton(this, kAddButtonId, "+", wxDefaultPosition, wxSize(28, 21), 0,
                                wxDefaultValidator, "WxCancelButton");
    m_pAddButton->SetFont(font);
    sizer->Add(m_pAddButton, 0, wxLEFT, 15);
    m_pRemoveButton = new wxButton(this, kRemoveButtonId, "-", wxDefaultPosition, wxSize(28, 21), 0,
                                   wxDefaultValidator, "WxOkButton");
    m_pRemoveButton->SetFont(font);
    sizer->Add(m_pRemoveButton, 0, wxLEFT | wxRIGHT, 5);
    // Every text whole and each button's sign shown, at the toolkit's least for them (measured
    // again once the dialog is shown).
    for (wxWindow* control : GetChildren())
        TQKeepToolkitMinimum(control);
    // Fitted last, after the minimum sizes are set, so the panel is wide enough for them.
    sizer->Fit(this);
}

int CAddRackRowCtrl::GetNumberOfRacks() const
{
    return m_pCount->GetValue();
}

// Zero and negative counts are refused with false, and the count already shown stays.
bool CAddRackRowCtrl::SetNumberOfRacks(int count)
{
    if (count <= 0)
        return false;
    m_pCount->SetValue(count);
    m_pCount->SetSelection(0, 3);
    return true;
}

int CAddRackRowCtrl::GetRackType() const
{
    // CmpNoCase compares whole strings, so "Mono" does not match "Mono-to-Stereo" and the order of
    // the tests is free.
    const wxString text = m_pMode->GetValue();
    if (text.CmpNoCase("Mono") == 0)
        return 1;
    if (text.CmpNoCase("Stereo") == 0)
        return 2;
    if (text.CmpNoCase("Mono-to-Stereo") == 0)
        return 3;
    return 255;
}

// A mode outside 1 to 3 leaves the selection as it is and returns false. That includes the 255
// GetRackType can return, so that value does not survive a round trip.
bool CAddRackRowCtrl::SetRackType(int mode)
{
    switch (mode)
    {
    case 3:
        m_pMode->SetValue("Mono-to-Stereo");
        return true;
    case 2:
        m_pMode->SetValue("Stereo");
        return true;
    case 1:
        m_pMode->SetValue("Mono");
        return true;
    default:
        return false;
    }
}

void CAddRackRowCtrl::FireAtParent(int eventType)
{
    ZCCUSTOM_EVENT_CLIENT_DATA row;
    // The third row has id 6101, which gives index 2. The record is a local and ends with this
    // call, so no receiver may keep a pointer to it.
    row.m_nValue = GetId() - kFirstRowId;
    TQWxSendCustomEvent(GetParent(), eventType, GetId(), &row);
}

void CAddRackRowCtrl::OnRemoveRackRowBtnClick(wxCommandEvent&)
{
    FireAtParent(wxEVT_REMOVE_BTN_CLICK);
}

void CAddRackRowCtrl::OnAddRackRowBtnClick(wxCommandEvent&)
{
    FireAtParent(wxEVT_ADD_BTN_CLICK);
}
