// ZCRecoveryHandler: the crash-recovery marker "Trelliq.proc" in the user's application-data folder.
// It exists exactly while the program runs, so a marker found at start means the previous run did not
// end through the normal exit.
#pragma once

#include <string>

class ZCRecoveryHandler
{
public:
    // Finds the marker (a crash) or creates it (mode 0644, umask applying). A marker that cannot be
    // made is not reported: the program runs without one.
    ZCRecoveryHandler();
    // Deletes the marker; a failure is not reported.
    virtual ~ZCRecoveryHandler();

    bool DidApplicationCrashed() const { return m_bCrashDetected; }
    const std::string& MarkerPath() const { return m_MarkerPath; }

private:
    std::string m_MarkerPath;
    bool m_bCrashDetected = false;
};
