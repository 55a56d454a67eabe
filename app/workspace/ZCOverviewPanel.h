// ZCOverviewPanel: a rack's 136 x 54 tile in the overview: the slot number, the name on its group's
// colour, the on/off, bypass and mute buttons, and LEDs for the input, the output and the eight
// plug-in slots that hold a clip for 2,000 ms.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

class CCustomButton;
class CInPlaceTextEdit;
class CRackWrapper;

class ZCOverviewPanel : public wxPanel
{
public:
    enum LED_STATE
    {
        LED_NONE = 0,
        LED_ON = 1,
        LED_OFF = 2,
        LED_CLIP = 3
    };

    // One LED: its last repainted state, its state, its place and pictures, and its clip hold.
    struct TQOverviewLED
    {
        int shownState = -1;
        LED_STATE state = LED_OFF;
        int x = 0, y = 0, width = 0, height = 0;
        const wxBitmap* bitmaps[4] = {nullptr, nullptr, nullptr, nullptr};
        bool hold = false;
        LED_STATE preClipState = LED_OFF;
        wxTimer timer;

        // Replaces only the references whose bitmap is valid.
        void SetBitmaps(const wxBitmap* none, const wxBitmap* on, const wxBitmap* off, const wxBitmap* clip);
        wxRect Rect() const { return wxRect(x, y, width, height); }
    };

    ZCOverviewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size = wxDefaultSize,
                    long style = wxBORDER_NONE);
    ~ZCOverviewPanel() override;

    void UpdateOnOffState(bool on);
    void UpdateBypassState(bool on);
    void UpdateMuteState(bool on);
    void SetRackRecallSafeStatus(bool safe);
    void SetPluginRecallSafeStatus(int slot, bool safe);
    void SetGroupInfo(int group);
    void UpdateRackName(const wxString& name);
    void UpdateID(int index);
    // Reads the rack's levels and plug-in states and updates the ten LEDs.
    void UpdateAudioLevelAndPluginsStatus();
    // The LEDs for one reading of the rack's levels and plug-in states.
    void ApplyLevels(const ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES& levels);
    void UpdateToolTip();
    // Switches to rack view on this rack and opens its first enabled plug-in.
    void OpenRackPlugin(bool unused);
    CInPlaceTextEdit* GetRackNameEditor() const { return m_pNameEditor; }

    // The bitmaps all tiles share.
    static void DeleteStaticBitmaps();

    const TQOverviewLED& GetLED(int index) const { return m_LEDs[index]; }
    wxTimer& GetLEDTimer(int index) { return m_LEDs[index].timer; }
    const wxString& GetNumberText() const { return m_strNumber; }
    CCustomButton* GetNameButton() const { return m_pNameButton; }
    CCustomButton* GetOnOffButton() const { return m_pOnOffButton; }
    CCustomButton* GetBypassButton() const { return m_pBypassButton; }
    CCustomButton* GetMuteButton() const { return m_pMuteButton; }
    // The name background the name button shows (0 to 15 a group's, 16 none).
    int GetNameBackground() const { return m_nNameBackground; }
    // How often the tile has painted itself.
    int GetPaintCount() const { return m_nPaintCount; }

    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnDClick(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRackOnOffToggle(wxCommandEvent& event);
    void OnRackBypassToggle(wxCommandEvent& event);
    void OnRackMuteToggle(wxCommandEvent& event);
    void OnClipTimer(wxTimerEvent& event);

private:
    void CreateGUIControls();
    // Each sets the LED's state and tells whether its shown state changed (the caller repaints).
    bool UpdateIOLEDStatus(double level, int led);
    bool UpdatePluginLEDStatus(LED_STATE state, int slot);
    bool ApplyState(TQOverviewLED& led, LED_STATE state);
    void RepaintNow();
    void StartHold(TQOverviewLED& led);
    void SelectOverviewPanel(int mouseKind);
    void PassToStrip(wxMouseEvent& event);
    void SwitchToRackMode();
    void AppendToToolTip(wxString& text, const wxString& line) const;
    // Sends the click on to the strip, then shows what the engine holds.
    void ForwardToggle(int stripButtonId);
    void Draw(wxDC& dc);

    CRackWrapper* m_pStrip;
    CCustomButton* m_pNameButton;
    CInPlaceTextEdit* m_pNameEditor;
    CCustomButton* m_pOnOffButton;
    CCustomButton* m_pBypassButton;
    CCustomButton* m_pMuteButton;
    TQOverviewLED m_LEDs[10];
    wxString m_strNumber;
    int m_nNameBackground;
    int m_nPaintCount;
    wxBitmap m_ButtonBitmaps[12];

    wxDECLARE_EVENT_TABLE();
};
