// The editor's control events: the command-event types its owner-drawn controls send, made once at
// program start, and the one function they all send through.
#pragma once

#include <wx/event.h>

class wxWindow;
class wxClientData;

wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_CLICKED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_TOGGLECHANGED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_MOUSEDOWN, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_MOUSEUP, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_KILLFOCUS, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_CUSTOMBUTTON_SETFOCUS, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_ACTIONBUTTON_CLICKED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_ACTIONBUTTON_KILLFOCUS, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_ACTIONBUTTON_RIGHT_DOWN, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_AUTORESIZEBUTTON_RIGHT_DOWN, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_BITMAPBUTTON_RIGHT_CLICKED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FLOATINGTEXTCTRL_CLICKED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FLOATINGTEXTCTRL_RIGHT_DOWN, wxCommandEvent);

// Sends a command event of that type and id, with the window as its object and the client data
// (may be null) as its client object, through the window's handler at once; it propagates to the
// parents like any command event. Returns after the handlers ran.
void SendCustomCommandEvent(wxWindow* window, wxEventType type, int id, wxClientData* clientData);

// Points per screen pixel of the display (the application computes it at start-up); a point size
// for a text of that many pixels, rounded half away from zero and never below 1.
void TQRCSetDisplayScale(float scale);
float TQRCDisplayScale();
int TQRCPointSizeForPixels(int pixels);
