// A scoped spin lock on a caller's 32-bit word (0 free, 1 taken), for very short critical
// sections: the constructor spins until it takes the word, leaving the scope frees it.
#pragma once

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCLockFreeWait
{
public:
    explicit ZCLockFreeWait(int volatile* word) : m_word(word)
    {
        int expected = 0;
        while (!__atomic_compare_exchange_n(m_word, &expected, 1, false, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED))
        {
            expected = 0;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        __atomic_thread_fence(__ATOMIC_SEQ_CST);
    }
    ~ZCLockFreeWait()
    {
        __atomic_thread_fence(__ATOMIC_RELEASE);
        __atomic_store_n(m_word, 0, __ATOMIC_RELEASE);
    }
    ZCLockFreeWait(const ZCLockFreeWait&) = delete;
    ZCLockFreeWait& operator=(const ZCLockFreeWait&) = delete;

private:
    int volatile* m_word;
};

} // namespace zxThread
} // namespace zxZefraV9_7
