// The two HIView queries a rack asks of the GUI's rack view: whether it draws at the moment and the
// window it lies in. A view here is a window of this program (a wxWindow passed as void*).
#pragma once

#include <Carbon/MacTypes.h>

typedef void* HIViewRef;
typedef void* WindowRef;

// True while the view is shown on screen (itself and every parent shown); false for anything that
// is not a live window of this program.
Boolean HIViewIsDrawingEnabled(HIViewRef view);
// The view's top-level window; null for anything that is not a live window of this program.
WindowRef HIViewGetWindow(HIViewRef view);
