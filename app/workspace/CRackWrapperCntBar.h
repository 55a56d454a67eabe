// CRackWrapperCntBar: a rack's top bar with its name, group, on/off, bypass, mute and listen buttons.
#pragma once

#include <wx/panel.h>

class CInPlaceTextEdit;
class CRackWrapper;
class wxMenu;

class CRackWrapperCntBar : public wxPanel
{
public:
    CRackWrapperCntBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void RackOnOffGUI(bool on);
    void RackBypassGUI(bool on);
    void RackMuteGUI(bool on);
    void SetListenToSideChain(bool on);
    void SetGroupInfo(int group, const wxString& name);
    void UpdateSideChain(int channel, bool mono);
    void UpdateSideChainChannelDisplay(int channel, bool mono);
    void OnRackViewModeChange(int mode);
    int ShowRack(int rackIndex);
    // The rack workspace menu (CRackWrapperCntBarMenu.cpp): built once, prepared before each opening;
    // restrictType disables its rack-type entry.
    void CreateWorkspaceMenu();
    void PrepareWorkspaceMenuItems(bool restrictType);
    void OpenRackMenu(bool restrictType);
    wxMenu* GetWorkspaceMenu() const { return m_pWorkspaceMenu; }
    // "None" and the groups' names with the workspace menu's ids.
    static void FillWorkspaceGroupMenu(wxMenu* menu);
    void UpdateSingleRackName(CRackWrapper* strip, const wxString& name);

    // The bar's children that the strip writes.
    CInPlaceTextEdit* GetGroupNameEditor() const;
    CInPlaceTextEdit* GetRackNameEditor() const;
    bool HasGroupButton() const;
    wxString GetGroupButtonLabel() const;
    // The name field; notify false changes it without a change notification.
    void SetNameField(const wxString& name, bool notify);
    void SetRackViewNameButtonLabel(const wxString& name);
    ~CRackWrapperCntBar() override;

private:
    CRackWrapper* WorkspaceStrip() const;
    void OnWorkspaceMenu(wxCommandEvent& event);
    void OnWorkspaceContextMenu(wxContextMenuEvent& event);

    wxMenu* m_pWorkspaceMenu = nullptr;
    // Owned by the workspace menu.
    wxMenu* m_pWorkspaceGroupMenu = nullptr;
    wxMenu* m_pRackTypeMenu = nullptr;
};
