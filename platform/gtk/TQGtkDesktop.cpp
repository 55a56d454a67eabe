// TQGtkDesktop: file chooser dialogs, GDK cursors, monitors and the pointer.
#include "platform/gtk/TQGtkDesktop.h"

#include <gtk/gtk.h>

#include <cctype>
#include <cstdlib>

namespace tqdesktop
{

namespace
{

// Puts the desktop services on GTK 3: file panels run as modal dialogs, cursors are GdkCursor
// objects behind opaque pointers, and positions are converted between GDK's global coordinates and
// ones relative to the main monitor. Methods that need a display go through EnsureGtk first and
// return their failure value, or do nothing, when it says no. The cursor methods share the
// current, arrow and blank cursors and the hidden flag, and ApplyCursor pushes the resulting
// choice to the open windows. This pair of statics holds the hook that a mapped panel calls from
// an idle callback inside its modal loop.
TQGtkDesktop::PanelShownHook sHook = nullptr;
void* sHookContext = nullptr;

// GTK is initialised once. When the application's toolkit has done it already, nothing is done
// again; otherwise the process locale is left alone (GTK would set it from the environment, and the
// library writes numbers in the "C" locale).
bool EnsureGtk()
{
    // The outcome is kept for the life of the process, so a failed attempt is not repeated even if
    // a display appears later.
    static int state = 0; // 0 not tried, 1 ready, -1 unavailable
    if (state == 0)
    {
        // A default display means some other code has already initialised GTK or GDK.
        if (gdk_display_get_default() != nullptr)
            state = 1;
        else
        {
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            // An empty variable counts as unset. With neither variable set there is no display to
            // try, so GTK is not touched at all.
            if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0'))
                state = -1;
            else
            {
                // Has to precede gtk_init_check, which would otherwise set the locale itself.
                // Unlike gtk_init, the check variant reports failure instead of ending the
                // process.
                gtk_disable_setlocale();
                state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
            }
        }
    }
    return state == 1;
}

// Handles the events already queued and returns without blocking, for moments when no main loop is
// running to do it.
void Flush()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

// The application's main window: the active top-level window, else the first visible one.
GtkWindow* MainWindow(GtkWidget* except)
{
    // The list belongs to this function but the windows in it do not, so the list alone is freed
    // and the result is a borrowed pointer.
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next)
    {
        GtkWindow* window = GTK_WINDOW(item->data);
        // Popups such as menus and tooltips are also listed as toplevels, hence the window type
        // test. A null except leaves no window out.
        if (GTK_WIDGET(window) == except || !gtk_widget_get_visible(GTK_WIDGET(window)) ||
            gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL)
            continue;
        if (gtk_window_is_active(window))
        {
            found = window;
            break;
        }
        // Remembers the first candidate but keeps looking, because an active window later in the
        // list takes precedence.
        if (found == nullptr)
            found = window;
    }
    g_list_free(windows);
    return found;
}

// "*.[xX][mM][lL]": extensions match whatever their case.
std::string CaseBlindPattern(const std::string& extension)
{
    // For example "mp3" becomes "*.[mM][pP]3": letters turn into two-character sets and digits
    // stay as they are.
    std::string pattern = "*.";
    for (char c : extension)
    {
        // std::isalpha is undefined for negative values, which a plain char can hold for bytes of
        // non-ASCII names.
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u))
        {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(u));
            pattern += static_cast<char>(std::toupper(u));
            pattern += ']';
        }
        else if (c == '*' || c == '?' || c == '[' || c == ']')
        {
            // Wildcard characters are bracketed so that they stand for themselves; "*" becomes
            // "[*]".
            pattern += '[';
            pattern += c;
            pattern += ']';
        }
        else
            pattern += c;
    }
    return pattern;
}

// Runs once per mapping: G_SOURCE_REMOVE takes the idle source away after the call. The hook is
// read here rather than when the idle was queued, so one removed in between is not called.
gboolean CallHook(gpointer dialog)
{
    if (sHook != nullptr)
        sHook(dialog, sHookContext);
    return G_SOURCE_REMOVE;
}

// The map signal arrives while gtk_dialog_run is still showing the dialog, before its loop turns.
// Deferring to an idle callback makes the hook run inside that loop, where it can send a response.
void OnMapped(GtkWidget* dialog, gpointer)
{
    g_idle_add(&CallHook, dialog);
}

// The pointer device of the default seat, borrowed from GDK; null without a display, a seat or a
// pointer.
GdkDevice* Pointer()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    return seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
}

// The main screen's monitor (the primary one, else the first).
GdkMonitor* MainMonitor(GdkDisplay* display)
{
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

// Geometry of the main monitor in GDK's global coordinates, used as the offset for pointer
// positions. All zero when there is no monitor, so positions then pass through unshifted.
GdkRectangle MainOrigin()
{
    GdkRectangle main = {0, 0, 0, 0};
    GdkDisplay* display = gdk_display_get_default();
    if (GdkMonitor* monitor = display != nullptr ? MainMonitor(display) : nullptr)
        gdk_monitor_get_geometry(monitor, &main);
    return main;
}

// A top-left-origin rectangle as a frame with the origin at the main screen's bottom left.
TQScreenFrame ToFrame(const GdkRectangle& r, const GdkRectangle& main)
{
    TQScreenFrame frame;
    frame.x = r.x - main.x;
    // GDK measures y downwards to the top edge, a frame measures it upwards to the bottom edge, so
    // the two bottom edges are subtracted. With a main monitor of 1920x1080 at (0,0), a 1280x1024
    // monitor at (1920,0) gets x 1920 and y 1080 - 1024 = 56. Monitors below the main one get
    // negative y.
    frame.y = (main.y + main.height) - (r.y + r.height);
    frame.width = r.width;
    frame.height = r.height;
    return frame;
}

} // namespace

TQGtkDesktop& TQGtkDesktop::Instance()
{
    static TQGtkDesktop* instance = new TQGtkDesktop; // lives for the process: cursors may outlive exit
    return *instance;
}

// Replaces hook and context together; the context is handed back to the hook untouched.
void TQGtkDesktop::SetPanelShownHook(PanelShownHook hook, void* context)
{
    sHook = hook;
    sHookContext = context;
}

bool TQGtkDesktop::IsAvailable()
{
    return EnsureGtk();
}

// Builds a new dialog for each call, runs it in a nested main loop and destroys it before
// returning. chosenPath is written only on kPanelConfirmed and keeps its old value otherwise.
int TQGtkDesktop::RunFilePanel(const TQFilePanel& panel, std::string& chosenPath)
{
    if (!EnsureGtk())
        return kNoDesktop;
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_SAVE;
    // Folder selection is used when files are excluded; a panel that allows both opens in file
    // mode. A save panel ignores both flags.
    if (panel.kind == TQFilePanel::kOpen)
        action = panel.canChooseFolders && !panel.canChooseFiles ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                 : GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* title = !panel.title.empty()               ? panel.title.c_str()
                        : panel.kind == TQFilePanel::kSave ? "Save"
                                                           : "Open";
    GtkWindow* parent = panel.relativeToMainWindow ? MainWindow(nullptr) : nullptr;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title, parent, action, "_Cancel", GTK_RESPONSE_CANCEL,
        panel.kind == TQFilePanel::kSave
            ? "_Save"
            : (action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER ? "_Choose" : "_Open"),
        GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    // Folder creation applies to the save and select-folder actions, so the setting is skipped for
    // plain opening.
    if (action != GTK_FILE_CHOOSER_ACTION_OPEN)
        gtk_file_chooser_set_create_folders(chooser, panel.canCreateFolders ? TRUE : FALSE);
    if (panel.kind == TQFilePanel::kSave)
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!panel.message.empty())
    {
        GtkWidget* label = gtk_label_new(panel.message.c_str());
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
        gtk_box_pack_start(GTK_BOX(content), label, FALSE, FALSE, 6);
        // Packing appends the label below the file list; moving it to position 0 puts the message
        // on top.
        gtk_box_reorder_child(GTK_BOX(content), label, 0);
        gtk_widget_show(label);
    }
    // A start folder that does not exist is ignored and GTK's default stays in force.
    if (!panel.startFolder.empty() && g_file_test(panel.startFolder.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, panel.startFolder.c_str());
    // A proposed name makes sense for saving alone, since GTK accepts a typed name only in its
    // save modes.
    if (panel.kind == TQFilePanel::kSave && !panel.suggestedName.empty())
        gtk_file_chooser_set_current_name(chooser, panel.suggestedName.c_str());
    if (panel.kind == TQFilePanel::kOpen && !panel.allowedExtensions.empty() &&
        action == GTK_FILE_CHOOSER_ACTION_OPEN)
    {
        // One filter holds all the extensions, so files of every allowed type show together. Its
        // label lists them plainly, as in "*.xml, *.txt", while the patterns carry the case sets.
        // The chooser takes over the filter's floating reference.
        GtkFileFilter* filter = gtk_file_filter_new();
        std::string name;
        for (const std::string& extension : panel.allowedExtensions)
        {
            gtk_file_filter_add_pattern(filter, CaseBlindPattern(extension).c_str());
            name += (name.empty() ? "" : ", ") + std::string("*.") + extension;
        }
        gtk_file_filter_set_name(filter, name.c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
    if (panel.requestAttention)
    {
        gtk_window_set_urgency_hint(GTK_WINDOW(dialog), TRUE);
        // The dialog is passed as the exception so that the hint reaches the application's own
        // window too.
        if (GtkWindow* main = MainWindow(dialog))
            gtk_window_set_urgency_hint(main, TRUE);
    }
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Connected before gtk_dialog_run, which is what maps the dialog; later would miss the signal.
    g_signal_connect(dialog, "map", G_CALLBACK(&OnMapped), nullptr);

    int result = kPanelCancelled;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
    {
        // The returned string is in the file system's encoding and must be released with g_free.
        gchar* file = gtk_file_chooser_get_filename(chooser);
        // Accepting a folder panel with nothing selected means the folder being shown.
        if (file == nullptr && action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
            file = gtk_file_chooser_get_current_folder(chooser);
        if (file != nullptr)
        {
            chosenPath = file;
            result = kPanelConfirmed;
            g_free(file);
        }
    }
    gtk_widget_destroy(dialog);
    // Lets the destroyed dialog vanish from the screen before the caller goes on, possibly with
    // long work that runs no events.
    Flush();
    return result;
}

void TQGtkDesktop::Beep()
{
    if (EnsureGtk())
        gdk_display_beep(gdk_display_get_default());
}

int TQGtkDesktop::OpenWithDefaultApplication(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri == nullptr)
        return -1;
    GError* error = nullptr;
    gboolean launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    if (error != nullptr)
        g_error_free(error);
    g_free(uri);
    return launched ? 0 : -1;
}

// Returns a reference that the caller gives back through DisposeCursor. Null also stands for an
// image that cannot be loaded.
void* TQGtkDesktop::NewCursorFromImage(const std::string& imageFile, int hotX, int hotY)
{
    if (!EnsureGtk())
        return nullptr;
    GdkPixbuf* image = gdk_pixbuf_new_from_file(imageFile.c_str(), nullptr);
    if (image == nullptr)
        return nullptr;
    const int width = gdk_pixbuf_get_width(image), height = gdk_pixbuf_get_height(image);
    // The hot spot must lie inside the image.
    hotX = hotX < 0 ? 0 : hotX >= width ? width - 1 : hotX;
    // Clamped like the column: with a height of 16, 20 becomes 15 and -3 becomes 0.
    hotY = hotY < 0 ? 0 : hotY >= height ? height - 1 : hotY;
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(gdk_display_get_default(), image, hotX, hotY);
    g_object_unref(image);
    return cursor;
}

void* TQGtkDesktop::ArrowCursor()
{
    if (!EnsureGtk())
        return nullptr;
    // Made once and then shared by all callers. If the theme has no such cursor the member stays
    // null and the next call tries again.
    if (m_Arrow == nullptr)
        m_Arrow = gdk_cursor_new_from_name(gdk_display_get_default(), "default");
    return m_Arrow;
}

void TQGtkDesktop::DisposeCursor(void* cursor)
{
    // The arrow and the blank cursor are this object's own, so disposing of them is ignored and
    // they stay usable.
    if (cursor == nullptr || cursor == m_Arrow || cursor == m_Blank)
        return;
    if (cursor == m_Current)
        m_Current = nullptr;
    g_object_unref(G_OBJECT(cursor));
}

void TQGtkDesktop::ApplyCursor()
{
    // Hiding takes precedence over the current cursor without changing it, which is how ShowCursor
    // finds it again. A null cursor makes a window use its parent's.
    GdkCursor* cursor = static_cast<GdkCursor*>(m_Hidden ? m_Blank : m_Current);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(item->data)))
            gdk_window_set_cursor(window, cursor);
    g_list_free(windows);
    // Sends the requests at once, so the change shows even if the caller does not return to the
    // main loop soon.
    gdk_display_flush(gdk_display_get_default());
}

void TQGtkDesktop::SetCursor(void* cursor)
{
    if (!EnsureGtk())
        return;
    // The arrow is left out of the counting here and below because m_Arrow already holds its
    // reference; both tests must stay the same or the count drifts.
    if (m_Current != nullptr && m_Current != m_Arrow)
        g_object_unref(G_OBJECT(m_Current));
    m_Current = cursor;
    if (m_Current != nullptr && m_Current != m_Arrow)
        g_object_ref(G_OBJECT(m_Current)); // shown until replaced, even when its owner disposes of it
    // While the cursor is hidden this applies the blank one again, and the new cursor appears at
    // ShowCursor.
    ApplyCursor();
}

void* TQGtkDesktop::GetCurrentCursor()
{
    return m_Current != nullptr ? m_Current : ArrowCursor();
}

void TQGtkDesktop::HideCursor()
{
    if (!EnsureGtk())
        return;
    if (m_Blank == nullptr)
        m_Blank = gdk_cursor_new_for_display(gdk_display_get_default(), GDK_BLANK_CURSOR);
    // A flag and not a counter: two hides are undone by one show.
    m_Hidden = true;
    ApplyCursor();
}

void TQGtkDesktop::ShowCursor()
{
    if (!EnsureGtk())
        return;
    m_Hidden = false;
    ApplyCursor();
}

bool TQGtkDesktop::CanWarpPointer()
{
    return EnsureGtk() && Pointer() != nullptr;
}

bool TQGtkDesktop::WarpPointer(int x, int y)
{
    if (!CanWarpPointer())
        return false;
    GdkRectangle main = MainOrigin();
    GdkDisplay* display = gdk_display_get_default();
    // The caller's position is relative to the main monitor, so its origin is added: with that
    // monitor at x 1280, a request for 10 warps to 1310.
    gdk_device_warp(Pointer(), gdk_display_get_default_screen(display), main.x + x, main.y + y);
    gdk_display_flush(display);
    return true;
}

bool TQGtkDesktop::GetPointer(double& x, double& y)
{
    // On failure x and y are left as they were. GetPointer needs the same pointer device as
    // warping, hence the shared test.
    if (!CanWarpPointer())
        return false;
    GdkRectangle main = MainOrigin();
    double rootX = 0, rootY = 0;
    gdk_device_get_position_double(Pointer(), nullptr, &rootX, &rootY);
    x = rootX - main.x;
    y = rootY - main.y;
    return true;
}

std::vector<TQScreen> TQGtkDesktop::GetScreens()
{
    std::vector<TQScreen> screens;
    if (!EnsureGtk())
        return screens;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* main = MainMonitor(display);
    if (main == nullptr)
        return screens;
    GdkRectangle origin;
    // The main monitor's rectangle is the reference for converting all the others, so its own
    // frame comes out at (0,0).
    gdk_monitor_get_geometry(main, &origin);
    auto add = [&](GdkMonitor* monitor)
    {
        GdkRectangle geometry, work;
        gdk_monitor_get_geometry(monitor, &geometry);
        // The work area leaves out panels: a 30 pixel bar at the top of a 1080 pixel main monitor
        // gives y 0 and height 1050.
        gdk_monitor_get_workarea(monitor, &work);
        TQScreen screen;
        screen.frame = ToFrame(geometry, origin);
        screen.visibleFrame = ToFrame(work, origin);
        screens.push_back(screen);
    };
    add(main);
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        if (GdkMonitor* monitor = gdk_display_get_monitor(display, i))
            if (monitor != main)
                add(monitor);
    return screens;
}

} // namespace tqdesktop
