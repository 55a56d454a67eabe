// CRackWrapperCntBar: a rack's top bar with its name, group, on/off, bypass, mute, side-chain input and
// listen controls; in rack view the name becomes a button with a list of every rack.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class CCustomButton;
class CInPlaceTextEdit;
class CKillFocusInformer;
class CRackPanel;
class CRackWrapper;
class CTrelliqContainer;
class wxMenu;
class wxMenuItem;
class wxUpdateUIEvent;

class CRackWrapperCntBar : public wxPanel
{
public:
    // The ids of the bar's controls and menu entries.
    enum
    {
        ID_ONOFF = 16,
        ID_BYPASS = 17,
        ID_MUTE = 18,
        ID_GROUP = 19,
        ID_NAME = 20,
        ID_RACKVIEW_NAME = 21,
        ID_GROUP_NONE = 23,
        ID_WORKSPACE_GROUP_NONE = 24,
        ID_GROUP_PROPERTIES = 25,
        ID_SIDECHAIN_LABEL = 28,
        ID_SIDECHAIN = 29,
        ID_LISTEN = 30,
        ID_SIDECHAIN_NONE = 6000,
        ID_SIDECHAIN_FIRST = 6001,
        ID_SIDECHAIN_LAST = 6385,
        ID_RACK_FIRST = 6511,
        ID_RACK_LAST = 6575,
        ID_GROUP_FIRST = 6999,
        ID_GROUP_LAST = 7014,
        ID_WORKSPACE_GROUP_FIRST = 7015
    };

    CRackWrapperCntBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~CRackWrapperCntBar() override;

    // The toggle state of a state button, redrawn.
    void RackOnOffGUI(bool on);
    void RackBypassGUI(bool on);
    void RackMuteGUI(bool on);
    void SetListenToSideChain(bool on);
    // The group button's label and the background of the group (group 0-15; any other: no group).
    void SetGroupInfo(int group, const wxString& name);
    // A side-chain input chosen (sent to the engine), or with channel -2 the engine's own, shown.
    void UpdateSideChain(int channel, bool mono);
    // Relabels the side-chain drop-down only; the flag is not read.
    void UpdateSideChainChannelDisplay(int channel, bool unused);
    void OnRackViewModeChange(int mode);
    // Shows the rack of that slot in rack view and opens its first enabled plug-in; 0, or 36.
    int ShowRack(int rackIndex);
    // The rack workspace menu (CRackWrapperCntBarMenu.cpp): built once, when it is first needed (a
    // column of 64 racks would otherwise build 128 menus it may never show), prepared before each
    // opening; restrictType disables its rack-type entry.
    void CreateWorkspaceMenu();
    void PrepareWorkspaceMenuItems(bool restrictType);
    void OpenRackMenu(bool restrictType);
    wxMenu* GetWorkspaceMenu()
    {
        EnsureMenus();
        return m_pWorkspaceMenu;
    }
    void UpdateSingleRackName(CRackWrapper* strip, const wxString& name);

    // The group drop-down with "None" and the groups that can be read, and the workspace menu's
    // group submenu with the same entries; rebuilt before each opening.
    void CreateUpdateGroupDrpDnMenu();
    // The filled slots of the rack view; rebuilt before each opening.
    void CreateRackNameMenu();
    // The device's inputs for this rack; null (logged) when a record cannot be read. The caller owns it.
    wxMenu* CreateSideChainMenu();

    // The bar's children that the strip and the main frame reach.
    CInPlaceTextEdit* GetGroupNameEditor() const { return m_pGroupNameEditor; }
    CInPlaceTextEdit* GetRackNameEditor() const { return m_pRackNameEditor; }
    bool HasGroupButton() const { return m_pGroupButton != nullptr; }
    wxString GetGroupButtonLabel() const;
    // The name field; notify false changes it without a change notification.
    void SetNameField(const wxString& name, bool notify);
    void SetRackViewNameButtonLabel(const wxString& name);
    CKillFocusInformer* GetNameField() const { return m_pNameField; }
    CCustomButton* GetOnOffButton() const { return m_pOnOffButton; }
    CCustomButton* GetBypassButton() const { return m_pBypassButton; }
    CCustomButton* GetMuteButton() const { return m_pMuteButton; }
    CCustomButton* GetListenButton() const { return m_pListenButton; }
    CCustomButton* GetGroupButton() const { return m_pGroupButton; }
    CCustomButton* GetSideChainButton() const { return m_pSideChainDropDown; }
    CCustomButton* GetRackViewNameButton() const { return m_pRackViewNameButton; }
    wxMenu* GetGroupDropDownMenu()
    {
        EnsureMenus();
        return m_pGroupDrpDnMenu;
    }
    wxMenu* GetDropDownGroupMenu()
    {
        EnsureMenus();
        return m_pDrpDnGroupMenu;
    }
    wxMenu* GetRackNamesMenu() const { return m_pRackNamesMenu; }

    // The label of a group entry whose record cannot be read: empty to the eye, as the toolkit takes
    // no empty label.
    static constexpr const char* kUnreadableGroupLabel = " ";

    // Shared by every bar: index 0 no group, g + 1 group g.
    static wxBitmap* m_pRackTopBarGroupBackgrounds[17];
    static int m_ObjectCounter;

private:
    void CreateControls();
    // The group drop-down and the workspace menu with its group submenu, built on first use.
    void EnsureMenus();
    CRackWrapper* Strip() const;
    CRackWrapper* WorkspaceStrip() const { return Strip(); }
    CTrelliqContainer* Container() const;
    static void ShowToggle(CCustomButton* button, bool on);
    // The strip with its rack's record read; null without a rack, or logged when it cannot be read.
    CRackWrapper* ReadOwnRack(ZCTQ_RACK_INFO& info) const;
    // The four toggles as the engine has the rack's states.
    void ShowEngineStates();
    void PopupBelow(wxMenu* menu, CCustomButton* button);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnGroupDropDown(wxCommandEvent& event);
    void OnRackNameDropDown(wxCommandEvent& event);
    void OnSideChainDropDown(wxCommandEvent& event);
    void OnStateButton(wxCommandEvent& event);
    void OnNameKillFocus(wxCommandEvent& event);
    void OnNameChanged(wxCommandEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnGroupProperties(wxCommandEvent& event);
    void OnGroupChosen(wxCommandEvent& event);
    void OnGroupUpdateUI(wxUpdateUIEvent& event);
    void OnRackChosen(wxCommandEvent& event);
    void OnRackUpdateUI(wxUpdateUIEvent& event);
    void OnSideChainNone(wxCommandEvent& event);
    void OnSideChainChosen(wxCommandEvent& event);
    void OnWorkspaceMenu(wxCommandEvent& event);
    void OnWorkspaceContextMenu(wxContextMenuEvent& event);

    CKillFocusInformer* m_pNameField = nullptr;
    CCustomButton* m_pGroupButton = nullptr;
    CRackPanel* m_pRackPanel = nullptr;
    wxMenu* m_pWorkspaceMenu = nullptr;
    wxBitmap m_Background;
    CCustomButton* m_pOnOffButton = nullptr;
    CCustomButton* m_pBypassButton = nullptr;
    CCustomButton* m_pMuteButton = nullptr;
    CCustomButton* m_pSideChainLabel = nullptr;
    CCustomButton* m_pSideChainDropDown = nullptr;
    CCustomButton* m_pListenButton = nullptr;
    wxBitmap m_TextBox;
    CInPlaceTextEdit* m_pGroupNameEditor = nullptr;
    wxMenu* m_pGroupDrpDnMenu = nullptr;
    // Owned by the drop-down menu.
    wxMenu* m_pDrpDnGroupMenu = nullptr;
    wxMenuItem* m_pGroupEntry = nullptr;
    // Owned by the workspace menu.
    wxMenu* m_pWorkspaceGroupMenu = nullptr;
    wxMenu* m_pRackTypeMenu = nullptr;
    CCustomButton* m_pRackViewNameButton = nullptr;
    CInPlaceTextEdit* m_pRackNameEditor = nullptr;
    wxMenu* m_pRackNamesMenu = nullptr;

    wxDECLARE_EVENT_TABLE();
};
