// CGroupPropDlg: the modal latency-group dialog, without title bar, drawn from its pictures: the 16
// groups' names, alignment types, values and units, the "Align All" setting over every group, and the
// speed of sound. It reads the engine and never writes it: Ok and Apply hand the dialog to the
// application object, which reads the accessors.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>

class CCustomButton;
class CKillFocusInformer;

class CGroupPropDlg : public wxDialog
{
public:
    // One group's row: name, type button, value, unit button and colour swatch.
    class CGroupElem : public wxPanel
    {
    public:
        CGroupElem(CGroupPropDlg* dialog, wxWindowID id, const wxString& name, const wxBitmap& colour);

        int Group() const { return GetId() - 10; }
        void OnLatencyKillFocus(wxCommandEvent& event);
        void OnGroupNameKillFocus(wxCommandEvent& event);

        CKillFocusInformer* m_pName;
        CCustomButton* m_pType;
        CKillFocusInformer* m_pValue;
        CCustomButton* m_pUnit;
        CCustomButton* m_pColour;
        float m_fValue;
        int m_nUnit;

    private:
        void OnEraseBackground(wxEraseEvent& event);
        void OnPaint(wxPaintEvent& event);
        CGroupPropDlg* m_pDialog;
        wxDECLARE_EVENT_TABLE();
    };

    CGroupPropDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                  const wxSize& size, long style);
    ~CGroupPropDlg() override;

    // Index -1 is Align All, 0 to 15 the groups.
    wxString GetGroupName(int index);
    int GetGroupAlignType(int index);
    int GetGroupAlignValueUnit(int index);
    float GetGroupAlignValue(int index);
    void SetGroupName(int index, const wxString& name);
    void SetGroupAlignType(int index, int type);
    void SetGroupAlignValueAndUnit(int index, int unit, float tenths);
    void SetSpeedOfSound(float metresPerSecond);
    bool AdjustSpeedOfSound(float* metresPerSecond);
    float ConvertLatencyToRequestedUnit(int fromUnit, float value, int toUnit);
    float ConvertMaximumSamplesToRequestedUnit(int unit);
    float GetMaximumFixedLatencyFromGroups();
    bool IsAnyOfTheGroupNamesEmpty();
    void EnableDisableGroupControls(bool enable);
    void EnableApplyButton(bool enable);
    // What a choice of the type or unit pop-up does to the pressed button (index 0-based).
    void ChooseAlignType(CCustomButton* button, int type);
    void ChooseLatencyUnit(CCustomButton* button, int unit);

    CGroupElem* m_pRows[16];
    CCustomButton* m_pAllType;
    CCustomButton* m_pAllUnit;
    CKillFocusInformer* m_pAllValue;
    CKillFocusInformer* m_pSpeedOfSound;
    CCustomButton* m_pOk;
    CCustomButton* m_pCancel;
    CCustomButton* m_pApply;
    CCustomButton* m_pClose;
    float m_fSpeedOfSound;
    unsigned m_nSamplingRate;
    int m_nAllUnit;
    float m_fAllValue;
    wxTimer m_ValidationTimer;

    // The field's look: editable with the light background, or read-only with the dark one.
    static void SetFieldEditable(CKillFocusInformer* field, bool editable);
    // A type or unit button's picture and state.
    void SetChoiceButtonUsable(CCustomButton* button, bool usable);
    // A value as a field shows it in its unit.
    static wxString FormatValue(float value, int unit);
    wxBitmap m_Pictures[24];

private:
    void CreateGUIControls();
    CCustomButton* CreateChoiceButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                      bool typeButton);
    CKillFocusInformer* CreateField(wxWindow* parent, wxWindowID id, const wxString& value,
                                    const wxSize& size, bool valueFilter, int maxLength);
    void OnComboAlignmentTypeSelected(CGroupElem* row);
    void OnComboLatencyUnitSelected(CGroupElem* row, int unit);
    void OnComboAlignAllSelected();
    void OnComboLatencyUnitAllSelected(int unit);
    bool ReadSpeedOfSoundField();
    int MaxPluginLatency(int group, bool* ok);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Pops the menu up over a type or unit button and applies the choice, if any.
    void PopUpChoice(wxCommandEvent& event, wxMenu& menu, int& chosen, bool type);
    void OnAlignTypeClicked(wxCommandEvent& event);
    void OnLatencyUnitClicked(wxCommandEvent& event);
    void OnAlignmentTypeChosen(wxCommandEvent& event);
    void OnLatencyUnitChosen(wxCommandEvent& event);
    void OnOkButtonClicked(wxCommandEvent& event);
    void OnCancelButtonClicked(wxCommandEvent& event);
    void OnApplyButtonClicked(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnLatencyValChanged(wxCommandEvent& event);
    void OnKillFocusSpeedOfSound(wxCommandEvent& event);
    void OnValidationTimer(wxTimerEvent& event);
    void OnLatencyValueAllKillFocus(wxCommandEvent& event);

    void* m_pCore;
    wxMenu m_TypeMenu;
    wxMenu m_UnitMenu;
    int m_nChosenType;
    int m_nChosenUnit;
    wxPoint m_DragOffset;

    wxDECLARE_EVENT_TABLE();
};
