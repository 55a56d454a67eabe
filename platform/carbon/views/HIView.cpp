// HIViewIsDrawingEnabled and HIViewGetWindow over the toolkit's windows.
#include <Carbon/HIView.h>
#include <Carbon/HIViewLayer.h>

#include <wx/toplevel.h>
#include <wx/window.h>

// IsHostWindow compares the pointer with the program's live windows before the cast, so a stale or
// foreign one is answered without being dereferenced.
Boolean HIViewIsDrawingEnabled(HIViewRef view)
{
    if (!TView::IsHostWindow(view))
        return false;
    return static_cast<wxWindow*>(view)->IsShownOnScreen();
}

WindowRef HIViewGetWindow(HIViewRef view)
{
    if (!TView::IsHostWindow(view))
        return nullptr;
    return wxGetTopLevelParent(static_cast<wxWindow*>(view));
}
