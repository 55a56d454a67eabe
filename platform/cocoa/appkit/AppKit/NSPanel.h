// The one-button alert panel.
#pragma once

#include <CoreFoundation/CFString.h>

enum
{
    NSAlertDefaultReturn = 1,
    NSAlertErrorReturn = -2
};

// Shows a modal alert with the title, the message (taken as it stands, never as a format) and one
// button with the caption ("OK" when null or empty), loading the application environment first;
// NSAlertDefaultReturn once it is pressed. Without a display the title and message go to standard
// error and NSAlertErrorReturn comes back.
int NSRunAlertPanel(CFStringRef title, CFStringRef message, CFStringRef defaultButton);
