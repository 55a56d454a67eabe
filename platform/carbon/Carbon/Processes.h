// Carbon stand-in: the process manager calls the code makes (find a process by id, the current
// process, show, hide or raise it).
#pragma once

#include <Carbon/MacTypes.h>

#include <sys/types.h>

enum
{
    procNotFound = -600
};

struct ProcessSerialNumber
{
    UInt32 highLongOfPSN;
    UInt32 lowLongOfPSN; // the process id
};

// noErr and the process's number for a running process; procNotFound otherwise, paramErr for null.
OSStatus GetProcessForPID(pid_t pid, ProcessSerialNumber* psn);
// Maps (visible) or unmaps the process's top-level X11 windows on the display of $DISPLAY. Hiding
// remembers what it unmapped and showing maps those again, so windows the process keeps hidden stay
// hidden. Without a display there is nothing to show or hide: noErr.
OSErr ShowHideProcess(const ProcessSerialNumber* psn, Boolean visible);
// The running process itself (its own process id); paramErr for null.
OSErr GetCurrentProcess(ProcessSerialNumber* psn);
// Raises the process's top-level X11 windows above the others on the display of $DISPLAY. Without a
// display there is nothing to raise: noErr.
OSErr SetFrontProcess(const ProcessSerialNumber* psn);
