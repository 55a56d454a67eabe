// Thread identities, carrying the thread's life record for IsThreadExists.
#include "foundation/threads/ZCThreadRef.h"

#include "foundation/threads/ZCThreadState.h"

namespace zxZefraV9_7
{
namespace zxThread
{

ZCThreadRef::ZCThreadRef(const ZCThreadRef& other) noexcept
    : m_id(other.m_id), m_valid(other.m_valid), m_state(other.m_state)
{
    ZCThreadState::Retain(m_state);
}

ZCThreadRef& ZCThreadRef::operator=(const ZCThreadRef& other) noexcept
{
    if (this != &other)
    {
        ZCThreadState::Retain(other.m_state);
        ZCThreadState::Release(m_state);
        m_id = other.m_id;
        m_valid = other.m_valid;
        m_state = other.m_state;
    }
    return *this;
}

ZCThreadRef::~ZCThreadRef()
{
    ZCThreadState::Release(m_state);
}

ZCThreadRef ZCThreadRef::Current()
{
    ZCThreadRef ref;
    ref.m_id = pthread_self();
    ref.m_valid = true;
    ref.m_state = ZCThreadState::Current();
    ZCThreadState::Retain(ref.m_state);
    return ref;
}

bool ZCThreadRef::IsRunning() const
{
    if (!m_valid)
        return false;
    // A thread seen while it shut down has no record; it is then on its way out.
    return m_state != nullptr && m_state->IsRunning();
}

bool ZCThreadRef::operator==(const ZCThreadRef& other) const
{
    if (m_valid != other.m_valid)
        return false;
    return !m_valid || pthread_equal(m_id, other.m_id) != 0;
}

bool ZCThreadRef::operator<(const ZCThreadRef& other) const
{
    if (!m_valid || !other.m_valid)
        return !m_valid && other.m_valid;
    return m_id < other.m_id;
}

} // namespace zxThread
} // namespace zxZefraV9_7
