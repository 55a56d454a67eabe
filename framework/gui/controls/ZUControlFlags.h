// ZUControlFlags: the named bits of a control's "Flags" element, shared by every control class, and
// their translation between number and name.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

enum EControlFlags
{
    eDisplayCursor = 0,
    eAutomatable = 1,
    eStickyTouch = 2,
    eReciveTextEntery = 3,
    eIgnoreMouseOnTextWin = 4,
    eChildControl = 5,
    eEraseWithBackground = 6,
    eDontRecordUndo = 7,
    eMarkerSwitchOnClick = 8,
    eMarkerSwitchOnMouseUp = 9,
    eMarkerSwitchOnDoubleClick = 10,
    eSliderTextFollowKnob = 11,
    eSliderMouseTrackKnob = 12,
    eSliderNoBackground = 13,
    eSliderIconFollowKnob = 14,
    eSliderLogResolution = 15,
    eTextTempTouch = 16,
    ePopupNoCheckmark = 17,
    ePopupAppearOnMousePos = 18,
    eZoomFromAlg = 19,
    eHideWhenDisabled = 20,
    eIgnoreDisableMode = 21,
    eHidden = 22,
    eCanAttachToMIDI = 23,
    eSaveMIDIAttachment = 24,
    eDefaultDraw = 25,
    eJumpToScaleMarks = 26,
    eDrawSelectionAboveControl = 27,
    eNumControlFlags = 28
};

// The flag's name into out; out unchanged for a number outside the table.
void ControlFlag2String(EControlFlags flag, zxZefraV9_7::ZCFixedStringBase& out);
// The flag of that name ("SliderCopyFromBackground" is read as "EraseWithBackground"); -1 for any
// other name or null.
int String2ControlFlag(const char* name);
