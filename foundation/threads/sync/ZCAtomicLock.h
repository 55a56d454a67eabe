// A lock word taken by compare-and-swap, for long waits between threads or processes: a
// failed attempt retries after one second.
#pragma once

#include <stdint.h>

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCAtomicLock
{
public:
    ZCAtomicLock() : m_word(0) {}

    // Tries up to tries times (0: until taken), sleeping one second between attempts.
    bool obtain(unsigned tries);
    void release();
    bool IsTaken() const;

private:
    volatile int32_t m_word; // 0 free, 1 taken
};

} // namespace zxThread
} // namespace zxZefraV9_7
