// CRackWrapper: the window of one rack slot, where an engine rack meets the GUI. It creates the
// engine rack with its chainer area's native view, answers the rack's notifications, and performs
// every change to the rack against the engine first, then in its windows.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/panel.h>

class CRackChainerPanel;
class CRackPanel;
class CRackWrapperCntBar;
class CTrelliqView;
class ZCOverviewPanel;

class CRackWrapper : public wxPanel
{
public:
    // The window ids of the strip's children.
    enum
    {
        kRackPanelId = 6000,
        kTopBarId = 6001,
        kChainerPanelId = 6002,
        kOverviewTileId = 6003
    };
    // The I/O rails and the kinds of a channel choice.
    enum
    {
        kInputRail = 1,
        kOutputRail = 2,
        kSingleChannel = 1,
        kChannelPair = 2
    };

    CRackWrapper(CTrelliqView* view, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~CRackWrapper() override;

    // Engine rack.
    int CreateRack(int rackMode);
    // Releases the rack and destroys the strip; a failure other than 55 keeps the strip.
    int DestroyRack();
    static unsigned RackCallback(void* rack, void* context, int reason, void* data);
    int TheRackCallback(void* rack, int reason, void* data);

    // State operations: the engine first, then the windows.
    void SetActive(bool on, bool undoable);
    void SetBypass(bool on, bool undoable);
    void SetMute(bool on, bool undoable);
    int SetMonitor(bool on);
    void SetRecallSafe(bool safe, bool unused);
    void GroupIndex(int group);
    int RackName(const wxString& name, bool fromTopBarEditor);
    // The longest start of the text whose UTF-8 form fits an engine field of that many bytes.
    static wxString FitToEngineField(const wxString& text, size_t bytes);
    void SetSideChainListen(bool on);
    int SetRackSideChainChannel(int channel, bool mono);
    int EnablePluginSideChain(int pluginSlot, bool on);
    int GetPluginInfo(ZCTQ_PLUGIN_INFO* info);
    void OpenPluginUI(int pluginSlot);
    void ClosePluginUI();
    void DeletePlugin();
    void SetRefresh();
    void Invalidate();
    void Index(int index, bool recordUndo);

    // Queries; false, 0 or -1 without a rack or when the engine cannot say.
    bool IsActive() const;
    bool IsBypass() const;
    bool IsMute() const;
    bool IsRecallSafe() const;
    int GetRackMode() const;
    void GetRackChannels(int* input, int* output) const;
    void GetRackSideChainChannel(int* channel, bool* mono) const;
    bool IsSideChainListen() const;
    bool IsRackVisible() const;

    // Channels, modes and side chain.
    int SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode, int kind);
    int SwitchRackMode(int mode, int inputDevice, int input, int outputDevice, int output);
    void SetRackChannels(int inputDevice, int input, int outputDevice, int output);
    int SetRackMode(int oldMode, int newMode, int slot);
    void UpdateSideChainChannels();

    // Windows.
    void SetSelection(bool selected, bool updateNow);
    void EmptySlot(bool empty);
    void OnRackViewModeChange(int mode);
    void AdjustToSize();
    void UpdateGroupLabelAndColor(bool keepColour);
    void UpdateRecallSafeStatus();
    void UpdateRackName();
    void RackHasBeenScrolled();
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    void OpenRackMenu(bool restrictType);
    void UpdateSingleRackName(CRackWrapper* strip, const wxString& name);

    int GetRackIndex() const { return m_nRackIndex; }
    bool IsSelected() const { return m_bSelected; }
    bool IsEmptySlot() const { return m_bEmptySlot; }
    int GetGroupIndex() const { return m_nGroupIndex; }
    const wxString& GetRackNameText() const { return m_strRackName; }
    void* GetRackHandle() const { return m_pRack; }
    CRackPanel* GetRackPanel() const { return m_pRackPanel; }
    CRackChainerPanel* GetChainerPanel() const { return m_pChainerPanel; }
    CRackWrapperCntBar* GetTopBar() const { return m_pTopBar; }
    ZCOverviewPanel* GetOverviewTile() const { return m_pOverviewTile; }
    CTrelliqView* GetView() const { return m_pView; }
    // The height the engine asked for the chainer area.
    int GetChainerHeight() const { return m_ChainerSize.GetHeight(); }
    // Whether the engine may be asked to draw now.
    bool MayDraw() const;

    void OnPaint(wxPaintEvent& event);
    void OnDClick(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTrelliqAction(wxCommandEvent& event);
    void OnRackOnOffToggle(wxCommandEvent& event);
    void OnRackBypassToggle(wxCommandEvent& event);
    void OnRackMuteToggle(wxCommandEvent& event);
    void OnRackListenToggle(wxCommandEvent& event);
    void ShowRackPopUpMenu(wxCommandEvent& event);

private:
    bool ReadRackInfo(ZCTQ_RACK_INFO& info) const;
    bool ReadState(ZCTQ_RACK_STATE which) const;
    int CurrentViewMode() const;
    void SendAction(int code, bool canDrag);

    int m_nRackIndex;
    bool m_bSelected;
    CRackPanel* m_pRackPanel;
    bool m_bEmptySlot;
    CRackWrapperCntBar* m_pTopBar;
    int m_nMotionCount;
    int m_nGroupIndex;
    wxString m_strRackName;
    void* m_pRack;
    CRackChainerPanel* m_pChainerPanel;
    wxSize m_ChainerSize;
    CTrelliqView* m_pView;
    int m_nOverviewTick;
    ZCOverviewPanel* m_pOverviewTile;

    wxDECLARE_EVENT_TABLE();
};
