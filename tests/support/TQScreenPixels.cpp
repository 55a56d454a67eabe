// Reading pixels back from the X server.
#include "tests/support/TQScreenPixels.h"

#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tq_gui_test
{

// Copies a rectangle of the root window over an X connection of its own, opened and closed in each
// call. Shot passes a window's client area in screen coordinates, so another window covering it
// appears in the picture too.
wxImage ScreenPixels(int x0, int y0, int width, int height)
{
    wxImage image(width, height);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    XSync(display, False);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), x0, y0, unsigned(width), unsigned(height),
                               AllPlanes, ZPixmap);
    if (pixels != nullptr)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Takes eight bits per channel with red highest: 0x336699 gives red 0x33, green
                // 0x66 and blue 0x99.
                const unsigned long p = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}

wxImage Shot(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    return ScreenPixels(origin.x, origin.y, size.x, size.y);
}

} // namespace tq_gui_test
