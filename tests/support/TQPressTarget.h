// Where the X server sends a press: to the deepest mapped window at the point, as it stands on the
// server. A native child window (an OpenGL view) that the toolkit made or moved takes its place
// there only at the toolkit's next layout pass; until then a press meant for it goes elsewhere.
#pragma once

#include <wx/gdicmn.h>

namespace tq_gui_test
{

// Whether a press at this screen point would now reach the window the toolkit shows there: the
// server's deepest window at the point is that window's own native one, or the nearest native one
// it is drawn in. False where the toolkit shows no window.
bool PressReachesShownWindow(const wxPoint& screen);

} // namespace tq_gui_test
