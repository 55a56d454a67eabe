// Process-level switches of the application: staying out of the system's app napping, and showing or
// hiding the application's own windows.
#pragma once

// Begins a process activity (user-initiated, latency-critical) kept for the life of the process, when
// the AppKit has activities. Calling it again keeps the one activity.
void NoSiesta();

// Shows or hides this process's windows; true when the process was found.
bool ShowApplication(bool show);
