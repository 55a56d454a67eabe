// Timers on the run loop of the CoreFoundation stand-in.
#include "foundation/system/ZUTimers.h"

#include <CoreFoundation/CFRunLoop.h>

#include <new>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// Runs repeating timers on the run loop of the thread that starts them. StartTimer allocates this
// record, hands it to the timer as its info pointer and returns its address as the handle; each
// firing reads the callback and value from it. The record lives until StopTimer gets that handle
// back.
struct STimerRecord
{
    ZTTimerCallback callback;
    long value;
    CFRunLoopTimerRef timer;
};

void RunLoopTimerCallBack(CFRunLoopTimerRef, void* info)
{
    const STimerRecord* record = static_cast<const STimerRecord*>(info);
    if (record != nullptr && record->callback != nullptr)
        record->callback(record->value);
}

} // namespace

ZTErr StartTimer(double intervalSeconds, ZTTimerCallback callback, long value, long& handle)
{
    handle = 0;
    // The negated comparison refuses NaN along with zero and negative intervals.
    if (callback == nullptr || !(intervalSeconds > 0))
        return eFMWrongParameters;
    STimerRecord* record = new (std::nothrow) STimerRecord{callback, value, nullptr};
    if (record == nullptr)
        return eMemNewFailed;
    CFRunLoopTimerContext context = {0, record, nullptr, nullptr, nullptr};
    record->timer = CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + intervalSeconds,
                                         intervalSeconds, 0, 0, &RunLoopTimerCallBack, &context);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), record->timer, kCFRunLoopCommonModes);
    handle = reinterpret_cast<long>(record);
    return eNoErr;
}

ZTErr StopTimer(long& handle)
{
    if (handle == 0)
        return eNoErr;
    STimerRecord* record = reinterpret_cast<STimerRecord*>(handle);
    // Invalidating comes first, as the timer still points at the record deleted below; CFRelease
    // then drops the reference from CFRunLoopTimerCreate.
    CFRunLoopTimerInvalidate(record->timer);
    CFRelease(record->timer);
    delete record;
    // With zero stored, stopping again through the same variable does nothing.
    handle = 0;
    return eNoErr;
}

} // namespace Utils
} // namespace zxZefraV9_7
