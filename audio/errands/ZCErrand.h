// ZCErrand: a small unit of work that a pool of worker threads runs once per pass; one-shot
// errands run once and are then deleted by their worker.
#pragma once

class ZCErrandThread;

class ZCErrand
{
public:
    ZCErrand(bool oneShot, bool enabled);
    // Leaves the worker's queue when still queued (waits for a running pass to end).
    virtual ~ZCErrand();
    ZCErrand(const ZCErrand&) = delete;
    ZCErrand& operator=(const ZCErrand&) = delete;

    // Leaves the worker's queue now (waits for a running pass to end). A subclass whose work
    // uses its own fields calls it first in its destructor, so no pass can reach a half-destroyed
    // errand.
    void LeaveQueue();

    // Runs the work when enabled and either repeating or not yet run; returns the busy count.
    int DoTheWork();

    bool IsOneShot() const { return m_OneShot; }
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    int RunCount() const { return m_RunCount; }
    int BusyCount() const { return m_BusyCount; }
    ZCErrandThread* Owner() const { return m_Owner; }
    // Set by the worker that queues the errand, cleared when it leaves the queue.
    void SetOwner(ZCErrandThread* owner) { m_Owner = owner; }

protected:
    virtual void TheRealWorker() = 0;

private:
    bool m_OneShot;
    bool m_Enabled;
    int m_RunCount;
    int m_BusyCount;
    ZCErrandThread* m_Owner;
};
