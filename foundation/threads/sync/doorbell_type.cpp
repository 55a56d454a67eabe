// Ringing and waiting. Waits repeat after a wake-up that found no ring (a spurious wake-up
// or a bare signal), until the bell rings or the time limit passes.
#include "foundation/threads/sync/doorbell_type.h"

namespace zxZefraV9_7
{
namespace zxThread
{

void doorbell_type::ring()
{
    obtain_mutex();
    m_rung = true;
    signal_condition_single();
    release_mutex();
}

template <bool NoLimit> bool doorbell_type::wait_for_ring_internal(int microseconds)
{
    obtain_mutex();
    if (NoLimit)
    {
        while (!m_rung)
        {
            if (await_condition() != 0)
                break; // no usable signal: do not spin
        }
    }
    else if (!m_rung && microseconds > 0)
    {
        const uint64_t deadline = MonotonicNanoseconds() + static_cast<uint64_t>(microseconds) * 1000ull;
        while (!m_rung && await_condition_until(deadline))
        {
        }
    }
    const bool rung = m_rung;
    m_rung = false;
    release_mutex();
    return rung;
}

template bool doorbell_type::wait_for_ring_internal<true>(int);
template bool doorbell_type::wait_for_ring_internal<false>(int);

} // namespace zxThread
} // namespace zxZefraV9_7
