// Thread start with priorities and the fallback when real-time scheduling is refused.
#include "foundation/threads/ZUThread.h"
#include "foundation/base/ZTErr.h"

#include <cxxabi.h>
#include <errno.h>
#include <sched.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <atomic>
#include <new>

#include <mach/mach_time.h>

#include "foundation/threads/ZCThreadState.h"

namespace zxZefraV9_7
{
namespace zxThread
{

namespace
{

// Starts, joins and cancels threads around a shared ZCThreadState, and adds sleeping and a
// microsecond clock. StartThread packs the function, its argument and a counted state reference
// into a heap record, which Create passes to ThreadEntry. The new thread frees that record, adopts
// the state as its own, runs the function and returns the int result through the thread's exit
// pointer. JoinThread reads it back after claiming the join on the same state, which also decides
// whether KillThread may still act.
struct StartRecord
{
    ThreadFunction function;
    void* argument;
    ZCThreadState* state; // one reference, handed to the thread
};

// Marks the state ended as soon as the function's scope is left, whether by return, exception or
// cancellation, so IsThreadExists turns false before the thread's own thread-local objects are
// destroyed.
struct EndGuard
{
    ZCThreadState* state;
    ~EndGuard() { state->MarkEnded(); }
};

// Excluded from the undefined-behaviour checker: it flags the runtime's own cancellation object,
// caught by reference below, as a null reference.
__attribute__((no_sanitize("undefined"))) void* ThreadEntry(void* p)
{
    StartRecord* record = static_cast<StartRecord*>(p);
    // The fields are copied out so the record can be freed before the function runs; a cancelled
    // thread would never get back to free it.
    const ThreadFunction function = record->function;
    void* const argument = record->argument;
    ZCThreadState* const state = record->state;
    delete record;
    // Adopting takes its own reference before the passed one is released, so the state survives
    // even if the starter has already dropped its handle.
    ZCThreadState::AdoptForCurrentThread(state);
    ZCThreadState::Release(state); // the thread's own slot now holds its reference

    int result = -1;
    {
        EndGuard guard{state};
        // The forced-unwind handler has to stand before the catch-all, which would otherwise
        // swallow the cancellation.
        try
        {
            result = function(argument);
        }
        catch (abi::__forced_unwind&)
        {
            throw; // cancellation must unwind to the end
        }
        catch (...)
        {
            result = -1; // no exception leaves the thread
        }
    }
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

int FifoMaximum()
{
    static const int maximum = sched_get_priority_max(SCHED_FIFO);
    return maximum;
}

void ReportRealTimeFallbackOnce()
{
    static std::atomic<bool> reported(false);
    // exchange returns the previous value, so only the first of several racing threads prints.
    if (!reported.exchange(true))
    {
        fprintf(stderr, "Trelliq: real-time thread scheduling is not permitted for this process; "
                        "threads start with the default scheduling\n");
    }
}

int Create(pthread_t* id, int priority, StartRecord* record)
{
    if (priority == ThreadPriority_Default)
        return pthread_create(id, nullptr, ThreadEntry, record);

    int policy = SCHED_OTHER;
    struct sched_param param = {};
    MapThreadPriority(priority, FifoMaximum(), &policy, &param.sched_priority);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Without the explicit setting the new thread could inherit its creator's scheduling, and the
    // policy and priority set below would be ignored.
    pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attr, policy);
    pthread_attr_setschedparam(&attr, &param);
    int rc = pthread_create(id, &attr, ThreadEntry, record);
    pthread_attr_destroy(&attr);
    // A refused create started no thread, so the record is still unused and can be passed again.
    // Other errors go back to StartThread, which then frees it.
    if (rc == EPERM && policy != SCHED_OTHER)
    {
        ReportRealTimeFallbackOnce();
        rc = pthread_create(id, nullptr, ThreadEntry, record);
    }
    return rc;
}

} // namespace

void MapThreadPriority(int priority, int fifoMaximum, int* policy, int* schedulingPriority)
{
    switch (priority)
    {
    // The share is taken in thousandths, and adding 500 rounds to the nearest whole priority. With
    // a maximum of 99, low gives 20300 / 1000 = 20 and high gives 79700 / 1000 = 79.
    case ThreadPriority_RealTimeLow:
        *policy = SCHED_FIFO;
        *schedulingPriority = (fifoMaximum * 200 + 500) / 1000;
        break;
    case ThreadPriority_RealTimeHigh:
        *policy = SCHED_FIFO;
        *schedulingPriority = (fifoMaximum * 800 + 500) / 1000;
        break;
    default:
        *policy = SCHED_OTHER;
        *schedulingPriority = 0;
        break;
    }
}

ThreadHandle StartThread(ThreadFunction function, void* argument, ThreadPriority priority)
{
    if (function == nullptr)
        return ThreadHandle::Invalid;
    ZCThreadState* state = new (std::nothrow) ZCThreadState(true);
    if (state == nullptr)
        return ThreadHandle::Invalid;
    ThreadHandle handle = ThreadHandle::Adopt(state);
    StartRecord* record = new (std::nothrow) StartRecord{function, argument, state};
    if (record == nullptr)
        return ThreadHandle::Invalid;
    // This reference belongs to the new thread and is taken before creation, because that thread
    // may run and release it before Create returns. If creation fails, nobody else will drop it,
    // so it is released here along with the record.
    ZCThreadState::Retain(state);
    if (Create(&state->m_id, priority, record) != 0)
    {
        ZCThreadState::Release(state);
        delete record;
        return ThreadHandle::Invalid;
    }
    // Until this is set, ClaimJoin and Cancel refuse and the last Release does not detach, since
    // m_id names a thread only after a successful create.
    state->m_created = true;
    return handle;
}

bool JoinThread(const ThreadHandle& handle, int* exitValue)
{
    ZCThreadState* state = handle.State();
    // The claim lets one caller at a time reach pthread_join, as joining the same thread twice is
    // undefined. The state's mutex is not held during the wait; a failed join gives the claim back
    // so that a later call can try again.
    if (state == nullptr || !state->ClaimJoin())
        return false;
    void* result = nullptr;
    if (pthread_join(state->m_id, &result) != 0)
    {
        state->UnclaimJoin();
        return false;
    }
    // Once marked joined, the last Release no longer detaches the thread, whose identity is now
    // gone.
    state->MarkJoined();
    if (exitValue != nullptr)
    {
        *exitValue = result == PTHREAD_CANCELED ? -1 : static_cast<int>(reinterpret_cast<intptr_t>(result));
    }
    return true;
}

void Close(const ThreadHandle&) {}

// True means only that the request was accepted. The thread keeps running until it acts on the
// cancellation, so a join is still needed to know it has ended.
bool KillThread(const ThreadHandle& handle)
{
    ZCThreadState* state = handle.State();
    return state != nullptr && state->Cancel();
}

bool IsThreadExists(const ZCThreadRef& ref)
{
    return ref.IsRunning();
}

bool IsThreadExists(const ThreadHandle& handle)
{
    ZCThreadState* state = handle.State();
    return state != nullptr && state->IsRunning();
}

ZCThreadRef GetCurrentThreadRef()
{
    return ZCThreadRef::Current();
}

// Unlike StartThread, this has no fallback: a refused real-time policy comes back as the error
// code and the thread's scheduling stays as it was.
int SetMyThreadPriority(ThreadPriority priority)
{
    int policy = SCHED_OTHER;
    struct sched_param param = {};
    MapThreadPriority(priority, FifoMaximum(), &policy, &param.sched_priority);
    return pthread_setschedparam(pthread_self(), policy, &param);
}

void yield()
{
    sched_yield();
}

namespace
{
void SleepNanoseconds(uint64_t nanoseconds)
{
    struct timespec request;
    request.tv_sec = static_cast<time_t>(nanoseconds / 1000000000ull);
    request.tv_nsec = static_cast<long>(nanoseconds % 1000000000ull);
    struct timespec remaining;
    // A signal can cut nanosleep short; continuing with the remaining time keeps the total from
    // shrinking or starting over.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}
} // namespace

void sleep(int microseconds)
{
    if (microseconds > 0)
        SleepNanoseconds(static_cast<uint64_t>(microseconds) * 1000ull);
}

void sleep_milliseconds(unsigned milliseconds)
{
    // Counted in 64 bits: long sleeps must not overflow into "no sleep".
    if (milliseconds > 0)
        SleepNanoseconds(static_cast<uint64_t>(milliseconds) * 1000000ull);
}

uint32_t now()
{
    static const mach_timebase_info_data_t base = []
    {
        mach_timebase_info_data_t b = {1, 1};
        mach_timebase_info(&b);
        if (b.denom == 0)
            b.numer = b.denom = 1;
        return b;
    }();
    // The 128-bit product keeps ticks times numer from overflowing. With a 125/3 timebase, 24
    // ticks make 1000 nanoseconds, or 1 microsecond. The final narrowing keeps the low 32 bits,
    // which gives the wrap that ElapsedMicroseconds allows for.
    const unsigned __int128 nanoseconds =
        static_cast<unsigned __int128>(mach_absolute_time()) * base.numer / base.denom;
    return static_cast<uint32_t>(static_cast<uint64_t>(nanoseconds / 1000u));
}

int FindNetInterfaceByIPAddress(const char* address, char* name)
{
    // No interface lookup is made here: the name stays empty and the caller is told that nothing was
    // found, rather than being handed an empty name as a success.
    (void)address;
    if (name != nullptr)
        memset(name, 0, 16);
    return eGenericSystemError;
}

} // namespace zxThread
} // namespace zxZefraV9_7
