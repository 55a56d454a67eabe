// Keeps a control at least as large as the toolkit's own minimum for its content (its whole text, a
// spin field's buttons with their signs): a smaller allocation makes GTK cut or drop what it draws.
#pragma once

class wxWindow;

// Grows the control's width and minimum width, where they are smaller, to what its GTK widget asks
// for (its height too when asked: a list's scroll bar needs room for its parts); a control without a
// widget is left as it is.
void TQKeepToolkitMinimum(wxWindow* control, bool height = false);

// The same for every control in the window, once it is shown (the toolkit measures a text in its
// own font only then), and the window laid out anew; a window with a sizer of its own is fitted.
// The window calls it from its show event.
void TQFitControlsToToolkit(wxWindow* window);
