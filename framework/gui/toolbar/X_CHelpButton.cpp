// X_CHelpButton: its release.
#include "framework/gui/toolbar/X_CHelpButton.h"

#include "hosting/views/events/ZCEventData.h"

// Sends the help command on a release inside the button, then has the base release restore the
// idle look.
X_CHelpButton::~X_CHelpButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CHelpButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
        Broadcast_ExecuteHelp();
    return BaseRelease(event);
}
