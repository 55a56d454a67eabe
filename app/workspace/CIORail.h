// CIORail: the input (side 1, left) or output (side 2, right) rail beside the rack column, one
// element per slot level with its slot; the output rail also carries the button that leaves rack
// view and the side-chain button of the rack shown there.
#pragma once

#include "app/base/TQGuiUtilities.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <vector>

class CCustomButton;
class CIOElemBar;
class CTrelliqContainer;

class CIORail : public wxPanel
{
public:
    CIORail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void SetRailSide(int side) { m_nSide = side; }
    int GetRailSide() const { return m_nSide; }
    // A new element under the last; 0, or 1 when the return button cannot be made.
    int AddIORailElement(int unused, bool empty, int yOffset);
    void RemoveIORailElement(int slot);
    void SetIORailElementEmpty(int slot, bool empty);
    int GetElementCount() const { return static_cast<int>(m_Elements.size()); }
    CIOElemBar* GetElement(int slot) const;
    void SetDeviceName(int slot, const wxString& name, bool unused);
    void ReorderIndexNumbers();
    void SwitchMode(int mode, int slot);
    void ShowTrelliqModeReturnButton(bool show);
    void ShowSCEnableButton(bool shown, bool state);
    bool GetSCButtonEnabledState() const;
    CCustomButton* GetReturnButton() const { return m_pReturnButton; }
    CCustomButton* GetSideChainButton() const { return m_pSideChainButton; }
    CTrelliqContainer* GetContainer() const { return m_pContainer; }

    // To the container with the element's slot appended.
    void SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode, int kind,
                        int slot);
    void SetRackMode(int oldMode, int newMode, int slot);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

private:
    std::vector<CIOElemBar*> m_Elements;
    int m_nSide;
    MX_CHILD_WND_STATE m_SavedLayout;
    CCustomButton* m_pReturnButton;
    wxBitmap m_ReturnPicture;
    wxBitmap m_InputRailPicture;
    wxBitmap m_OutputRailPicture;
    CCustomButton* m_pSideChainButton;
    wxBitmap m_SideChainEnabled;
    wxBitmap m_SideChainDisabled;
    CTrelliqContainer* m_pContainer;

    wxDECLARE_EVENT_TABLE();
};
