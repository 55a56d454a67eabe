// X_CPluginSpecificButton: its command and release.
#include "framework/gui/toolbar/X_CPluginSpecificButton.h"

#include "hosting/views/events/ZCEventData.h"

// Sends a command string to the plug-in on a release inside the button. The string is worked out
// anew at each release, so texts reread from XML count from the next release on.
X_CPluginSpecificButton::~X_CPluginSpecificButton() = default;

zxZefraV9_7::ZCFixedString<127> X_CPluginSpecificButton::GetCommand() const
{
    if (!GetTexts().empty() && !GetTexts().front().empty())
        return GetTexts().front();
    return zxZefraV9_7::ZCFixedString<127>(GetNamePtr());
}

X_CToolbarButton::BUFFER_HEADER* X_CPluginSpecificButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (IsReleaseInside(event))
        Broadcast_ExecutePluginSpecific(GetCommand());
    return BaseRelease(event);
}
