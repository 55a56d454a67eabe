// The arc, bar, pop-up and channel-selector classes by their GUI-tree names, for the tests and fuzz
// harnesses that build them as a plug-in's own classes.
#pragma once

#include "framework/gui/arcs/CArcMarker_X.h"
#include "framework/gui/arcs/CArc_X.h"
#include "framework/gui/arcs/CBarMarker_X.h"
#include "framework/gui/arcs/CBar_X.h"
#include "framework/gui/channels/CLRB_X.h"
#include "framework/gui/popups/CPopup_X.h"
#include "framework/gui/popups/ZCDynamicPopup.h"

// A new control of the class for the GUI; null for another name.
inline cControl_X* TQMakeTestedControl(const zxZefraV9_7::ZCFixedStringBase& name, CStandardGUI_X* gui)
{
    if (name == "Arc")
        return new CArc_X(gui);
    if (name == "ArcMarker")
        return new CArcMarker_X(gui);
    if (name == "Bar")
        return new CBar_X(gui);
    if (name == "BarMarker")
        return new CBarMarker_X(gui);
    if (name == "Popup")
        return new CPopup_X(gui);
    if (name == "DynamicPopup")
        return new ZCDynamicPopup(gui);
    if (name == "LRB")
        return new CLRB_X(gui);
    return nullptr;
}
