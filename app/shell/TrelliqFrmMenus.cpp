// The main window's menus and its command table: every menu command, timer, window event and
// self-posted event bound to its handler.
#include "app/shell/TrelliqFrmMenus.h"

#include "app/controls/ZCCustomMenuBar.h"
#include "app/shell/TQMenuTexts.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

#include <string>

using namespace TQMenu;

namespace
{

// One item of a menu: the separator goes before it.
struct MenuItem
{
    // The same id ties the item to its handler in TrelliqFrm's event table and lets the bar find
    // the item again in ApplyFirstStates, so one id must not serve two items of the bar.
    int id;
    // An ampersand marks the next letter as the mnemonic: "A&uto Route All Racks" underlines the
    // u.
    const char* caption;
    const char* accelerator; // "" for none
    // Not used for a row that gets a submenu, since that form of wxMenu::Append takes no kind.
    wxItemKind kind;
    bool separatorBefore;
    // Read by ApplyFirstStates alone, which runs for the Edit and View tables; false in another
    // table has no effect until that table gets such a call too.
    bool enabled;
};

// Row order is menu order. The separator flags split it into four groups: the first four rows, the
// three saves, Preferences, and Quit. The ID_OPEN_RECENT row only marks where the submenu goes;
// TQMakeMainMenuBar builds it.
const MenuItem kFileItems[] = {
    {ID_NEW_SESSION, "New Session", kAccelNewSession, wxITEM_NORMAL, false, true},
    {ID_OPEN_SESSION, "Open Session...", kAccelOpenSession, wxITEM_NORMAL, false, true},
    {ID_OPEN_RECENT, "Open Recent Session", "", wxITEM_NORMAL, false, true}, // the submenu
    {ID_CLOSE_SESSION, "Close Session", kAccelCloseSession, wxITEM_NORMAL, false, true},
    {ID_SAVE_SESSION, "Save Session", kAccelSaveSession, wxITEM_NORMAL, true, true},
    {ID_SAVE_SESSION_AS, "Save Session As...", "", wxITEM_NORMAL, false, true},
    {ID_SAVE_AS_TEMPLATE, "Save Session As Template...", "", wxITEM_NORMAL, false, true},
    {ID_PREFERENCES, "Preferences...", "", wxITEM_NORMAL, true, true},
    {ID_QUIT, "Quit", "", wxITEM_NORMAL, true, true},
};

// Seven rows, Undo to Delete, start disabled. Show Mode and Setup Mode are check items, not radio
// items, so the toolkit won't clear one when the other is ticked; code that changes the mode has
// to set both ticks.
const MenuItem kEditItems[] = {
    {ID_ADD_RACKS, "Add Rack(s)...", kAccelAddRacks, wxITEM_NORMAL, false, true},
    {ID_UNDO, "Undo", kAccelUndo, wxITEM_NORMAL, true, false},
    {ID_REDO, "Redo", kAccelRedo, wxITEM_NORMAL, false, false},
    {ID_CUT, "Cut", kAccelCut, wxITEM_NORMAL, true, false},
    {ID_COPY, "Copy", kAccelCopy, wxITEM_NORMAL, false, false},
    {ID_PASTE, "Paste", kAccelPaste, wxITEM_NORMAL, false, false},
    {ID_DUPLICATE, "Duplicate", kAccelDuplicate, wxITEM_NORMAL, false, false},
    {ID_DELETE, "Delete", kAccelDelete, wxITEM_NORMAL, false, false},
    {ID_SELECT_ALL, "Select All", kAccelSelectAll, wxITEM_NORMAL, true, true},
    {ID_DESELECT_ALL, "Deselect All", "", wxITEM_NORMAL, false, true},
    {ID_SHOW_MODE, "Show Mode", kAccelShowMode, wxITEM_CHECK, true, true},
    {ID_SETUP_MODE, "Setup Mode", kAccelSetupMode, wxITEM_CHECK, false, true},
};

// The three view items are independent ticks to the toolkit, like the two modes in Edit.
// ID_CONTROLLER_STRIP is the one row here that starts disabled.
const MenuItem kViewItems[] = {
    {ID_SNAPSHOT_PANE, kShowSnapshotPane, kAccelSnapshotPane, wxITEM_NORMAL, false, true},
    {ID_MAIN_VIEW, "Main view", kAccelMainView, wxITEM_CHECK, true, true},
    {ID_OVERVIEW, "Overview", kAccelOverview, wxITEM_CHECK, false, true},
    {ID_RACK_VIEW, "Rack view", kAccelRackView, wxITEM_CHECK, false, true},
    {ID_CONTROLLER_STRIP, kShowControllerStrip, kAccelControllerStrip, wxITEM_NORMAL, true, false},
    {ID_HOT_PLUGIN_PANEL, kShowHotPluginPanel, kAccelHotPluginPanel, wxITEM_NORMAL, false, true},
    {ID_FULL_SCREEN, "Full Screen View", kAccelFullScreen, wxITEM_CHECK, true, true},
};

// The automixer's row is kept out of this table because MakeMenu appends every row it is given,
// with no condition.
const MenuItem kAudioItems[] = {
    {ID_AUTO_ROUTE, "A&uto Route All Racks", "", wxITEM_NORMAL, false, true},
    {ID_RACKS_ACTIVE, "Selected Racks Active", "", wxITEM_CHECK, true, true},
    {ID_RACKS_BYPASSED, "Selected Racks Bypassed", "", wxITEM_CHECK, false, true},
    {ID_RACKS_MUTED, "Selected Racks Muted", "", wxITEM_CHECK, false, true},
    {ID_GROUP_PROPERTIES, "Latency Group Properties...", kAccelGroupProperties, wxITEM_NORMAL, true, true},
};
// Its separator flag travels with it, so a menu without the automixer doesn't end in a stray line.
const MenuItem kAutomixerItem = {ID_AUTOMIXER, "&Tamsel Automixer", kAccelAutomixer, wxITEM_CHECK, true,
                                 true};

const MenuItem kSnapshotItems[] = {
    {ID_STORE_SNAPSHOT, "Store Snapshot", kAccelStoreSnapshot, wxITEM_NORMAL, false, true},
    {ID_STORE_SNAPSHOT_AS, "Store Snapshot As...", "", wxITEM_NORMAL, false, true},
    {ID_RECALL_PREVIOUS, "Recall Previous Snapshot", kAccelRecallPrevious, wxITEM_NORMAL, true, true},
    {ID_RECALL_NEXT, "Recall Next Snapshot", kAccelRecallNext, wxITEM_NORMAL, false, true},
    {ID_GLOBAL_PASTE, "Global Paste Mode", kAccelGlobalPaste, wxITEM_CHECK, true, true},
    {ID_MOVE_SNAPSHOTS, "Move Snapshot(s) to...", "", wxITEM_NORMAL, true, true},
};

// No first row in any of these tables asks for a separator, which would otherwise draw a line at
// the top of its menu.
const MenuItem kHelpItems[] = {
    {ID_OPEN_MANUAL, "Open Trelliq Manual", kAccelOpenManual, wxITEM_NORMAL, false, true},
    {ID_WEB_SITE, "Go to Zefra web site", "", wxITEM_NORMAL, false, true},
    {ID_ABOUT, "About", "", wxITEM_NORMAL, false, true},
};

// Adds one row at the end of the menu. A submenu passed in belongs to the menu from then on and
// must not be deleted by the caller.
void Append(wxMenu* menu, const MenuItem& item, wxMenu* submenu = nullptr)
{
    if (item.separatorBefore)
        menu->AppendSeparator();
    // wxWidgets reads what follows a tab as the accelerator. None is added here, so the
    // accelerator text must bring its own; with "" the caption stands alone, as in "Quit". The
    // wxString comes first because two plain C strings can't be joined with +.
    const wxString text = wxString(item.caption) + item.accelerator;
    if (submenu != nullptr)
        menu->Append(item.id, text, submenu, wxEmptyString);
    else
        menu->Append(item.id, text, wxEmptyString, item.kind);
}

// The array reference lets the compiler deduce N, so a new row needs no count changed. The caller
// owns the returned menu until it gives it to a bar. No submenu is passed on, which is why File
// has its own loop.
template <size_t N> wxMenu* MakeMenu(const MenuItem (&items)[N])
{
    auto* menu = new wxMenu(0L);
    for (const MenuItem& item : items)
        Append(menu, item);
    return menu;
}

// The items that start disabled, once their menu is in the bar.
template <size_t N> void ApplyFirstStates(wxMenuBar* bar, const MenuItem (&items)[N])
{
    // The bar looks the id up in the menus it already holds, so running this before the menu is
    // appended would find no item. Enabled rows are skipped because new items start enabled.
    for (const MenuItem& item : items)
        if (!item.enabled)
            bar->Enable(item.id, false);
}

} // namespace

// The caller gets a bar that owns its menus, but the history keeps a plain pointer to the recent
// submenu. If the bar is destroyed first, the submenu must be taken out of the history before the
// history changes again.
ZCCustomMenuBar* TQMakeMainMenuBar(wxFileHistory& recentSessions, bool withAutomixer)
{
    auto* bar = new ZCCustomMenuBar(0);

    auto* file = new wxMenu(0L);
    for (const MenuItem& item : kFileItems)
    {
        // Matched by id, not position, so the row can move within the table.
        if (item.id != ID_OPEN_RECENT)
        {
            Append(file, item);
            continue;
        }
        // The history fills its submenu before the submenu goes into File.
        auto* recent = new wxMenu(0L);
        // This registers the submenu with the history, which numbers entries from its own base id.
        // Those ids must fall within ID_RECENT_FIRST to ID_RECENT_LAST to reach
        // MnuOpenRecentSessionClick.
        recentSessions.UseMenu(recent);
        Append(file, item, recent);
    }
    bar->Append(file, kFileTitle);

    // Appended first, then disabled: the next call depends on the bar holding this menu.
    bar->Append(MakeMenu(kEditItems), kEditTitle);
    ApplyFirstStates(bar, kEditItems);

    bar->Append(MakeMenu(kViewItems), kViewTitle);
    ApplyFirstStates(bar, kViewItems);

    // Held in a variable so that the optional item can still be added at its end before the bar
    // takes it.
    wxMenu* audio = MakeMenu(kAudioItems);
    if (withAutomixer)
        Append(audio, kAutomixerItem);
    bar->Append(audio, kAudioTitle);

    // Every Snapshots and Help row starts enabled, so neither menu needs a pass for first states.
    bar->Append(MakeMenu(kSnapshotItems), kSnapshotsTitle);
    bar->Append(MakeMenu(kHelpItems), kHelpTitle);
    return bar;
}

// clang-format off
wxBEGIN_EVENT_TABLE(TrelliqFrm, TQFrameFace)
    EVT_CLOSE(TrelliqFrm::OnClose)
    EVT_MENU(ID_NEW_SESSION, TrelliqFrm::MnuNewSessionClick)
    EVT_MENU(ID_OPEN_SESSION, TrelliqFrm::MnuOpenSessionClick)
    EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, TrelliqFrm::MnuOpenRecentSessionClick)
    EVT_MENU(ID_CLOSE_SESSION, TrelliqFrm::MnuCloseSessionClick)
    EVT_MENU(ID_SAVE_SESSION, TrelliqFrm::MnuSaveSessionClick)
    EVT_MENU(ID_SAVE_SESSION_AS, TrelliqFrm::MnuSaveSessionAsClick)
    EVT_MENU(ID_SAVE_AS_TEMPLATE, TrelliqFrm::MnuSaveSessionAsTemplateClick)
    EVT_MENU(ID_QUIT, TrelliqFrm::MnuExitClick)
    EVT_MENU(ID_ADD_RACKS, TrelliqFrm::MnuAddRackClick)
    EVT_MENU(ID_AUTO_ROUTE, TrelliqFrm::MnuAutoRouteAllRacksClick)
    EVT_MENU(ID_UNDO, TrelliqFrm::MnuUndo)
    EVT_MENU(ID_REDO, TrelliqFrm::MnuRedo)
    EVT_MENU(ID_CUT, TrelliqFrm::MnuCut)
    EVT_MENU(ID_COPY, TrelliqFrm::MnuCopy)
    EVT_MENU(ID_PASTE, TrelliqFrm::MnuPaste)
    EVT_MENU(ID_DUPLICATE, TrelliqFrm::MnuDuplicate)
    EVT_MENU(ID_DELETE, TrelliqFrm::MnuDelete)
    EVT_MENU(ID_SELECT_ALL, TrelliqFrm::MnuSelectAll)
    EVT_MENU(ID_DESELECT_ALL, TrelliqFrm::MnuDeselectAll)
    EVT_MENU(ID_HOT_PLUGIN_PANEL, TrelliqFrm::OnHotPluginPanel)
    EVT_MENU(ID_MAIN_VIEW, TrelliqFrm::MnuNormalMode)
    EVT_MENU(ID_OVERVIEW, TrelliqFrm::MnuOverviewMode)
    EVT_MENU(ID_RACK_VIEW, TrelliqFrm::MnuRackviewMode)
    EVT_MENU(ID_SHOW_MODE, TrelliqFrm::MnuShowMode)
    EVT_MENU(ID_SETUP_MODE, TrelliqFrm::MnuConfigMode)
    EVT_MENU(ID_STORE_SNAPSHOT, TrelliqFrm::MnuStoreSnapshotClick)
    EVT_MENU(ID_STORE_SNAPSHOT_AS, TrelliqFrm::MnuStoreSnapshotAsClick)
    EVT_MENU(ID_SNAPSHOT_PANE, TrelliqFrm::MnuOpenSnapshotWinClick)
    EVT_MENU(ID_RECALL_PREVIOUS, TrelliqFrm::MnuRecallPrev)
    EVT_MENU(ID_RECALL_NEXT, TrelliqFrm::MnuRecallNext)
    EVT_MENU(ID_GLOBAL_PASTE, TrelliqFrm::MnuPropagateMode)
    EVT_MENU(ID_MOVE_SNAPSHOTS, TrelliqFrm::MnuMoveSnapshotTo)
    EVT_MENU(ID_RACKS_ACTIVE, TrelliqFrm::MnuActivateRacks)
    EVT_MENU(ID_RACKS_BYPASSED, TrelliqFrm::MnuBypassRacks)
    EVT_MENU(ID_RACKS_MUTED, TrelliqFrm::MnuMuteRacks)
    EVT_MENU(ID_WEB_SITE, TrelliqFrm::MnuGoToZefraWebsiteClick)
    EVT_MENU(ID_OPEN_MANUAL, TrelliqFrm::MnuOpenTrelliqManual)
    EVT_MENU(ID_ABOUT, TrelliqFrm::MnuAboutTrelliq)
    EVT_MENU(ID_PREFERENCES, TrelliqFrm::MnuPreferencesClick)
    EVT_MENU(ID_GROUP_PROPERTIES, TrelliqFrm::OnMenuGroupPropertiesClicked)
    EVT_MENU(ID_CONTROLLER_STRIP, TrelliqFrm::OnMenuControllerStripClicked)
    EVT_MENU(ID_FULL_SCREEN, TrelliqFrm::OnFullScreen)
    EVT_MENU(ID_AUTOMIXER, TrelliqFrm::OnShowHideTamselRack)
    EVT_MENU_OPEN(TrelliqFrm::OnMenuOpen)
    EVT_UPDATE_UI(ID_SAVE_SESSION, TrelliqFrm::OnMenuUpdate)
    EVT_UPDATE_UI(ID_UNDO, TrelliqFrm::OnMenuUpdate)
    EVT_UPDATE_UI(ID_MAIN_VIEW, TrelliqFrm::OnMenuUpdate)
    EVT_UPDATE_UI(ID_AUTO_ROUTE, TrelliqFrm::OnMenuUpdate)
    EVT_SIZE(TrelliqFrm::OnSize)
    EVT_MOVE(TrelliqFrm::OnMove)
    EVT_TIMER(1049, TrelliqFrm::OnCPUUsageTimer)
    EVT_TIMER(1050, TrelliqFrm::OnDoIdleTimer)
    EVT_TIMER(1052, TrelliqFrm::OnMIDILEDTimer)
    EVT_MAXIMIZE(TrelliqFrm::OnFrameMaximized)
    EVT_COMMAND(wxID_ANY, wxEVT_RACK_EXCEEDS_GROUPLATENCY, TrelliqFrm::HandlePostedMessageOfExceededLatency)
    EVT_COMMAND(wxID_ANY, wxEVT_HANDLE_PLUGIN_SELECTED_CALLBACK, TrelliqFrm::HandlePostedMessageOfPluginSelection)
    EVT_COMMAND(wxID_ANY, wxEVT_UPDATE_HOT_PLUGIN_WINDOW, TrelliqFrm::UpdateHotPluginWindow)
    EVT_COMMAND(wxID_ANY, wxEVT_UPDATE_RACK_NAME, TrelliqFrm::UpdateRackName)
    EVT_COMMAND(wxID_ANY, wxEVT_TRELLIQ_REMOTE_SHUTDOWN, TrelliqFrm::OnTrelliqRemoteShutdown)
    EVT_COMMAND(wxID_ANY, wxEVT_TRELLIQ_BREAK_MIRROR, TrelliqFrm::OnTrelliqBreakMirror)
    EVT_MOUSEWHEEL(TrelliqFrm::OnMouseWheel)
    EVT_PAINT(TrelliqFrm::OnPaint)
    EVT_ERASE_BACKGROUND(TrelliqFrm::OnEraseBackground)
wxEND_EVENT_TABLE()
    // clang-format on
