// CRackWrapperCntBar: a rack's top bar with its name, group, on/off, bypass, mute and listen buttons.
#pragma once

#include <wx/panel.h>

class CInPlaceTextEdit;
class CRackWrapper;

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
    void OpenRackMenu(bool restrictType);
    void UpdateSingleRackName(CRackWrapper* strip, const wxString& name);

    // The bar's children that the strip writes.
    CInPlaceTextEdit* GetGroupNameEditor() const;
    CInPlaceTextEdit* GetRackNameEditor() const;
    bool HasGroupButton() const;
    wxString GetGroupButtonLabel() const;
    // The name field; notify false changes it without a change notification.
    void SetNameField(const wxString& name, bool notify);
    void SetRackViewNameButtonLabel(const wxString& name);
};
