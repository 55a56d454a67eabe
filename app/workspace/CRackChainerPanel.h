// CRackChainerPanel: the area below a rack's top bar that the engine draws the chain into; it paints
// nothing itself and only asks the engine to draw.
#pragma once

#include <wx/panel.h>

class CRackPanel;

class CRackChainerPanel : public wxPanel
{
public:
    CRackChainerPanel(CRackPanel* rackPanel, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style);

    void OnPaint(wxPaintEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

private:
    CRackPanel* m_pRackPanel;

    wxDECLARE_EVENT_TABLE();
};
