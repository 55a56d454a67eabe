// CAddRackRowCtrl: one row of the add-rack dialog: "Add", a count, "New", a rack mode, "Racks", and
// the "+" and "-" buttons that ask the dialog to insert a row below or remove this one.
#pragma once

#include <wx/panel.h>

class CCustomSpinCtrl;
class wxButton;
class wxComboBox;
class wxStaticText;

class CAddRackRowCtrl : public wxPanel
{
public:
    CAddRackRowCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    int GetNumberOfRacks() const;
    bool SetNumberOfRacks(int count);
    // 1 "Mono", 2 "Stereo", 3 "Mono-to-Stereo", 255 for any other text.
    int GetRackType() const;
    bool SetRackType(int mode);

    CCustomSpinCtrl* GetCountControl() const { return m_pCount; }
    wxComboBox* GetModeControl() const { return m_pMode; }
    wxButton* GetAddButton() const { return m_pAddButton; }
    wxButton* GetRemoveButton() const { return m_pRemoveButton; }

    void OnRemoveRackRowBtnClick(wxCommandEvent& event);
    void OnAddRackRowBtnClick(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void FireAtParent(int eventType);

    wxStaticText* m_pAddLabel;
    CCustomSpinCtrl* m_pCount;
    wxStaticText* m_pNewLabel;
    wxComboBox* m_pMode;
    wxStaticText* m_pRacksLabel;
    wxButton* m_pAddButton;
    wxButton* m_pRemoveButton;

    wxDECLARE_EVENT_TABLE();
};
