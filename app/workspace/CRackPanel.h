// CRackPanel: the panel that fills a rack strip, parent of its top bar and chainer area; an empty
// slot shows the "EmptySlot" picture and its text here. Mouse presses become selection actions.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>

class CRackWrapper;

class CRackPanel : public wxPanel
{
public:
    CRackPanel(CRackWrapper* strip, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The strip's text font, also the top bar's: bold Arial of 12 points at the display's scale.
    static wxFont StripFont();
    // "Double Click To Add Rack" in Setup mode with room for racks, a blank otherwise.
    void RefreshEmptySlotTxtBasedOnOpertationMode(bool tooManySlots);
    const wxString& GetEmptySlotText() const { return m_strText; }

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnDClick(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

private:
    // The event in the strip's coordinates, to the strip's handler.
    void PassToStrip(wxMouseEvent& event);
    void SendSelection(int mouseKind);

    wxString m_strText;
    CRackWrapper* m_pStrip;
    wxBitmap m_EmptySlotPicture;

    wxDECLARE_EVENT_TABLE();
};
