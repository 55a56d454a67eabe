// The main window's menu state: when a menu opens, its items are enabled, checked and relabelled
// from the engine and the workspace; and the undo and redo captions that Show mode and the rack
// view do not allow.
#include "app/controls/ZCCustomMenuBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TQMenuTexts.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include "app/shell/TrelliqFrmMenus.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace
{

// The names of the undoable commands, as the engine and the windows start them.
const char* const kRackViewNames[] = {"Add Rack(s)",     "Delete Rack(s)",    "Paste Rack(s)",
                                      "Cut Rack(s)",     "Duplicate Rack(s)", "Change Rack Channels",
                                      "Change Rack Mode"};
// Holds the seven rack view names as well as the plug-in commands and the group change. "Plug-in"
// and "Plug-In" both occur on purpose of matching: IsRestricted compares case-sensitively, so each
// spelling must be the one that reaches the undo caption.
const char* const kShowModeNames[] = {"Add Rack(s)",          "Delete Rack(s)",    "Paste Rack(s)",
                                      "Cut Rack(s)",          "Duplicate Rack(s)", "Cut Plug-in",
                                      "Insert Plug-in",       "Delete Plug-in",    "Replace Plug-In",
                                      "Duplicate Plug-in",    "Paste Plug-In",     "Enable/Disable Plug-in",
                                      "Change Rack Channels", "Change Rack Mode",  "Change Rack Group"};

// The label equals one of the Undo captions of the names, or one of their Redo captions.
template <size_t N> bool IsRestricted(const char* const (&names)[N], const wxString& label)
{
    // The whole caption is rebuilt and compared, so "Cut Plug-in" matches only as "Undo Cut
    // Plug-in\tCtrl+Z" or "Redo Cut Plug-in\tShift+Ctrl+Z". UpdateEditMenu ends its captions with
    // kAccelUndo and kAccelRedo; those must equal the suffixes spelled here, or nothing is ever
    // restricted. A bare "Undo" without a command name matches none.
    for (const char* prefix : {"Undo ", "Redo "})
        for (const char* name : names)
            if (label == wxString(prefix) + name + (prefix[0] == 'U' ? "\tCtrl+Z" : "\tShift+Ctrl+Z"))
                return true;
    return false;
}

} // namespace

namespace
{

// Handler for the GTK "show" signal. The data pointer is the wxMenu given when the signal was
// connected, and it leads back to the frame through the menu bar.
void MenuShowing(GtkWidget*, gpointer data)
{
    auto* menu = static_cast<wxMenu*>(data);
    // A menu without a bar, a bar without a frame and a frame of another class all end as null
    // here, because dynamic_cast passes null through.
    auto* frame =
        dynamic_cast<TrelliqFrm*>(menu->GetMenuBar() != nullptr ? menu->GetMenuBar()->GetFrame() : nullptr);
    if (frame == nullptr)
        return;
    // The event is made by hand and passed straight to the handler, not sent through event
    // dispatch. Its id of 0 does no harm, since OnMenuOpen reads only the menu.
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
    frame->OnMenuOpen(open);
}

} // namespace

// Connects the menus that are on the bar at the time of the call, so it has to run after they have
// been added. Each call connects again, so a second call for the same bar would update each menu
// twice per showing. The wxMenu pointer is kept as raw signal data and must stay valid while its
// GTK menu can be shown.
void TQUpdateMenusBeforeTheyAreMeasured(TrelliqFrm* frame, wxMenuBar* bar)
{
    if (frame == nullptr || bar == nullptr)
        return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        wxMenu* menu = bar->GetMenu(i);
        if (menu != nullptr && menu->m_menu != nullptr)
            g_signal_connect(menu->m_menu, "show", G_CALLBACK(MenuShowing), menu);
    }
}

// Takes the full caption with its accelerator, as UpdateEditMenu builds it, not the bare command
// name.
bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode(const wxString& label)
{
    return IsRestricted(kShowModeNames, label);
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode(const wxString& label)
{
    return IsRestricted(kRackViewNames, label);
}

namespace
{

using namespace TQMenu;

void* MenuEngine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// The four items whose label names the Edit target, and their accelerator suffixes.
struct KindItem
{
    int id;
    const char* verb;
    const char* accelerator;
};
// Paste is not in this table because its kind word comes from the clipboard's content, while these
// four follow the item last chosen as the Edit target.
const KindItem kKindItems[] = {{ID_CUT, "Cut", kAccelCut},
                               {ID_COPY, "Copy", kAccelCopy},
                               {ID_DUPLICATE, "Duplicate", kAccelDuplicate},
                               {ID_DELETE, "Delete", kAccelDelete}};

// An id that is not on the bar is passed over silently.
void SetItemText(wxMenuBar* bar, int id, const wxString& label)
{
    if (wxMenuItem* item = bar->FindItem(id))
        item->SetItemLabel(label);
}

wxString GenericLabel(const KindItem& item)
{
    return wxString(item.verb) + item.accelerator;
}

wxString PasteLabel(const wxString& kind)
{
    return kind.empty() ? wxString("Paste") + kAccelPaste : "Paste " + kind + kAccelPaste;
}

// Serves both the Edit target and the clipboard type, which share one numbering. The empty text
// for other values makes PasteLabel fall back to the plain "Paste".
const char* KindText(int target)
{
    switch (target)
    {
    case ZCClipboardType_Plugin:
        return "Plug-in";
    case ZCClipboardType_Racks:
        return "Rack(s)";
    case ZCClipboardType_Snapshots:
        return "Snapshot(s)";
    default:
        return "";
    }
}

} // namespace

// One item stands for its whole menu: the update event of ID_UNDO, for example, refreshes all of
// Edit. Events of other items return at once, so the menu is not recomputed once per item.
void TrelliqFrm::OnMenuUpdate(wxUpdateUIEvent& event)
{
    const char* title = nullptr;
    switch (event.GetId())
    {
    case ID_SAVE_SESSION:
        title = kFileTitle;
        break;
    case ID_AUTO_ROUTE:
        title = kAudioTitle;
        break;
    case ID_UNDO:
        title = kEditTitle;
        break;
    case ID_MAIN_VIEW:
        title = kViewTitle;
        break;
    default:
        return;
    }
    wxMenuEvent open(wxEVT_MENU_OPEN, event.GetId(), TQGetMenuFromLabel(m_pMenuBar, title));
    OnMenuOpen(open);
}

// Reached from both MenuShowing and OnMenuUpdate, so it may run several times for one opening. The
// update methods therefore have to be repeatable: they set states afresh, and the one that appends
// an item first checks that it is not there yet.
void TrelliqFrm::OnMenuOpen(wxMenuEvent& event)
{
    // The test is for the dialog's existence, not its visibility, so a hidden progress dialog also
    // leaves the menus in their last state.
    if (m_pProgressDlg != nullptr || m_pMenuBar == nullptr)
        return;
    wxMenuBar* bar = m_pMenuBar;
    const int view = gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
    int operation = -1;
    // The TQC calls here return 0 on success. Without a known mode nothing is touched, since the
    // Show mode limits could not be applied. Step 9 of the Edit menu shows the values: 0 is Setup
    // and 1 is Show.
    if (TQCGetOperationMode(MenuEngine(), &operation) != 0)
    {
        TQ_SHELL_LOG(MenuEngine(), 3, "Failed to get current Operation Mode");
        return;
    }
    // The first menu of File, Edit, View, Audio and Snapshots that is the opening one; any other
    // (Help, the recent sessions) only has the Global Paste Mode check below.
    wxMenu* menu = event.GetMenu();
    // The null test comes first because a title lookup can give null as well, and two nulls would
    // compare equal.
    if (menu != nullptr && menu == TQGetMenuFromLabel(bar, kFileTitle))
        UpdateFileMenu();
    else if (menu != nullptr && menu == TQGetMenuFromLabel(bar, kEditTitle))
        UpdateEditMenu(view, operation);
    else if (menu != nullptr && menu == TQGetMenuFromLabel(bar, kViewTitle))
        UpdateViewMenu(view);
    else if (menu != nullptr && menu == TQGetMenuFromLabel(bar, kAudioTitle))
        UpdateAudioMenu(menu, operation);
    else if (menu != nullptr && menu == TQGetMenuFromLabel(bar, kSnapshotsTitle))
    {
        // UpdateSnapshotsMenu uses the pane without testing it and relies on this return.
        if (m_pSnapshotPane == nullptr)
            return;
        UpdateSnapshotsMenu();
    }
    if (wxMenuItem* paste = bar->FindItem(ID_GLOBAL_PASTE))
    {
        // Only 8 and 1 move the check mark; with other values it stays as it was.
        if (gpTheApp->m_nPropagateMode == 8)
            paste->Check(true);
        else if (gpTheApp->m_nPropagateMode == 1)
            paste->Check(false);
    }
}

void TrelliqFrm::UpdateFileMenu()
{
    // A session with a path can be closed whatever its state. One that was never given a path can
    // be closed only when it has changes, so the engine is asked only in that case.
    bool enable = !m_strSessionPath.empty();
    if (!enable)
    {
        bool dirty = false;
        if (TQCIsSessionDirty(MenuEngine(), &dirty) != 0)
        {
            TQ_SHELL_LOG(MenuEngine(), 3,
                         "TQCIsSessionDirty() failed,Unable to check for Session dirty status");
            dirty = false;
        }
        enable = dirty;
    }
    if (wxMenu* file = TQGetMenuFromLabel(m_pMenuBar, kFileTitle))
        file->Enable(ID_CLOSE_SESSION, enable);
}

// The steps depend on their order: the early ones set labels and enable items from the selection,
// and the later ones take away what the view or Show mode forbids. A step that enables an item
// must not be moved behind those.
void TrelliqFrm::UpdateEditMenu(int view, int operation)
{
    wxMenuBar* bar = m_pMenuBar;
    CTrelliqView* rackView = RackView();
    const int slots = rackView != nullptr ? rackView->GetSlotCount() : 0;
    const int selected = rackView != nullptr ? rackView->GetNumRacksSelected() : 0;
    const int target = m_pRackContainer != nullptr ? m_pRackContainer->m_nSelectedItemForCopy : 0;
    const int snapshotsSelected =
        m_pSnapshotPane != nullptr ? m_pSnapshotPane->GetSelectedSnapshotsCount() : 0;

    // 1. Undo and redo.
    char undoName[256] = {0};
    char redoName[256] = {0};
    bool canUndo = false;
    bool canRedo = false;
    // After a failure the buffers and flags are cleared, as the call may have filled them partly.
    // The captions then read plain "Undo" and "Redo" and both items are off.
    if (TQCGetUndoInfo(MenuEngine(), undoName, redoName, &canUndo, &canRedo) != 0)
    {
        TQ_SHELL_LOG(MenuEngine(), 3, "Failed to get Undo Info.");
        undoName[0] = redoName[0] = '\0';
        canUndo = canRedo = false;
    }
    // With the name "Cut Rack(s)" this gives "Undo Cut Rack(s)" plus the accelerator. The same
    // string is looked up again in steps 5 and 7.
    const wxString undo =
        wxString("Undo") + (undoName[0] != '\0' ? " " + TQFieldText(undoName) : "") + kAccelUndo;
    const wxString redo =
        wxString("Redo") + (redoName[0] != '\0' ? " " + TQFieldText(redoName) : "") + kAccelRedo;
    SetItemText(bar, ID_UNDO, undo);
    SetItemText(bar, ID_REDO, redo);
    // "Plug" without its ending catches both "Plug-in" and "Plug-In".
    if (undo.Contains("Plug") && view == TRELLIQVIEW_MODE_OVERVIEW)
        canUndo = false;
    if (redo.Contains("Plug") && view == TRELLIQVIEW_MODE_OVERVIEW)
        canRedo = false;
    bar->Enable(ID_UNDO, canUndo);
    bar->Enable(ID_REDO, canRedo);

    // 2-3. The four items of the Edit target.
    for (const KindItem& item : kKindItems)
        SetItemText(bar, item.id, GenericLabel(item));
    // A slot count of 1 implies that rackView is not null. The only slot may be the empty one, so
    // being selected is not enough.
    const bool oneSlotUsable = slots == 1 && rackView->GetRackWrapper(0) != nullptr &&
                               rackView->GetRackWrapper(0)->IsSelected() &&
                               !rackView->GetRackWrapper(0)->IsEmptySlot();
    for (const KindItem& item : kKindItems)
    {
        bool enable = false;
        switch (target)
        {
        case ZCClipboardType_Plugin:
            enable = m_nCurrentRack >= 0 && view != TRELLIQVIEW_MODE_OVERVIEW;
            break;
        case ZCClipboardType_Racks:
            enable = slots == 1 ? oneSlotUsable : (slots >= 2 && selected >= 1);
            break;
        case ZCClipboardType_Snapshots:
            enable = snapshotsSelected >= 1;
            break;
        default:
            break;
        }
        bar->Enable(item.id, enable);
        // The generic label was set just before, so only an enabled item names its target, such as
        // "Cut Selected Rack(s)"; a disabled one reads "Cut".
        if (enable)
            SetItemText(bar, item.id,
                        wxString(item.verb) + " Selected " + KindText(target) + item.accelerator);
    }

    // 4. Paste, by the clipboard's content.
    ZCClipboardType clip = ZCClipboardType_Empty;
    if (TQCGetClibroadContentType(MenuEngine(), &clip) != 0)
    {
        TQ_SHELL_LOG(MenuEngine(), 3, "Failed to get Clipboard Content Type.");
        clip = ZCClipboardType_Empty;
    }
    bar->Enable(ID_PASTE, clip != ZCClipboardType_Empty);
    bool pasteEnabled = clip != ZCClipboardType_Empty;
    switch (clip)
    {
    case ZCClipboardType_Plugin:
        pasteEnabled = selected >= 1 && view != TRELLIQVIEW_MODE_OVERVIEW;
        break;
    case ZCClipboardType_Racks:
        // At 64 slots a paste is still allowed, at 65 no longer.
        pasteEnabled = slots < 65 && view != TRELLIQVIEW_MODE_RACK;
        break;
    case ZCClipboardType_Snapshots:
        pasteEnabled = snapshotsSelected >= 1;
        break;
    default:
        break;
    }
    bar->Enable(ID_PASTE, pasteEnabled);
    SetItemText(bar, ID_PASTE, PasteLabel(pasteEnabled ? KindText(clip) : ""));

    // 5. Select All and Deselect All.
    if (view == TRELLIQVIEW_MODE_NORMAL || view == TRELLIQVIEW_MODE_OVERVIEW)
    {
        bar->Enable(ID_SELECT_ALL, false);
        if (slots == 1)
            bar->Enable(ID_DESELECT_ALL, oneSlotUsable);
        else if (slots >= 2)
        {
            // All slots but one selected counts as everything selected: with 5 slots, 4 selected
            // leave only Deselect All enabled, while 2 selected enable both items.
            if (selected == slots - 1)
                bar->Enable(ID_DESELECT_ALL, true);
            else
            {
                bar->Enable(ID_SELECT_ALL, true);
                bar->Enable(ID_DESELECT_ALL, selected >= 1);
            }
        }
    }
    else if (view == TRELLIQVIEW_MODE_RACK)
    {
        bar->Enable(ID_SELECT_ALL, false);
        bar->Enable(ID_DESELECT_ALL, false);
        if (IsRestrictedUndoRedoMenuItemInRackMode(undo))
            bar->Enable(ID_UNDO, false);
        if (IsRestrictedUndoRedoMenuItemInRackMode(redo))
            bar->Enable(ID_REDO, false);
    }

    // 6. Add Rack(s), and the rack items that add or remove slots.
    const bool canAdd = slots < 65 && view != TRELLIQVIEW_MODE_RACK;
    bar->Enable(ID_ADD_RACKS, canAdd);
    if (target == ZCClipboardType_Racks)
    {
        // The IsEnabled tests let this step only switch items off, never on again. Duplicate adds
        // slots and so obeys the slot limit too; Delete and Cut are barred only by the rack view.
        if (bar->IsEnabled(ID_DUPLICATE))
            bar->Enable(ID_DUPLICATE, canAdd);
        if (bar->IsEnabled(ID_DELETE))
            bar->Enable(ID_DELETE, view != TRELLIQVIEW_MODE_RACK);
        if (bar->IsEnabled(ID_CUT))
            bar->Enable(ID_CUT, view != TRELLIQVIEW_MODE_RACK);
    }

    // 7. Show mode.
    if (operation == 1)
    {
        // Snapshot targets and snapshot clipboard content are left alone, so their editing goes on
        // in Show mode.
        bar->Enable(ID_ADD_RACKS, false);
        if (target == ZCClipboardType_Plugin || target == ZCClipboardType_Racks)
            for (const KindItem& item : kKindItems)
                bar->Enable(item.id, false);
        if (clip == ZCClipboardType_Plugin || clip == ZCClipboardType_Racks)
            bar->Enable(ID_PASTE, false);
        if (IsRestrictedUndoRedoMenuItemInShowMode(undo))
            bar->Enable(ID_UNDO, false);
        if (IsRestrictedUndoRedoMenuItemInShowMode(redo))
            bar->Enable(ID_REDO, false);
    }

    // 8. A text field with the focus keeps its own commands: no kind word.
    if (wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl) != nullptr)
    {
        // Only labels change here; the enabled states from the earlier steps stay. Duplicate keeps
        // its kind word.
        for (const KindItem& item : kKindItems)
            if (item.id != ID_DUPLICATE)
                SetItemText(bar, item.id, GenericLabel(item));
        SetItemText(bar, ID_PASTE, PasteLabel(""));
    }

    // 9. The operation modes.
    if (operation == 1 || operation == 0)
    {
        bar->Check(ID_SHOW_MODE, operation == 1);
        bar->Check(ID_SETUP_MODE, operation == 0);
    }
}

void TrelliqFrm::UpdateViewMenu(int view)
{
    wxMenuBar* bar = m_pMenuBar;
    if (view == TRELLIQVIEW_MODE_NORMAL || view == TRELLIQVIEW_MODE_RACK || view == TRELLIQVIEW_MODE_OVERVIEW)
    {
        bar->Check(ID_MAIN_VIEW, view == TRELLIQVIEW_MODE_NORMAL);
        bar->Check(ID_OVERVIEW, view == TRELLIQVIEW_MODE_OVERVIEW);
        bar->Check(ID_RACK_VIEW, view == TRELLIQVIEW_MODE_RACK);
    }
    if (m_bControllerStripAvailable)
    {
        const bool shown = m_pControllerStrip != nullptr && m_pControllerStrip->IsShown();
        // The caption names what a click will do, so it is "hide" while the strip is visible. A
        // strip that has not been created counts as hidden.
        SetItemText(bar, ID_CONTROLLER_STRIP,
                    wxString(shown ? kHideControllerStrip : kShowControllerStrip) + kAccelControllerStrip);
        bar->Enable(ID_CONTROLLER_STRIP, true);
    }
    else
        bar->Enable(ID_CONTROLLER_STRIP, false);
}

void TrelliqFrm::UpdateAudioMenu(wxMenu* audio, int operation)
{
    wxMenuBar* bar = m_pMenuBar;
    CTrelliqView* rackView = RackView();
    const int slots = rackView != nullptr ? rackView->GetSlotCount() : 0;
    const int selected = rackView != nullptr ? rackView->GetNumRacksSelected() : 0;
    const int target = m_pRackContainer != nullptr ? m_pRackContainer->m_nSelectedItemForCopy : 0;
    bar->Enable(ID_AUTO_ROUTE, operation != 1 && slots >= 2);
    // At least one selected rack also implies that rackView is not null, which the state query
    // below relies on.
    const bool racks = target == ZCClipboardType_Racks && selected >= 1;
    const struct
    {
        int id;
        CTrelliqView::_STATE_TYPE state;
    } states[] = {{ID_RACKS_ACTIVE, CTrelliqView::STATE_ACTIVE},
                  {ID_RACKS_BYPASSED, CTrelliqView::STATE_BYPASS},
                  {ID_RACKS_MUTED, CTrelliqView::STATE_MUTE}};
    for (const auto& s : states)
    {
        bar->Enable(s.id, racks && operation == 0);
        bool same = false;
        // A mark needs both a successful query and one state shared by the whole selection. Marks
        // do not depend on the operation mode, so in Show mode the items are disabled but still
        // show the racks' state.
        const bool common = racks && rackView->AreAllSelectedRacksInSameState(s.state, same);
        bar->Check(s.id, common && same);
    }
    AdjustTamselMenuStateAndText(audio);
}

void TrelliqFrm::AdjustTamselMenuStateAndText(wxMenu* audio)
{
    if (audio == nullptr)
        return;
    const int state = TQCGetTamselPluginState(MenuEngine());
    wxString label = wxString("&Tamsel Automixer") + kAccelAutomixer;
    if (state == 0)
    {
        label = "Tamsel Automixer is Not Installed";
        // The item is appended only when a session path is set and the menu lacks it, so repeated
        // openings do not add it twice.
        if (!m_strSessionPath.empty() && audio->FindItem(ID_AUTOMIXER) == nullptr)
        {
            audio->AppendSeparator();
            audio->AppendCheckItem(ID_AUTOMIXER, label, wxEmptyString);
        }
    }
    CTrelliqView* rackView = RackView();
    // State 3 is the only one that enables the item, and two slots or more are required as well.
    // The check mark follows the window only while the item is enabled.
    const bool enable = rackView != nullptr && rackView->GetSlotCount() >= 2 && state == 3;
    const bool check = enable && m_pTamselWindow != nullptr && m_pTamselWindow->IsShown();
    // The item may be absent, and wxMenuBar's calls by id expect one that exists.
    if (audio->FindItem(ID_AUTOMIXER) != nullptr)
    {
        m_pMenuBar->SetLabel(ID_AUTOMIXER, label);
        m_pMenuBar->Enable(ID_AUTOMIXER, enable);
        m_pMenuBar->Check(ID_AUTOMIXER, check);
    }
}

void TrelliqFrm::UpdateSnapshotsMenu()
{
    const int target = m_pRackContainer != nullptr ? m_pRackContainer->m_nSelectedItemForCopy : 0;
    bool enable = false;
    if (target == ZCClipboardType_Snapshots && m_pSnapshotPane->GetSelectedSnapshotsCount() >= 1 &&
        m_pSnapshotPane->IsSnapshotSelectionContiguous())
    {
        wxArrayInt rows;
        m_pSnapshotPane->GetSelectedSnapshots(rows, true);
        for (int number : rows)
        {
            bool inUse = false;
            // One selected snapshot in use is enough to enable the move. A failed query counts as
            // not in use.
            if (TQCIsSnapshotInUse(MenuEngine(), number, &inUse) == 0 && inUse)
                enable = true;
        }
    }
    m_pMenuBar->Enable(ID_MOVE_SNAPSHOTS, enable);
}
