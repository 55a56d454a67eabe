// ZCOverviewPanel: a rack's 136 x 54 tile in the overview.
#pragma once

#include <wx/panel.h>

class ZCOverviewPanel : public wxPanel
{
public:
    ZCOverviewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos);

    void UpdateOnOffState(bool on);
    void UpdateBypassState(bool on);
    void UpdateMuteState(bool on);
    void SetRackRecallSafeStatus(bool safe);
    void SetPluginRecallSafeStatus(int slot, bool safe);
    void SetGroupInfo(int group);
    void UpdateRackName(const wxString& name);
    void UpdateID(int index);
    void UpdateAudioLevelAndPluginsStatus();
    void UpdateToolTip();
    void OpenRackPlugin(bool fromKey);
    class CInPlaceTextEdit* GetRackNameEditor() const;

    // The bitmaps all tiles share.
    static void DeleteStaticBitmaps();
};
