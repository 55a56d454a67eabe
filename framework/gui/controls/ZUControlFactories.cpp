// The control and toolbar factories: the classes of the toolkit that exist so far.
#include "framework/gui/controls/ZUControlFactories.h"

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/markers/CMarker_X.h"

cControl_X* CreateDefaultControls(const zxZefraV9_7::ZCFixedStringBase& className, CStandardGUI_X* gui)
{
    if (className == "CDummyControl")
        return new CDummyControl(gui);
    if (className == "Graph")
        return new ZCGraph(gui);
    if (className == "Marker")
        return new CMarker_X(gui);
    return nullptr;
}

cControl_X* CreateDefaultToolbarButtons(const zxZefraV9_7::ZCFixedStringBase&, CStandardGUI_X*)
{
    // The toolbar button classes arrive with the toolbar.
    return nullptr;
}
