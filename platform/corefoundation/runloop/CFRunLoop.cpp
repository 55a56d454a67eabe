// Per-thread run loops with timers. One process-wide mutex guards every loop's timer list and every
// timer's state; callouts run without it, so a callout may add, remove or invalidate timers.
#include <CoreFoundation/CFRunLoop.h>

#include "platform/corefoundation/CFStandInObject.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace
{

// Fires timers on the thread that runs a loop, while any thread may add, change or stop them. A
// timer is created detached, joins one loop under one or more mode names, and is picked by
// CFRunLoopRunInMode once its fire date has passed. Changes made from outside notify the loop's
// condition variable, so a waiting run scans its timers again. References and owner infos to be
// dropped are gathered under the lock and released after it, because those releases can call the
// owner's code.
enum : CFTypeID
{
    kCFStandInRunLoopTypeID = 43,
    kCFStandInRunLoopTimerTypeID = 44
};

// Modes are compared by their text, so these two must stay spelled like the CFSTR constants
// exported below.
const char* const kDefaultModeName = "kCFRunLoopDefaultMode";
const char* const kCommonModesName = "kCFRunLoopCommonModes";

std::mutex& Lock()
{
    static std::mutex* lock = new std::mutex; // never destroyed: threads may end after exit() began
    return *lock;
}

// A null mode becomes the empty string. The text is copied, so the result does not depend on the
// CFString staying alive.
std::string ModeName(CFStringRef mode)
{
    return mode != nullptr ? cfstandin::String(mode)->utf8 : std::string();
}

// Seconds since 2001 on a clock that never runs backwards: the time of day when first asked, moved on
// by the monotonic clock.
CFAbsoluteTime Now()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // The system clock counts from 1970. The 31 years up to 2001 hold 31 * 365 + 8 leap days =
    // 11323 days, and 11323 * 86400 = 978307200 seconds, which moves the origin to 2001.
    static const double startAbsolute =
        duration<double>(system_clock::now().time_since_epoch()).count() - 978307200.0;
    return startAbsolute + duration<double>(steady_clock::now() - start).count();
}

} // namespace

struct CFStandInRunLoop : CFStandInObject
{
    CFStandInRunLoop() : CFStandInObject(kCFStandInRunLoopTypeID) {}

    // Waited on together with Lock(). It is notified whenever the timers, a fire date or a request
    // flag change.
    std::condition_variable wake;
    std::vector<CFRunLoopTimerRef> timers; // each holds one reference
    std::vector<std::string> runningModes; // innermost run last
    // Set by CFRunLoopStop and cleared by the run that returns because of it.
    bool stopRequested = false;
    // Remembers a wake-up that arrives while the loop is busy and not waiting, so that the
    // notification is not lost.
    bool wakeRequested = false;
    // True only while the thread is blocked in the wait, so it is false during a callout.
    bool waiting = false;
    bool ended = false; // its thread has ended: nothing is added any more
};

struct CFStandInRunLoopTimer : CFStandInObject
{
    CFStandInRunLoopTimer() : CFStandInObject(kCFStandInRunLoopTimerTypeID) {}
    ~CFStandInRunLoopTimer() override
    {
        // Covers a timer freed without having been invalidated. infoReleased keeps the owner's
        // release from being called a second time.
        if (!infoReleased && context.release != nullptr)
            context.release(context.info);
    }

    bool valid = true;
    // Set under the lock by whoever takes on releasing the info, before the release itself is
    // called.
    bool infoReleased = false;
    CFAbsoluteTime fireDate = 0;
    // Never negative; 0 marks a timer that fires once. It is not changed after creation.
    CFTimeInterval interval = 0;
    CFRunLoopTimerCallBack callout = nullptr;
    CFRunLoopTimerContext context = {0, nullptr, nullptr, nullptr, nullptr};
    CFRunLoopRef loop = nullptr; // not retained: the loop's list holds the timer, not the reverse
    std::set<std::string> modes;
    bool firesInDefault = false; // what FiresIn answers for the default mode, kept with the modes
};

extern "C" const CFStringRef kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
extern "C" const CFStringRef kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");

namespace
{

// Whether a timer added in these modes fires in a run of the mode. The common modes hold the
// default mode.
bool FiresIn(const std::set<std::string>& modes, const std::string& mode)
{
    if (modes.count(mode) != 0)
        return true;
    // A timer added only in the common modes fires in a default-mode run. The reverse does not
    // hold, and a run in some other mode fires only timers added under that very name.
    return mode == kDefaultModeName && modes.count(kCommonModesName) != 0;
}

// The loops run in the default mode nearly always: its answer is kept with each timer, so that a pass
// over many timers compares no mode names.
bool TimerFiresIn(const CFStandInRunLoopTimer* timer, const std::string& mode, bool isDefault)
{
    return isDefault ? timer->firesInDefault : FiresIn(timer->modes, mode);
}

// Must be called after every change to the modes, or default-mode runs go by a stale answer.
void ModesChanged(CFStandInRunLoopTimer* timer)
{
    timer->firesInDefault = FiresIn(timer->modes, kDefaultModeName);
}

// Takes the timer out of its loop; the loop's reference goes to released (dropped by the caller
// once the lock is let go, as freeing a timer may call the owner's release).
void DetachTimerLocked(CFRunLoopTimerRef timer, std::vector<CFRunLoopTimerRef>& released)
{
    // The caller holds Lock(). A timer that is in no loop is left alone, so detaching twice does
    // no harm.
    CFRunLoopRef loop = timer->loop;
    if (loop == nullptr)
        return;
    auto found = std::find(loop->timers.begin(), loop->timers.end(), timer);
    if (found != loop->timers.end())
    {
        loop->timers.erase(found);
        // The reference is handed over, not dropped: the count stays as it was until the caller
        // runs ReleaseAll.
        released.push_back(timer);
    }
    timer->loop = nullptr;
    timer->modes.clear();
    ModesChanged(timer);
    // The loop may be waiting for this very timer, so it has to look again; with no timer left in
    // its mode the run then finishes.
    loop->wake.notify_all();
}

// Call it without the lock. Freeing a timer can run the owner's release, and if that called back
// into this API it would block on the non-recursive mutex.
void ReleaseAll(const std::vector<CFRunLoopTimerRef>& timers)
{
    for (CFRunLoopTimerRef timer : timers)
        CFRelease(timer);
}

// Releases the owner's info of an invalidated timer once, outside the lock.
void ReleaseInfo(CFRunLoopTimerRef timer, bool release)
{
    if (release && timer->context.release != nullptr)
        timer->context.release(timer->context.info);
}

bool IsMainThread()
{
    // On Linux the main thread's thread id equals the process id; every other thread has a
    // different one.
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

// Read and filled only under the lock, in CFRunLoopGetMain.
CFStandInRunLoop*& MainLoopSlot()
{
    static CFStandInRunLoop* loop = nullptr;
    return loop;
}

// The calling thread's loop, released when the thread ends: its timers are dropped with it.
struct LoopHolder
{
    CFStandInRunLoop* loop = nullptr;
    ~LoopHolder()
    {
        if (loop == nullptr)
            return;
        std::vector<CFRunLoopTimerRef> released;
        {
            std::lock_guard<std::mutex> lock(Lock());
            // Set under the same lock as the emptying of the list. Another thread that still holds
            // the loop therefore cannot add a timer after the list was cleared.
            loop->ended = true;
            // Each detach removes the last entry from the list, which is what ends this loop.
            while (!loop->timers.empty())
                DetachTimerLocked(loop->timers.back(), released);
        }
        ReleaseAll(released);
        CFRelease(loop);
    }
};

thread_local LoopHolder tLoop;

} // namespace

extern "C" CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
{
    return Now();
}

// Any thread may be the first to ask. The loop is made here on behalf of the main thread, so
// timers can be added before that thread ever runs it.
extern "C" CFRunLoopRef CFRunLoopGetMain(void)
{
    std::lock_guard<std::mutex> lock(Lock());
    CFStandInRunLoop*& main = MainLoopSlot();
    if (main == nullptr)
    {
        main = new CFStandInRunLoop;
        main->immortal = true; // the main thread's loop lives as long as the process
    }
    return main;
}

extern "C" CFRunLoopRef CFRunLoopGetCurrent(void)
{
    // The main thread never fills its own tLoop, so the holder's destructor has nothing to release
    // there.
    if (IsMainThread())
        return CFRunLoopGetMain();
    if (tLoop.loop == nullptr)
        tLoop.loop = new CFStandInRunLoop;
    return tLoop.loop;
}

extern "C" SInt32 CFRunLoopRunInMode(CFStringRef modeRef, CFTimeInterval seconds,
                                     Boolean returnAfterSourceHandled)
{
    // Fetched before the lock is taken, because on the main thread this call locks the same
    // non-recursive mutex itself.
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    const std::string mode = ModeName(modeRef);
    const bool isDefault = mode == kDefaultModeName;
    // Zero or negative seconds put the deadline at the present moment. Larger values are capped at
    // 1.0e10 seconds, roughly 317 years, so even an infinite request gives a finite deadline.
    const CFAbsoluteTime deadline = Now() + (seconds > 0 ? std::min(seconds, 1.0e10) : 0.0);
    std::unique_lock<std::mutex> lock(Lock());
    // Runs may nest when a callout runs the loop again. Each run pushes its mode and pops it on
    // return, so the last entry is the innermost run.
    loop->runningModes.push_back(mode);
    SInt32 result = kCFRunLoopRunTimedOut;
    for (;;)
    {
        // Checked before any timer, so a stop asked for in a callout takes effect before the next
        // due timer fires.
        if (loop->stopRequested)
        {
            loop->stopRequested = false;
            result = kCFRunLoopRunStopped;
            break;
        }
        const CFAbsoluteTime now = Now();
        CFRunLoopTimerRef due = nullptr;
        // 0 means that no fire date has been found yet.
        CFAbsoluteTime next = 0;
        // Counts timers that are not yet due as well: a mode with none at all ends the run instead
        // of waiting for the deadline.
        bool any = false;
        for (CFRunLoopTimerRef timer : loop->timers)
        {
            if (!timer->valid || !TimerFiresIn(timer, mode, isDefault))
                continue;
            any = true;
            // Picks the earliest due timer. The strict comparison lets the one added first win
            // when two dates are equal.
            if (timer->fireDate <= now && (due == nullptr || timer->fireDate < due->fireDate))
                due = timer;
            if (next == 0 || timer->fireDate < next)
                next = timer->fireDate;
        }
        if (due != nullptr)
        {
            // Keeps the timer alive through the callout, which may remove or invalidate it and so
            // drop the loop's reference.
            CFRetain(due);
            bool releaseInfo = false;
            std::vector<CFRunLoopTimerRef> released;
            if (due->interval > 0)
            {
                // The next firing after now on the timer's own grid: firings missed while the loop did
                // not run are skipped, not made up in a burst.
                double steps = std::floor((now - due->fireDate) / due->interval) + 1;
                // Moved on before the callout, so a date the callout sets itself is not
                // overwritten afterwards.
                due->fireDate += steps * due->interval;
            }
            else
            {
                // A one-shot timer is already invalid and out of its loop when its callout runs,
                // so adding it again from there is ignored.
                due->valid = false;
                releaseInfo = !due->infoReleased;
                due->infoReleased = true;
                DetachTimerLocked(due, released);
            }
            CFRunLoopTimerCallBack callout = due->callout;
            void* info = due->context.info;
            // The callout and the releases run unlocked, since they may call back into this file.
            // The list may have changed by the time the lock is taken again, so each pass scans it
            // from the start.
            lock.unlock();
            if (callout != nullptr)
                callout(due, info);
            // Comes after the callout, which still uses the info.
            ReleaseInfo(due, releaseInfo);
            ReleaseAll(released);
            CFRelease(due);
            lock.lock();
            if (returnAfterSourceHandled)
            {
                result = kCFRunLoopRunHandledSource;
                break;
            }
            continue;
        }
        if (!any)
        {
            result = kCFRunLoopRunFinished;
            break;
        }
        // Tested only once nothing is due, so a run of 0 seconds still fires the timers that were
        // waiting.
        if (now >= deadline)
        {
            result = kCFRunLoopRunTimedOut;
            break;
        }
        // A wake-up came in while this run was not waiting: scan once more instead of sleeping
        // over it.
        if (loop->wakeRequested)
        {
            loop->wakeRequested = false;
            continue;
        }
        const double wait = std::min(next, deadline) - now;
        loop->waiting = true;
        // Sleeps until the next fire date or the deadline, whichever is sooner, and lets go of the
        // lock meanwhile. A spurious wake-up only costs another scan.
        loop->wake.wait_for(lock, std::chrono::duration<double>(wait));
        loop->waiting = false;
        loop->wakeRequested = false;
    }
    // Every way out of the loop holds the lock, which the mode list needs.
    loop->runningModes.pop_back();
    return result;
}

extern "C" void CFRunLoopRun(void)
{
    for (;;)
    {
        SInt32 result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0e10, FALSE);
        // A run that merely reached its very long time limit is started again.
        if (result == kCFRunLoopRunStopped || result == kCFRunLoopRunFinished)
            return;
    }
}

extern "C" void CFRunLoopStop(CFRunLoopRef loop)
{
    if (loop == nullptr)
        return;
    std::lock_guard<std::mutex> lock(Lock());
    // A request to an idle loop is dropped; kept, it would end the next run at once.
    if (loop->runningModes.empty())
        return;
    loop->stopRequested = true;
    loop->wake.notify_all();
}

extern "C" void CFRunLoopWakeUp(CFRunLoopRef loop)
{
    if (loop == nullptr)
        return;
    std::lock_guard<std::mutex> lock(Lock());
    // The flag is needed besides the notification, which has no effect when nobody is waiting.
    loop->wakeRequested = true;
    loop->wake.notify_all();
}

extern "C" Boolean CFRunLoopIsWaiting(CFRunLoopRef loop)
{
    if (loop == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(Lock());
    return loop->waiting ? TRUE : FALSE;
}

extern "C" CFStringRef CFRunLoopCopyCurrentMode(CFRunLoopRef loop)
{
    if (loop == nullptr)
        return nullptr;
    std::string mode;
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (loop->runningModes.empty())
            return nullptr;
        // Copied under the lock because the run may pop this entry as soon as the lock is free.
        mode = loop->runningModes.back();
    }
    return cfstandin::MakeString(mode);
}

extern "C" CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef loop, CFStringRef modeRef)
{
    if (loop == nullptr)
        return 0;
    const std::string mode = ModeName(modeRef);
    const bool isDefault = mode == kDefaultModeName;
    std::lock_guard<std::mutex> lock(Lock());
    CFAbsoluteTime next = 0;
    for (CFRunLoopTimerRef timer : loop->timers)
        if (timer->valid && TimerFiresIn(timer, mode, isDefault) && (next == 0 || timer->fireDate < next))
            next = timer->fireDate;
    return next;
}

extern "C" CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate,
                                                  CFTimeInterval interval, CFOptionFlags, CFIndex,
                                                  CFRunLoopTimerCallBack callout,
                                                  CFRunLoopTimerContext* context)
{
    auto* timer = new CFStandInRunLoopTimer;
    timer->fireDate = fireDate;
    // Negative intervals become 0, so the tests for a repeating timer need only ask whether it is
    // above 0.
    timer->interval = interval > 0 ? interval : 0;
    timer->callout = callout;
    if (context != nullptr)
    {
        timer->context = *context;
        // What the retain callback returns replaces the info; the callout and the release get that
        // pointer.
        if (context->retain != nullptr)
            timer->context.info = const_cast<void*>(context->retain(context->info));
    }
    return timer;
}

extern "C" void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef modeRef)
{
    if (loop == nullptr || timer == nullptr || modeRef == nullptr)
        return;
    std::lock_guard<std::mutex> lock(Lock());
    // A timer already in this loop passes the test, since adding it again is how it gains a
    // further mode.
    if (!timer->valid || loop->ended || (timer->loop != nullptr && timer->loop != loop))
        return;
    timer->modes.insert(ModeName(modeRef));
    ModesChanged(timer);
    // Only the first mode puts the timer in the list and takes a reference; further modes add just
    // a name, so one detach undoes it all.
    if (timer->loop == nullptr)
    {
        timer->loop = loop;
        CFRetain(timer);
        loop->timers.push_back(timer);
    }
    loop->wake.notify_all();
}

extern "C" void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef modeRef)
{
    if (loop == nullptr || timer == nullptr)
        return;
    std::vector<CFRunLoopTimerRef> released;
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (timer->loop != loop)
            return;
        // Removes only the name given. A timer added in both the default and the common modes
        // still fires in default runs after the default mode is removed.
        timer->modes.erase(ModeName(modeRef));
        ModesChanged(timer);
        if (timer->modes.empty())
            DetachTimerLocked(timer, released);
    }
    ReleaseAll(released);
}

extern "C" Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef modeRef)
{
    if (loop == nullptr || timer == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(Lock());
    return timer->loop == loop && timer->modes.count(ModeName(modeRef)) != 0 ? TRUE : FALSE;
}

extern "C" void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return;
    std::vector<CFRunLoopTimerRef> released;
    bool releaseInfo = false;
    CFRetain(timer); // the loop's reference may be the last one
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Nothing sets this back to true, so an invalidated timer can never be added again.
        timer->valid = false;
        releaseInfo = !timer->infoReleased;
        timer->infoReleased = true;
        DetachTimerLocked(timer, released);
    }
    ReleaseInfo(timer, releaseInfo);
    ReleaseAll(released);
    CFRelease(timer);
}

extern "C" Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(Lock());
    return timer->valid ? TRUE : FALSE;
}

extern "C" CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(Lock());
    return timer->fireDate;
}

extern "C" void CFRunLoopTimerSetNextFireDate(CFRunLoopTimerRef timer, CFAbsoluteTime fireDate)
{
    if (timer == nullptr)
        return;
    std::lock_guard<std::mutex> lock(Lock());
    timer->fireDate = fireDate;
    // The loop may be sleeping until the old date, which can be later than the new one.
    if (timer->loop != nullptr)
        timer->loop->wake.notify_all();
}

extern "C" CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer)
{
    // Read without the lock, as the interval is written only while the timer is being created.
    return timer != nullptr ? timer->interval : 0;
}

extern "C" Boolean CFRunLoopTimerDoesRepeat(CFRunLoopTimerRef timer)
{
    return timer != nullptr && timer->interval > 0 ? TRUE : FALSE;
}
