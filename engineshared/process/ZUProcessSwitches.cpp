#include "engineshared/process/ZUProcessSwitches.h"

#include <Carbon/Carbon.h>
#include <Cocoa/Cocoa.h>

#include <cmath>
#include <unistd.h>

namespace
{
// The newest AppKit without process activities.
constexpr double kLastAppKitWithoutActivities = 1187;
constexpr NSActivityOptions kNoNapOptions = 0xFF00FFFFFFULL;
} // namespace

void NoSiesta()
{
    if (std::floor(NSAppKitVersionNumber) <= kLastAppKitWithoutActivities)
        return;
    // Never ended: the activity is what keeps the process awake.
    static NSActivity* activity =
        NSProcessInfo::processInfo()->beginActivityWithOptions(kNoNapOptions, "Need to not take a Nap.");
    (void)activity;
}

bool ShowApplication(bool show)
{
    ProcessSerialNumber psn = {0, 0};
    if (GetProcessForPID(getpid(), &psn) != noErr)
        return false;
    ShowHideProcess(&psn, show ? 1 : 0);
    return true;
}
