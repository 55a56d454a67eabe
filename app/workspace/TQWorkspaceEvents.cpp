/*
 * Gives each custom workspace event a type number of its own from wxNewEventType, so the values
 * are fixed at program start and can't serve as case labels.
 */
#include "app/workspace/TQWorkspaceEvents.h"

const wxEventType wxEVT_TRELLIQ_ACTION = wxNewEventType();
const wxEventType wxEVT_RACK_SELECTED = wxNewEventType();
const wxEventType wxEVT_RACKS_SCROLLED = wxNewEventType();
const wxEventType wxEVT_SCROLLBAR_SCROLL_UP = wxNewEventType();
const wxEventType wxEVT_SCROLLBAR_SCROLL_DOWN = wxNewEventType();
const wxEventType wxEVT_SHOW_ADDRACK = wxNewEventType();
const wxEventType wxEVT_RACK_POPUPMENU = wxNewEventType();
const wxEventType wxEVT_ADD_BTN_CLICK = wxNewEventType();
const wxEventType wxEVT_REMOVE_BTN_CLICK = wxNewEventType();
