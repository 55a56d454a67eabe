// Thread life records, and the per-thread slot that holds the calling thread's record.
#include "foundation/threads/ZCThreadState.h"

namespace zxZefraV9_7
{
namespace zxThread
{

namespace
{

// The raw slot is trivially destructible, so it stays readable while other thread-local
// objects are destroyed; the holder's destructor ends the record at thread exit.
thread_local ZCThreadState* tState = nullptr;
thread_local bool tShutDown = false;

struct StateHolder
{
    bool armed = false;
    ~StateHolder()
    {
        ZCThreadState* state = tState;
        tState = nullptr;
        tShutDown = true;
        if (state != nullptr)
        {
            state->MarkEnded();
            ZCThreadState::Release(state);
        }
    }
};
thread_local StateHolder tHolder;

} // namespace

ZCThreadState::ZCThreadState(bool joinable)
    : m_id(), m_created(false), m_refs(1), m_running(true), m_joinable(joinable), m_joinClaimed(false),
      m_joined(false)
{
}

void ZCThreadState::Retain(ZCThreadState* state)
{
    if (state != nullptr)
        state->m_refs.fetch_add(1, std::memory_order_relaxed);
}

void ZCThreadState::Release(ZCThreadState* state)
{
    if (state == nullptr)
        return;
    if (state->m_refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (state->m_joinable && state->m_created && !state->m_joined)
        pthread_detach(state->m_id);
    delete state;
}

ZCThreadState* ZCThreadState::Current()
{
    if (tState == nullptr && !tShutDown)
    {
        tHolder.armed = true; // registers the holder's destructor for this thread
        ZCThreadState* state = new ZCThreadState(false);
        state->m_id = pthread_self();
        state->m_created = true;
        tState = state;
    }
    return tState;
}

void ZCThreadState::AdoptForCurrentThread(ZCThreadState* state)
{
    Retain(state);
    tHolder.armed = true;
    ZCThreadState* previous = tState;
    tState = state;
    Release(previous);
}

bool ZCThreadState::ClaimJoin()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_joinable || !m_created || m_joinClaimed)
        return false;
    m_joinClaimed = true;
    return true;
}

void ZCThreadState::UnclaimJoin()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_joinClaimed = false;
}

void ZCThreadState::MarkJoined()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_joined = true;
    m_running.store(false, std::memory_order_release);
}

bool ZCThreadState::Cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_joinable || !m_created || m_joinClaimed)
        return false;
    return pthread_cancel(m_id) == 0;
}

} // namespace zxThread
} // namespace zxZefraV9_7
