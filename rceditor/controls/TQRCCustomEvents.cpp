// The control event types and their sending.
#include "rceditor/controls/TQRCCustomEvents.h"

#include <math.h>

#include <wx/window.h>

// Defines the event types that the owner-drawn controls and the dialog's event table share, and
// delivers such events synchronously on the caller's stack. It also keeps one process-wide scale
// of points per pixel: start-up sets it, and font code reads it through the conversion to point
// sizes, so a font made before it is set uses the 96-dpi ratio.
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_TOGGLECHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_MOUSEDOWN, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_MOUSEUP, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_KILLFOCUS, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CUSTOMBUTTON_SETFOCUS, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ACTIONBUTTON_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ACTIONBUTTON_KILLFOCUS, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ACTIONBUTTON_RIGHT_DOWN, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_AUTORESIZEBUTTON_RIGHT_DOWN, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_BITMAPBUTTON_RIGHT_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FLOATINGTEXTCTRL_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FLOATINGTEXTCTRL_RIGHT_DOWN, wxCommandEvent);

void SendCustomCommandEvent(wxWindow* window, wxEventType type, int id, wxClientData* clientData)
{
    if (window == nullptr)
        return;
    wxCommandEvent event(type, id);
    event.SetEventObject(window);
    event.SetClientObject(clientData);
    // The event lives in this stack frame, so a handler that needs it later has to clone it.
    window->GetEventHandler()->ProcessEvent(event);
}

namespace
{
// A 96-dpi display's until the application measures its own, so no font gets size 0.
float gDisplayScale = 0.75f;
} // namespace

void TQRCSetDisplayScale(float scale)
{
    gDisplayScale = scale > 0.0f && isfinite(scale) ? scale : 0.75f;
}

float TQRCDisplayScale()
{
    return gDisplayScale;
}

int TQRCPointSizeForPixels(int pixels)
{
    // At scale 0.75, 11 pixels give 8.25 and so 8 points, 10 pixels give 7.5 and also 8, and 0
    // pixels give 0, which the next line lifts to 1.
    const long size = lround(pixels * gDisplayScale);
    return size < 1 ? 1 : static_cast<int>(size);
}
