// ZUControlFlags: the table of control flag names.
#include "framework/gui/controls/ZUControlFlags.h"

#include <cstring>

namespace
{

// Translates control flags to and from their text names through one table, where a string's
// position is the flag's number. Both functions depend on that order, so a flag added to or moved
// in EControlFlags needs the same change here. The strings are matched exactly, spelling and case
// included, so altering one changes which names String2ControlFlag accepts.
const char* const kFlagNames[eNumControlFlags] = {"DisplayCursor",
                                                  "Automatable",
                                                  "StickyTouch",
                                                  "ReciveTextEntery",
                                                  "IgnoreMouseOnTextWin",
                                                  "ChildControl",
                                                  "EraseWithBackground",
                                                  "DontRecordUndo",
                                                  "MarkerSwitchOnClick",
                                                  "MarkerSwitchOnMouseUp",
                                                  "MarkerSwitchOnDoubleClick",
                                                  "SliderTextFollowKnob",
                                                  "SliderMouseTrackKnob",
                                                  "SliderNoBackground",
                                                  "SliderIconFollowKnob",
                                                  "SliderLogResolution",
                                                  "TextTempTouch",
                                                  "PopupNoCheckmark",
                                                  "PopupAppearOnMousePos",
                                                  "ZoomFromAlg",
                                                  "HideWhenDisabled",
                                                  "IgnoreDisableMode",
                                                  "Hidden",
                                                  "CanAttachToMIDI",
                                                  "SaveMIDIAttachment",
                                                  "DefaultDraw",
                                                  "JumpToScaleMarks",
                                                  "DrawSelectionAboveControl"};

} // namespace

// A flag outside the table leaves the output text untouched, so a caller that must notice this
// should clear the text first.
void ControlFlag2String(EControlFlags flag, zxZefraV9_7::ZCFixedStringBase& out)
{
    if (flag >= 0 && flag < eNumControlFlags)
        out = kFlagNames[flag];
}

int String2ControlFlag(const char* name)
{
    if (!name)
        return -1;
    // This second name for eEraseWithBackground is not in the table, so it is accepted on reading
    // but ControlFlag2String never produces it.
    if (std::strcmp(name, "SliderCopyFromBackground") == 0)
        return eEraseWithBackground;
    for (int i = 0; i < eNumControlFlags; ++i)
        if (std::strcmp(name, kFlagNames[i]) == 0)
            return i;
    // Unknown names give -1, since 0 is already the result for "DisplayCursor".
    return -1;
}
