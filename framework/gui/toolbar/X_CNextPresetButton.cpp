// X_CNextPresetButton: its release.
#include "framework/gui/toolbar/X_CNextPresetButton.h"

#include "hosting/views/events/ZCEventData.h"

// Sends the next-preset command on a release inside the button, then has the base release restore
// the idle look.
X_CNextPresetButton::~X_CNextPresetButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CNextPresetButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
        Broadcast_ExecuteNextPreset();
    return BaseRelease(event);
}
