// The rack workspace's custom events and the action codes its windows hand up the parent chain
// (rack strip, rack view, container, main frame).
#pragma once

#include <wx/event.h>

// Command events, the payload a CTrelliqView::CEVT_OBJ as client object.
extern const wxEventType wxEVT_TRELLIQ_ACTION;
extern const wxEventType wxEVT_RACK_SELECTED;
// Without payload.
extern const wxEventType wxEVT_RACKS_SCROLLED;
extern const wxEventType wxEVT_SCROLLBAR_SCROLL_UP;
extern const wxEventType wxEVT_SCROLLBAR_SCROLL_DOWN;
extern const wxEventType wxEVT_SHOW_ADDRACK;
// Asks a rack strip to open its rack menu.
extern const wxEventType wxEVT_RACK_POPUPMENU;
// The add-rack dialog's rows: a ZCCUSTOM_EVENT_CLIENT_DATA with the row index.
extern const wxEventType wxEVT_ADD_BTN_CLICK;
extern const wxEventType wxEVT_REMOVE_BTN_CLICK;

// The action codes of wxEVT_TRELLIQ_ACTION; 5 and 20 are sent by no window.
enum TQWorkspaceAction
{
    TQACTION_SELECT_RACK = 1,
    TQACTION_START_DRAG = 2,
    TQACTION_SET_CAN_DRAG = 3,
    TQACTION_SHOW_RACK_VIEW = 4,
    TQACTION_DUPLICATE_RACK = 6,
    TQACTION_DUPLICATE_RACKS = 7,
    TQACTION_REMOVE_RACK = 8,
    TQACTION_REMOVE_RACKS = 9,
    TQACTION_ADD_MONO_RACK = 10,
    TQACTION_ADD_MONO_TO_STEREO_RACK = 11,
    TQACTION_ADD_STEREO_RACK = 12,
    TQACTION_GROUP_EDIT_BEGIN = 13,
    TQACTION_GROUP_EDIT_END = 14,
    TQACTION_GROUP_EDIT_QUERY = 15,
    TQACTION_NAME_EDIT_BEGIN = 16,
    TQACTION_NAME_EDIT_END = 17,
    TQACTION_NAME_EDIT_QUERY = 18,
    TQACTION_SHOW_OTHER_RACK = 19,
    TQACTION_TOGGLE_ACTIVE = 21,
    TQACTION_TOGGLE_BYPASS = 22,
    TQACTION_TOGGLE_MUTE = 23,
    TQACTION_PROPAGATE_RACKS = 24,
    TQACTION_TOGGLE_RECALL_SAFE = 25,
    TQACTION_ASSIGN_GROUP = 26,
    TQACTION_SWITCH_RACK_MODE = 27,
    TQACTION_CONTROL_VALUE = 28
};

// The window ids the workspace relies on.
enum
{
    TQID_RACK_VIEW = 6000,
    TQID_LEFT_RAIL = 6001,
    TQID_RIGHT_RAIL = 6002
};
