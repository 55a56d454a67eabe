// The control and toolbar factories: one table of names and constructors each.
#include "framework/gui/controls/ZUControlFactories.h"

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/arcs/CArcMarker_X.h"
#include "framework/gui/arcs/CArc_X.h"
#include "framework/gui/arcs/CBarMarker_X.h"
#include "framework/gui/arcs/CBar_X.h"
#include "framework/gui/automation/CControlForAutomation_X.h"
#include "framework/gui/automation/CNoGUI.h"
#include "framework/gui/automation/ZCAutoTrimButton.h"
#include "framework/gui/channels/CLRB_X.h"
#include "framework/gui/incdec/CIncDec.h"
#include "framework/gui/knobs/CRotationKnob.h"
#include "framework/gui/knobs/CRotationKnobMeter.h"
#include "framework/gui/meters/CVuMeter_X.h"
#include "framework/gui/popups/CPopup_X.h"
#include "framework/gui/popups/ZCDynamicPopup.h"
#include "framework/gui/scroll/CScroller.h"
#include "framework/gui/scroll/CScrollerButton.h"
#include "framework/gui/sliders/CSlider_X.h"
#include "framework/gui/sliders/ZCMultiThumbSlider.h"
#include "framework/gui/toggles/CFixedStateToggleWithOff.h"
#include "framework/gui/toggles/CRadioButton_X.h"
#include "framework/gui/toggles/CToggle_X.h"
#include "framework/gui/buttons/CButton_X.h"
#include "framework/gui/buttons/CDigitDisplay_X.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/multifield/X_CMultiField.h"
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"
#include "framework/gui/toolbar/CToolReset_X.h"
#include "framework/gui/toolbar/X_CAboutButton.h"
#include "framework/gui/toolbar/X_CCopyButton.h"
#include "framework/gui/toolbar/X_CHelpButton.h"
#include "framework/gui/toolbar/X_CLoadButton.h"
#include "framework/gui/toolbar/X_CNextPresetButton.h"
#include "framework/gui/toolbar/X_CPluginSpecificButton.h"
#include "framework/gui/toolbar/X_CPrevPresetButton.h"
#include "framework/gui/toolbar/X_CRedoButton.h"
#include "framework/gui/toolbar/X_CSaveButton.h"
#include "framework/gui/toolbar/X_CSwitchButton.h"
#include "framework/gui/toolbar/X_CUndoButton.h"

namespace
{

// Creates GUI controls and toolbar buttons from text names. Each table row pairs a name with an
// instantiation of this template, which gives the constructors of different classes one common
// signature. The two Create functions each walk their own table in order, call the maker of the
// first row whose name matches and return the new object, or null when no row matches. Nothing is
// kept between calls: the GUI pointer goes straight to the constructor, and the caller owns the
// result.
template <typename T> cControl_X* Make(CStandardGUI_X* gui)
{
    // The return converts T* to cControl_X*, so a class fits the tables only if it derives from
    // cControl_X and can be constructed from a CStandardGUI_X*. One that does not is rejected at
    // compile time.
    return new T(gui);
}

// A row of either table. It holds just a string literal and a function address, so both tables are
// constant-initialized and can be read even while other static objects are still being
// constructed.
struct ZSFactoryEntry
{
    const char* name;
    // Points to a function because C++ gives no way to take the address of a constructor. Choosing
    // the row therefore chooses the class.
    cControl_X* (*make)(CStandardGUI_X*);
};

// The GUI tree's class names. "CDummyControl" also names the placeholder class, which trees use for
// controls that only carry registrations and pictures.
const ZSFactoryEntry kControls[] = {{"TextKnob", Make<CButton_X>},
                                    {"MFTextKnob", Make<X_CMultiField>},
                                    {"Toggle", Make<CToggle_X>},
                                    {"Slider", Make<CSlider_X>},
                                    {"Popup", Make<CPopup_X>},
                                    {"DynamicPopup", Make<ZCDynamicPopup>},
                                    {"Marker", Make<CMarker_X>},
                                    {"Graph", Make<ZCGraph>},
                                    {"VU", Make<CVuMeter_X>},
                                    {"RotationKnob", Make<CRotationKnob>},
                                    {"RotationKnobMeter", Make<CRotationKnobMeter>},
                                    {"RadioButton", Make<CRadioButton_X>},
                                    {"DigitDisplay", Make<CDigitDisplay_X>},
                                    {"IncDec", Make<CIncDec>},
                                    {"ScrollerButton", Make<CScrollerButton>},
                                    {"Scrollbar", Make<CScroller>},
                                    {"LRB", Make<CLRB_X>},
                                    {"ZoomVerticesGraph", Make<ZCZoomVerticesGraph>},
                                    {"MultiThumbSlider", Make<ZCMultiThumbSlider>},
                                    {"ControlForAutomation", Make<CControlForAutomation_X>},
                                    {"AutoTrim", Make<ZCAutoTrimButton>},
                                    {"FixedStateToggleWithOff", Make<CFixedStateToggleWithOff>},
                                    {"NoGUI", Make<CNoGUI>},
                                    {"Arc", Make<CArc_X>},
                                    {"ArcMarker", Make<CArcMarker_X>},
                                    {"Bar", Make<CBar_X>},
                                    {"BarMarker", Make<CBarMarker_X>},
                                    {"CDummyControl", Make<CDummyControl>}};

// Separate from kControls, so a name counts only for its own function: "Undo" makes a button
// through CreateDefaultToolbarButtons but gives null from CreateDefaultControls.
const ZSFactoryEntry kToolbarButtons[] = {{"Switch", Make<X_CSwitchButton>},
                                          {"Copy", Make<X_CCopyButton>},
                                          {"Save", Make<X_CSaveButton>},
                                          {"Load", Make<X_CLoadButton>},
                                          {"About", Make<X_CAboutButton>},
                                          {"Undo", Make<X_CUndoButton>},
                                          {"Redo", Make<X_CRedoButton>},
                                          {"Help", Make<X_CHelpButton>},
                                          {"PluginSpecific", Make<X_CPluginSpecificButton>},
                                          {"Reset", Make<CToolReset_X>},
                                          {"PrevPreset", Make<X_CPrevPresetButton>},
                                          {"NextPreset", Make<X_CNextPresetButton>}};

} // namespace

// For example, "Slider" fails against the first three rows, matches the fourth and returns a new
// CSlider_X. The name need not resemble the class: "TextKnob" gives a CButton_X.
cControl_X* CreateDefaultControls(const zxZefraV9_7::ZCFixedStringBase& className, CStandardGUI_X* gui)
{
    // The first match ends the search, so a name should stand in the table once; a second row with
    // the same name would never be reached. The loop takes its bounds from the array, so adding a
    // row needs no count changed.
    for (const ZSFactoryEntry& entry : kControls)
        if (className == entry.name)
            return entry.make(gui);
    // No maker has run when this is reached, so there is nothing for the caller to free.
    return nullptr;
}

// The same first-match search over the toolbar table: "Reset" is found at the tenth row and
// returns a new CToolReset_X.
cControl_X* CreateDefaultToolbarButtons(const zxZefraV9_7::ZCFixedStringBase& type, CStandardGUI_X* gui)
{
    for (const ZSFactoryEntry& entry : kToolbarButtons)
        if (type == entry.name)
            return entry.make(gui);
    // Null is the ordinary answer for an unknown type, so callers must check the result before
    // using it.
    return nullptr;
}
