// Condition signal over a heap block holding the condition variable and its mutex.
#include "foundation/threads/sync/ThreadConditionSignal.h"

#include <errno.h>
#include <pthread.h>
#include <time.h>

#include <new>

namespace zxZefraV9_7
{
namespace zxThread
{

// Keeps a condition variable and its mutex in one heap block that exists only if both were set up.
// Without the block, calls return EINVAL or false instead of touching system objects. Callers take
// the mutex, test their own condition and wait; the wait frees the mutex while blocked and holds
// it again on return. Relative waits are turned into absolute monotonic deadlines.
struct ThreadConditionSignal::Block
{
    pthread_cond_t cond;
    pthread_mutex_t mutex;
};

ThreadConditionSignal::ThreadConditionSignal() : m_block(new (std::nothrow) Block)
{
    if (m_block == nullptr)
        return;
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    // The condition must use the same clock as MonotonicNanoseconds, because
    // pthread_cond_timedwait compares the deadline with the condition's own clock.
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    const int rcCond = pthread_cond_init(&m_block->cond, &attr);
    pthread_condattr_destroy(&attr);
    if (rcCond != 0)
    {
        delete m_block;
        m_block = nullptr;
        return;
    }
    if (pthread_mutex_init(&m_block->mutex, nullptr) != 0)
    {
        pthread_cond_destroy(&m_block->cond);
        delete m_block;
        m_block = nullptr;
    }
}

ThreadConditionSignal::~ThreadConditionSignal()
{
    if (m_block == nullptr)
        return;
    pthread_cond_destroy(&m_block->cond);
    pthread_mutex_destroy(&m_block->mutex);
    delete m_block;
}

int ThreadConditionSignal::obtain_mutex()
{
    return m_block != nullptr ? pthread_mutex_lock(&m_block->mutex) : EINVAL;
}

int ThreadConditionSignal::release_mutex()
{
    return m_block != nullptr ? pthread_mutex_unlock(&m_block->mutex) : EINVAL;
}

bool ThreadConditionSignal::tryobtain_mutex()
{
    return m_block != nullptr && pthread_mutex_trylock(&m_block->mutex) == 0;
}

int ThreadConditionSignal::signal_condition_single()
{
    return m_block != nullptr ? pthread_cond_signal(&m_block->cond) : EINVAL;
}

int ThreadConditionSignal::signal_condition_broadcast()
{
    return m_block != nullptr ? pthread_cond_broadcast(&m_block->cond) : EINVAL;
}

int ThreadConditionSignal::await_condition()
{
    return m_block != nullptr ? pthread_cond_wait(&m_block->cond, &m_block->mutex) : EINVAL;
}

bool ThreadConditionSignal::await_condition(int microseconds)
{
    // The unsigned step makes a negative count a long wait: -1 becomes 4294967295 microseconds,
    // about 71.6 minutes. Widening to 64 bits before multiplying avoids overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<unsigned>(microseconds)) * 1000ull;
    return await_condition_until(MonotonicNanoseconds() + span);
}

bool ThreadConditionSignal::await_condition_until(uint64_t monotonicNanoseconds)
{
    if (m_block == nullptr)
        return false;
    struct timespec deadline;
    deadline.tv_sec = static_cast<time_t>(monotonicNanoseconds / 1000000000ull);
    deadline.tv_nsec = static_cast<long>(monotonicNanoseconds % 1000000000ull);
    // Any result except a timeout gives true, spurious wake-ups included, so callers must recheck
    // their condition. Repeating with the same deadline does not lengthen the total wait.
    return pthread_cond_timedwait(&m_block->cond, &m_block->mutex, &deadline) != ETIMEDOUT;
}

__attribute__((hot)) uint64_t ThreadConditionSignal::MonotonicNanoseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

} // namespace zxThread
} // namespace zxZefraV9_7
