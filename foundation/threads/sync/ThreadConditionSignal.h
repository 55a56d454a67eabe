// A condition variable with its own (non-recursive) mutex. Waiters hold the mutex; timed
// waits run on the monotonic clock, so changing the wall clock does not stretch them.
#pragma once

#include <stdint.h>

namespace zxZefraV9_7
{
namespace zxThread
{

class ThreadConditionSignal
{
public:
    ThreadConditionSignal();
    ~ThreadConditionSignal();
    ThreadConditionSignal(const ThreadConditionSignal&) = delete;
    ThreadConditionSignal& operator=(const ThreadConditionSignal&) = delete;

    // System results passed through (EINVAL when the signal could not be created).
    int obtain_mutex();
    int release_mutex();
    bool tryobtain_mutex(); // true unless busy
    int signal_condition_single();
    int signal_condition_broadcast();

    // Waits until signalled (the caller holds the mutex).
    int await_condition();
    // Waits until signalled or until now + microseconds (taken as unsigned) has passed; true
    // unless the wait timed out. The caller holds the mutex.
    bool await_condition(int microseconds);
    // Waits until signalled or until the monotonic clock reaches the deadline (nanoseconds).
    bool await_condition_until(uint64_t monotonicNanoseconds);

    static uint64_t MonotonicNanoseconds();

private:
    struct Block;
    Block* m_block;
};

} // namespace zxThread
} // namespace zxZefraV9_7
