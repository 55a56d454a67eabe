// Compare-and-swap lock with a one-second retry period.
#include "foundation/threads/sync/ZCAtomicLock.h"

#include "foundation/threads/ZUThread.h"

namespace zxZefraV9_7
{
namespace zxThread
{

// Takes the word by swapping 0 for 1, sleeping between failed attempts; release stores 0 without
// checking who took it.
bool ZCAtomicLock::obtain(unsigned tries)
{
    for (unsigned attempt = 1;; ++attempt)
    {
        int32_t expected = 0;
        if (__atomic_compare_exchange_n(&m_word, &expected, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
        {
            return true;
        }
        // Checked before sleeping, so the last failure returns at once: three tries sleep twice,
        // about two seconds.
        if (tries != 0 && attempt >= tries)
            return false;
        sleep(1000000);
    }
}

void ZCAtomicLock::release()
{
    __atomic_store_n(&m_word, 0, __ATOMIC_RELEASE);
}

bool ZCAtomicLock::IsTaken() const
{
    return __atomic_load_n(&m_word, __ATOMIC_ACQUIRE) != 0;
}

} // namespace zxThread
} // namespace zxZefraV9_7
