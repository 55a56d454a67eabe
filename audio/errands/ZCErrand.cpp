// Running an errand's work, and leaving the queue on destruction.
#include "audio/errands/ZCErrand.h"

#include "audio/errands/ZCErrandThread.h"

// Runs an errand's work under its enabled and one-shot rules, and takes it off its worker's queue
// before it is destroyed.
ZCErrand::ZCErrand(bool oneShot, bool enabled)
    : m_OneShot(oneShot), m_Enabled(enabled), m_RunCount(0), m_BusyCount(0), m_Owner(nullptr)
{
}

ZCErrand::~ZCErrand()
{
    LeaveQueue();
}

void ZCErrand::LeaveQueue()
{
    if (m_Owner == nullptr)
        return;
    // The destructor comes through here, and an exception leaving it would end the program.
    try
    {
        m_Owner->RemoveErrand(this);
    }
    catch (...)
    {
    }
}

int ZCErrand::DoTheWork()
{
    ++m_BusyCount;
    if (m_Enabled && (!m_OneShot || m_RunCount == 0))
    {
        TheRealWorker();
        ++m_RunCount;
    }
    return --m_BusyCount;
}
