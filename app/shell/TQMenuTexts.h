// The main window's menu titles, item ids, captions and accelerator suffixes. A caption with an
// accelerator is the plain caption followed by its suffix, which begins with a tab; the code that
// relabels an item keeps the item's suffix. The titles are also the menus' identity: the menu-state
// code finds a menu by its title.
#pragma once

namespace TQMenu
{

// Titles, in the order of the bar.
inline constexpr const char* kFileTitle = "File";
inline constexpr const char* kEditTitle = "Edit";
inline constexpr const char* kViewTitle = "View";
inline constexpr const char* kAudioTitle = "Audio";
inline constexpr const char* kSnapshotsTitle = "Snapshots";
inline constexpr const char* kHelpTitle = "Help";

// Command ids.
enum
{
    ID_NEW_SESSION = 1010,
    ID_OPEN_SESSION = 1011,
    ID_OPEN_RECENT = 1012,
    ID_CLOSE_SESSION = 1013,
    ID_SAVE_SESSION = 1014,
    ID_SAVE_SESSION_AS = 1015,
    ID_PREFERENCES = 1016,
    ID_QUIT = 1017,
    ID_OPEN_MANUAL = 1021,
    ID_WEB_SITE = 1022,
    ID_ABOUT = 1023,
    ID_STORE_SNAPSHOT = 1024,
    ID_STORE_SNAPSHOT_AS = 1025,
    ID_SNAPSHOT_PANE = 1026,
    ID_ADD_RACKS = 1027,
    ID_GROUP_PROPERTIES = 1029,
    ID_SAVE_AS_TEMPLATE = 1030,
    ID_AUTO_ROUTE = 1031,
    ID_UNDO = 1032,
    ID_REDO = 1033,
    ID_CUT = 1034,
    ID_COPY = 1035,
    ID_PASTE = 1036,
    ID_DUPLICATE = 1037,
    ID_DELETE = 1038,
    ID_SELECT_ALL = 1040,
    ID_DESELECT_ALL = 1041,
    ID_RECALL_PREVIOUS = 1042,
    ID_RECALL_NEXT = 1043,
    ID_GLOBAL_PASTE = 1046,
    ID_CONTROLLER_STRIP = 1057,
    ID_MAIN_VIEW = 1059,
    ID_OVERVIEW = 1060,
    ID_RACK_VIEW = 1061,
    ID_SHOW_MODE = 1062,
    ID_SETUP_MODE = 1063,
    ID_RACKS_ACTIVE = 1066,
    ID_RACKS_BYPASSED = 1067,
    ID_RACKS_MUTED = 1068,
    ID_FULL_SCREEN = 1069,
    ID_AUTOMIXER = 1070,
    ID_HOT_PLUGIN_PANEL = 1071,
    ID_MOVE_SNAPSHOTS = 1072,
    // The recent sessions: the most recent first.
    ID_RECENT_FIRST = 5051,
    ID_RECENT_LAST = 5059
};

// The recent-session list's length.
inline constexpr int kRecentSessions = 9;

// Accelerator suffixes.
inline constexpr const char* kAccelNewSession = "\tCtrl+N";
inline constexpr const char* kAccelOpenSession = "\tCtrl+O";
inline constexpr const char* kAccelCloseSession = "\tCtrl+W";
inline constexpr const char* kAccelSaveSession = "\tCtrl+S";
inline constexpr const char* kAccelAddRacks = "\tCtrl+R";
inline constexpr const char* kAccelUndo = "\tCtrl+Z";
inline constexpr const char* kAccelRedo = "\tShift+Ctrl+Z";
inline constexpr const char* kAccelCut = "\tCtrl+X";
inline constexpr const char* kAccelCopy = "\tCtrl+C";
inline constexpr const char* kAccelPaste = "\tCtrl+V";
inline constexpr const char* kAccelDuplicate = "\tCtrl+D";
inline constexpr const char* kAccelDelete = "\tCtrl+Back";
inline constexpr const char* kAccelSelectAll = "\tCtrl+A";
inline constexpr const char* kAccelShowMode = "\tCtrl+Alt+S";
inline constexpr const char* kAccelSetupMode = "\tCtrl+Alt+T";
inline constexpr const char* kAccelSnapshotPane = "\tF7";
inline constexpr const char* kAccelMainView = "\tF4";
inline constexpr const char* kAccelOverview = "\tF5";
inline constexpr const char* kAccelRackView = "\tF6";
inline constexpr const char* kAccelControllerStrip = "\tCtrl+Alt+C";
inline constexpr const char* kAccelHotPluginPanel = "\tCtrl+T";
inline constexpr const char* kAccelFullScreen = "\tF8";
inline constexpr const char* kAccelGroupProperties = "\tCtrl+G";
inline constexpr const char* kAccelAutomixer = "\tF9";
inline constexpr const char* kAccelStoreSnapshot = "\tCtrl+Shift+S";
inline constexpr const char* kAccelRecallPrevious = "\tCtrl+Shift+<";
inline constexpr const char* kAccelRecallNext = "\tCtrl+Shift+>";
inline constexpr const char* kAccelGlobalPaste = "\tCtrl+Shift+G";
inline constexpr const char* kAccelOpenManual = "\tAlt+Ctrl+?";

// The captions of the items that toggle, both ways; the controller strip's keep a blank before
// their suffix.
inline constexpr const char* kShowSnapshotPane = "Show Snapshot Pane";
inline constexpr const char* kHideSnapshotPane = "Hide Snapshot Pane";
inline constexpr const char* kShowControllerStrip = "Show Controller Strip ";
inline constexpr const char* kHideControllerStrip = "Hide Controller Strip ";
inline constexpr const char* kShowHotPluginPanel = "Show Hot Plug-in Panel";
inline constexpr const char* kHideHotPluginPanel = "Hide Hot Plug-in Panel";

} // namespace TQMenu
