// X_CAboutButton: its release.
#include "framework/gui/toolbar/X_CAboutButton.h"

#include "hosting/views/events/ZCEventData.h"

// Lets the base class handle the release first, then broadcasts the about command if the release
// was inside the button.
X_CAboutButton::~X_CAboutButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CAboutButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    BUFFER_HEADER* const result = BaseRelease(event);
    if (IsReleaseInside(event))
        Broadcast_ExecuteAbout();
    return result;
}
