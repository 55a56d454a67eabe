// The server's window at a point against the toolkit's, through GDK's own connection: the query
// sends what the toolkit has buffered first, as the toolkit's next flush would.
#include "tests/support/TQPressTarget.h"

#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace tq_gui_test
{

bool PressReachesShownWindow(const wxPoint& screen)
{
    wxWindow* shown = wxFindWindowAtPoint(screen);
    GdkWindow* own = shown != nullptr && shown->GetHandle() != nullptr
                         ? gtk_widget_get_window(shown->GetHandle())
                         : nullptr;
    while (own != nullptr && !gdk_window_has_native(own))
        own = gdk_window_get_parent(own);
    if (own == nullptr || !GDK_IS_X11_WINDOW(own))
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(own);
    const Window root = DefaultRootWindow(display);
    Window deepest = root;
    Window child = 0;
    int x = 0, y = 0;
    while (XTranslateCoordinates(display, root, deepest, screen.x, screen.y, &x, &y, &child) && child != 0)
        deepest = child;
    return deepest == GDK_WINDOW_XID(own);
}

} // namespace tq_gui_test
