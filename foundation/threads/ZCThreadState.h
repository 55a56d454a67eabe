// Shared, reference-counted record of one thread's life: whether it still runs and whether
// it has been joined. Handles and thread references point at it, so liveness is known
// without signalling a thread identity that may already have been released.
#pragma once

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCThreadState
{
public:
    // A record for a thread that StartThread is about to create (the identity is filled in
    // once created) or, with joinable false, for a thread we did not start.
    explicit ZCThreadState(bool joinable);

    static void Retain(ZCThreadState* state);
    // Drops one reference; the last one frees the record and detaches a started thread that
    // nobody joined, so its resources are not kept for ever.
    static void Release(ZCThreadState* state);

    // The calling thread's record, made on first use; null once the thread is shutting down.
    // No reference is added.
    static ZCThreadState* Current();
    // Makes the record the calling thread's own (called first thing in a started thread).
    static void AdoptForCurrentThread(ZCThreadState* state);

    void MarkEnded() { m_running.store(false, std::memory_order_release); }
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }

    // Join and cancel are decided under the record's mutex: once a join has been claimed the
    // thread may be gone, so nothing else may touch its identity.
    bool ClaimJoin();
    void UnclaimJoin();
    void MarkJoined();
    bool Cancel();

    pthread_t m_id;
    bool m_created; // the thread exists (pthread_create succeeded)

private:
    ~ZCThreadState() = default;

    std::atomic<int> m_refs;
    std::atomic<bool> m_running;
    std::mutex m_mutex;
    const bool m_joinable;
    bool m_joinClaimed;
    bool m_joined;
};

} // namespace zxThread
} // namespace zxZefraV9_7
