// X_CPrevPresetButton: its release.
#include "framework/gui/toolbar/X_CPrevPresetButton.h"

#include "hosting/views/events/ZCEventData.h"

// Sends the previous-preset command on a release inside the button, then has the base release
// restore the idle look.
X_CPrevPresetButton::~X_CPrevPresetButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CPrevPresetButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
        Broadcast_ExecutePrevPreset();
    return BaseRelease(event);
}
