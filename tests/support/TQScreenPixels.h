// Pixels as the display shows them, read from the X server itself (Xlib's macros stay in the source).
#pragma once

#include <wx/image.h>

class wxWindow;

namespace tq_gui_test
{

// A screen rectangle; a black image where the display cannot be read.
wxImage ScreenPixels(int x, int y, int width, int height);
// A window's client area.
wxImage Shot(wxWindow* window);

} // namespace tq_gui_test
