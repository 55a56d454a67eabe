// The main frame's custom event types, made in this order when the program starts.
#include "app/shell/TrelliqFrm.h"

const wxEventType wxEVT_RACK_EXCEEDS_GROUPLATENCY = wxNewEventType();
const wxEventType wxEVT_HANDLE_PLUGIN_SELECTED_CALLBACK = wxNewEventType();
const wxEventType wxEVT_UPDATE_HOT_PLUGIN_WINDOW = wxNewEventType();
const wxEventType wxEVT_UPDATE_RACK_NAME = wxNewEventType();
const wxEventType wxEVT_TRELLIQ_REMOTE_SHUTDOWN = wxNewEventType();
const wxEventType wxEVT_TRELLIQ_BREAK_MIRROR = wxNewEventType();
