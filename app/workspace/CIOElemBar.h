// CIOElemBar: one element of an I/O rail: the slot's number and the channel button that shows the
// rack's device input or output and opens the channel menu.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/control.h>
#include <wx/font.h>
#include <wx/longlong.h>

class CCustomButton;
class CIORail;
class CRackWrapper;
class wxMenu;

class CIOElemBar : public wxControl
{
public:
    // The channel menu's ids.
    enum
    {
        kMenuMono = 1,
        kMenuStereo = 2,
        kMenuMonoToStereo = 3,
        kMenuNone = 4,
        kFirstChannelId = 6999,
        kLastChannelId = 7383
    };

    CIOElemBar(CIORail* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool inputElement,
               long style);
    ~CIOElemBar() override;

    void EmptySlot(bool empty);
    bool IsEmpty() const { return m_bEmpty; }
    void SetSerialNo(int n);
    const wxString& GetSerialText() const { return m_strNumber; }
    void SetSlotIndex(int slot) { m_nSlotIndex = slot; }
    int GetSlotIndex() const { return m_nSlotIndex; }
    void SetDeviceName(const wxString& deviceName, bool unused);
    int GetRailType() const;
    CRackWrapper* GetRackWrapper() const;
    void* GetRackHandle() const;
    void SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode, int kind);
    void SetRackMode(int oldMode, int newMode);

    void SetChannelButtonLabel();
    const wxString& GetChannelLabel() const { return m_strChannelLabel; }
    CCustomButton* GetChannelButton() const { return m_pChannelButton; }
    // Fills the channel menu; false (logged) when the engine cannot answer.
    bool CreateIOElementsMenu(wxMenu* menu);
    // Asks before an output another rack holds is taken; true when the choice goes on.
    bool CheckAndUnassignInUseOutChannel(const ZCTQ_RACK_INFO& info, const int& kind, const int& channel);
    void UnassignOutputChannel(ZCTQ_RACK_INFO& info);
    // The kind (1 single, 2 pair) and channel of a channel entry's id.
    static void DecodeChannelMenuId(int id, int& kind, int& channel);

    // Local time in milliseconds when the channel menu last closed.
    wxLongLong GetLastMenuTime() const { return m_LastMenuTime; }
    void SetLastMenuTime(wxLongLong time) { m_LastMenuTime = time; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnChannelButtonDown(wxCommandEvent& event);
    void OnPopupMenuItemClick(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMnuSwitchToMono(wxCommandEvent& event);
    void OnMnuSwitchToStereo(wxCommandEvent& event);
    void OnMnuSwitchMonoToStereo(wxCommandEvent& event);
    void OnMnuNone(wxCommandEvent& event);

private:
    bool ReadRackInfo(ZCTQ_RACK_INFO& info) const;
    void SendSelection(int mouseKind);
    void SwitchTo(int mode);

    CCustomButton* m_pChannelButton;
    wxString m_strDeviceName;
    wxString m_strChannelLabel;
    // The label the button's caption was last made from (measured against its width).
    wxString m_strMeasuredLabel;
    bool m_bInputElement;
    wxLongLong m_LastMenuTime;
    wxFont m_NumberFont;
    int m_nSlotIndex;
    wxString m_strNumber;
    bool m_bEmpty;

    wxDECLARE_EVENT_TABLE();
};
