// The events of the owner-drawn buttons: a click, a toggle change, presses and releases; each carries
// the button's id and climbs to its parents.
#pragma once

#include <wx/event.h>

extern const wxEventType wxEVT_CUSTOMBUTTON_CLICKED;
extern const wxEventType wxEVT_CUSTOMBUTTON_TOGGLECHANGED;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSEDOWN;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSEUP;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP;
