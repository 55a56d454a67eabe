// Reading a window's pixels back from the X server, beside the bench (Xlib's macros stay out of the
// tests' sources).
#include "tests/app/TQAppBench.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tq_app_test
{

wxImage Shot(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxImage image(size.x, size.y);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    XSync(display, False);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, unsigned(size.x),
                               unsigned(size.y), AllPlanes, ZPixmap);
    if (pixels != nullptr)
    {
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                const unsigned long p = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}

} // namespace tq_app_test
