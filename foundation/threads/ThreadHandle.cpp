// Reference counting of thread handles.
#include "foundation/threads/ThreadHandle.h"

#include "foundation/threads/ZCThreadState.h"

namespace zxZefraV9_7
{
namespace zxThread
{

// Each non-null handle owns one reference to its shared record: copying retains, destruction
// releases, and moving hands the reference over without touching the count.
const ThreadHandle ThreadHandle::Invalid;

ThreadHandle::ThreadHandle(const ThreadHandle& other) noexcept : m_state(other.m_state)
{
    ZCThreadState::Retain(m_state);
}

ThreadHandle& ThreadHandle::operator=(const ThreadHandle& other) noexcept
{
    if (m_state != other.m_state)
    {
        ZCThreadState::Retain(other.m_state);
        ZCThreadState::Release(m_state);
        m_state = other.m_state;
    }
    return *this;
}

ThreadHandle& ThreadHandle::operator=(ThreadHandle&& other) noexcept
{
    // A self-move would release the reference and then null the handle.
    if (this != &other)
    {
        ZCThreadState::Release(m_state);
        m_state = other.m_state;
        // Otherwise the source's destructor would release the same reference again.
        other.m_state = nullptr;
    }
    return *this;
}

ThreadHandle::~ThreadHandle()
{
    ZCThreadState::Release(m_state);
}

ThreadHandle ThreadHandle::Adopt(ZCThreadState* state) noexcept
{
    ThreadHandle handle;
    // No Retain here: the caller's reference becomes the handle's own.
    handle.m_state = state;
    return handle;
}

} // namespace zxThread
} // namespace zxZefraV9_7
