#include "app/workspace/TQWorkspaceEvents.h"

#include "app/workspace/CCustomButtonEvents.h"

const wxEventType wxEVT_TRELLIQ_ACTION = wxNewEventType();
const wxEventType wxEVT_RACK_SELECTED = wxNewEventType();
const wxEventType wxEVT_RACKS_SCROLLED = wxNewEventType();
const wxEventType wxEVT_SCROLLBAR_SCROLL_UP = wxNewEventType();
const wxEventType wxEVT_SCROLLBAR_SCROLL_DOWN = wxNewEventType();
const wxEventType wxEVT_SHOW_ADDRACK = wxNewEventType();
const wxEventType wxEVT_RACK_POPUPMENU = wxNewEventType();
const wxEventType wxEVT_ADD_BTN_CLICK = wxNewEventType();
const wxEventType wxEVT_REMOVE_BTN_CLICK = wxNewEventType();

const wxEventType wxEVT_CUSTOMBUTTON_CLICKED = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_TOGGLECHANGED = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSEDOWN = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSEUP = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP = wxNewEventType();
