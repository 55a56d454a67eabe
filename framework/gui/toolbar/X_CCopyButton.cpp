// X_CCopyButton: its release.
#include "framework/gui/toolbar/X_CCopyButton.h"

#include "hosting/views/events/ZCEventData.h"

// Broadcasts the copy command for a release inside, then lets the base class handle the release
// and supply the result.
X_CCopyButton::~X_CCopyButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CCopyButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
        Broadcast_ExecuteCopy();
    return BaseRelease(event);
}
