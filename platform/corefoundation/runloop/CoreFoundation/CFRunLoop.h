// Per-thread run loops and their timers. Each thread has its own run loop, made on first request;
// a timer fires only while the thread whose loop holds it runs that loop (CFRunLoopRunInMode), so the
// GUI's main loop and the engine's idle pump drive timers by running their thread's loop briefly.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>

CF_EXTERN_C_BEGIN

typedef double CFTimeInterval;
// Seconds since 1 January 2001; this stand-in's clock never runs backwards.
typedef double CFAbsoluteTime;
typedef unsigned long CFOptionFlags;

typedef struct CFStandInRunLoop* CFRunLoopRef;
typedef struct CFStandInRunLoopTimer* CFRunLoopTimerRef;

typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

typedef struct
{
    CFIndex version;
    void* info;
    const void* (*retain)(const void* info);
    void (*release)(const void* info);
    CFStringRef (*copyDescription)(const void* info);
} CFRunLoopTimerContext;

// The mode loops normally run in, and the set of modes a timer added "in the common modes" fires in
// (the default mode is one of them).
extern const CFStringRef kCFRunLoopDefaultMode;
extern const CFStringRef kCFRunLoopCommonModes;

// Results of CFRunLoopRunInMode.
enum
{
    kCFRunLoopRunFinished = 1,     // the mode holds no timer
    kCFRunLoopRunStopped = 2,      // CFRunLoopStop
    kCFRunLoopRunTimedOut = 3,     // the time given has passed
    kCFRunLoopRunHandledSource = 4 // a timer fired and the caller asked to return after one
};

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

// The calling thread's run loop (lent: it lives as long as the thread). The main thread's loop is
// also reachable from other threads through CFRunLoopGetMain.
CFRunLoopRef CFRunLoopGetCurrent(void);
CFRunLoopRef CFRunLoopGetMain(void);

// Runs the calling thread's loop in the mode: fires the timers that are due, in fire-date order, and
// waits for the next one until the seconds have passed (0: fire what is due and return).
SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Runs the loop in the default mode until it is stopped or holds no timer.
void CFRunLoopRun(void);
// Makes the loop's current run return (kCFRunLoopRunStopped); no effect on a loop not running.
void CFRunLoopStop(CFRunLoopRef loop);
// Wakes a waiting loop so that it looks at its timers again.
void CFRunLoopWakeUp(CFRunLoopRef loop);
Boolean CFRunLoopIsWaiting(CFRunLoopRef loop);
// The mode the loop runs in, or null when it does not run (owned by the caller).
CFStringRef CFRunLoopCopyCurrentMode(CFRunLoopRef loop);
// The earliest fire date of the loop's valid timers in the mode; 0 when there is none.
CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef loop, CFStringRef mode);

// A timer firing first at fireDate, then every interval seconds (interval 0 or less: once, then it
// is invalidated). Flags and order are accepted for the shape of the call. The context is copied;
// its retain is called on info now and its release when the timer is invalidated or freed.
CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                       CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                       CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context);
// The loop holds a reference to the timer while the timer is in one of its modes. A timer belongs
// to one loop only: adding it to a second one is ignored, and so is adding an invalid timer.
void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
// Stops the timer for good and takes it out of its loop; callable from its own callout.
void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);
void CFRunLoopTimerSetNextFireDate(CFRunLoopTimerRef timer, CFAbsoluteTime fireDate);
CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer);
Boolean CFRunLoopTimerDoesRepeat(CFRunLoopTimerRef timer);

CF_EXTERN_C_END
