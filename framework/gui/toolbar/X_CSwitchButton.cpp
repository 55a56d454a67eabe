// X_CSwitchButton: its release.
#include "framework/gui/toolbar/X_CSwitchButton.h"

#include "hosting/views/events/ZCEventData.h"

// Sends the switch or rename command on a release inside the button; the modifier is read at the
// release, not at the press.
X_CSwitchButton::~X_CSwitchButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CSwitchButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
    {
        if (event->GetKeyModifiers()[0])
            Broadcast_ExecuteRenameSetup();
        else
            Broadcast_ExecuteSwitch();
    }
    return BaseRelease(event);
}
