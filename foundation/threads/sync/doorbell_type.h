// A one-shot doorbell: worker threads wait on it for work, callers for completion. A ring
// that comes while nobody waits is kept and consumed by the next wait; rings before one wait
// count as one.
#pragma once

#include "foundation/threads/sync/ThreadConditionSignal.h"

namespace zxZefraV9_7
{
namespace zxThread
{

class doorbell_type : public ThreadConditionSignal
{
public:
    doorbell_type() : m_rung(false) {}

    // Takes the mutex, sets the rung flag, wakes one waiter and releases the mutex (owners
    // may also do these steps themselves on the members).
    void ring();

    // NoLimit true: waits until rung, the int is ignored. NoLimit false: waits at most that
    // many microseconds (none for 0 or less). Clears the flag; returns whether it was rung.
    template <bool NoLimit> bool wait_for_ring_internal(int microseconds);

    bool m_rung; // guarded by the signal's mutex
};

extern template bool doorbell_type::wait_for_ring_internal<true>(int);
extern template bool doorbell_type::wait_for_ring_internal<false>(int);

} // namespace zxThread
} // namespace zxZefraV9_7
