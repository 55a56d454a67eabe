// Cocoa stand-in: the AppKit version and the process-activity calls the code makes. Linux does not
// put background processes to sleep, so an activity is a kept token that changes nothing.
#pragma once

#include <cstdint>

// The AppKit version this stand-in reports: one that has process activities.
extern const double NSAppKitVersionNumber;

typedef uint64_t NSActivityOptions;

enum : NSActivityOptions
{
    NSActivityIdleSystemSleepDisabled = 1ULL << 20,
    NSActivityUserInitiated = 0x00FFFFFFULL | NSActivityIdleSystemSleepDisabled,
    NSActivityLatencyCritical = 0xFF00000000ULL,
};

// What beginActivityWithOptions hands back; it lives until endActivity.
class NSActivity
{
public:
    NSActivity(NSActivityOptions options, const char* reason);
    NSActivityOptions options() const { return m_options; }
    const char* reason() const { return m_reason; }

private:
    NSActivityOptions m_options;
    char m_reason[128];
};

class NSProcessInfo
{
public:
    // The one object of the process.
    static NSProcessInfo* processInfo();
    // Never fails: a new activity with the options and the reason (null reads as empty).
    NSActivity* beginActivityWithOptions(NSActivityOptions options, const char* reason);
    void endActivity(NSActivity* activity);
    // How many activities are running.
    unsigned activityCount() const;
};
