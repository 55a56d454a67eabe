// The handle of a thread started by StartThread. Copies share one record of the thread's
// life; the null handle (ThreadHandle::Invalid) stands for a thread that was never started.
#pragma once

#include <cstddef>

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCThreadState;

class ThreadHandle
{
public:
    static const ThreadHandle Invalid;

    constexpr ThreadHandle() noexcept : m_state(nullptr) {}
    constexpr ThreadHandle(std::nullptr_t) noexcept : m_state(nullptr) {}
    ThreadHandle(const ThreadHandle& other) noexcept;
    ThreadHandle(ThreadHandle&& other) noexcept : m_state(other.m_state) { other.m_state = nullptr; }
    ThreadHandle& operator=(const ThreadHandle& other) noexcept;
    ThreadHandle& operator=(ThreadHandle&& other) noexcept;
    ~ThreadHandle();

    bool operator==(const ThreadHandle& other) const { return m_state == other.m_state; }
    bool operator!=(const ThreadHandle& other) const { return m_state != other.m_state; }
    bool operator==(std::nullptr_t) const { return m_state == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_state != nullptr; }
    friend bool operator==(std::nullptr_t, const ThreadHandle& h) { return h.m_state == nullptr; }
    friend bool operator!=(std::nullptr_t, const ThreadHandle& h) { return h.m_state != nullptr; }
    explicit operator bool() const { return m_state != nullptr; }

    // Takes over one reference to the record (used by StartThread).
    static ThreadHandle Adopt(ZCThreadState* state) noexcept;
    ZCThreadState* State() const { return m_state; }

private:
    ZCThreadState* m_state;
};

} // namespace zxThread
} // namespace zxZefraV9_7
