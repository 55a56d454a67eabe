// The kernel-event watcher thread.
#include "remote/watcher/ZCFileChangeNotificationManagerMac.h"

#include <sys/event.h>
#include <unistd.h>

#include "foundation/threads/ZUThread.h"

namespace zxThread = zxZefraV9_7::zxThread;

// Watches a file through a kqueue on a thread of its own. The constructor starts the watching,
// Watch waits for write events and counts them in the base class, and the destructor stops it.
// Start and stop share the thread handle, both descriptors and the stop flag, so a stop has to
// come before each new start.
ZCFileChangeNotificationManagerMac::ZCFileChangeNotificationManagerMac(
    ZCFileChangeNotificationManagerClient* client, const char* path)
    : ZCFileChangeNotificationManager(client, path), m_Thread(zxThread::ThreadHandle::Invalid), m_Queue(-1),
      m_File(-1), m_Stop(false)
{
    int started = 0;
    try
    {
        started = StartFileChangeNotification();
    }
    catch (...)
    {
        started = -1;
    }
    if (started != 0)
    {
        // The destructor does not run when a constructor throws, so whatever was opened has to be
        // released here.
        StopFileChangeNotification();
        throw started;
    }
}

ZCFileChangeNotificationManagerMac::~ZCFileChangeNotificationManagerMac()
{
    StopFileChangeNotification();
}

int ZCFileChangeNotificationManagerMac::StartFileChangeNotification()
{
    ZCFileChangeNotificationManager::StartFileChangeNotification();
    m_Queue = kqueue();
    if (m_Queue < 0)
    {
        m_Queue = -1;
        return kNoEventQueue;
    }
    m_File = ::open(GetFilePath().c_str(), O_EVTONLY);
    if (m_File >= 0)
    {
        struct kevent change;
        // EV_CLEAR resets the event once it is fetched; without it one write would be returned
        // again and again.
        EV_SET(&change, static_cast<uintptr_t>(m_File), EVFILT_VNODE, EV_ADD | EV_ENABLE | EV_CLEAR,
               NOTE_WRITE, 0, nullptr);
        const struct timespec noWait = {0, 0};
        kevent(m_Queue, &change, 1, nullptr, 0, &noWait);
    }
    // An earlier stop leaves the flag true, and the new thread would end at once if it were not
    // cleared first.
    m_Stop.store(false, std::memory_order_release);
    m_Thread = zxThread::StartThread(&ZCFileChangeNotificationManagerMac::WatcherThread, this,
                                     zxThread::ThreadPriority_Default);
    if (m_Thread == nullptr)
        return kNoThread;
    return 0;
}

int ZCFileChangeNotificationManagerMac::StopFileChangeNotification()
{
    m_Stop.store(true, std::memory_order_release);
    if (m_Thread != nullptr)
    {
        // Joined before the descriptors are closed, because Watch still uses the queue until it
        // returns.
        zxThread::JoinThread(m_Thread, nullptr);
        zxThread::Close(m_Thread);
        m_Thread = zxThread::ThreadHandle::Invalid;
    }
    if (m_Queue >= 0)
        ::close(m_Queue);
    // Marked closed, so that a second stop, as from the destructor, does not close a reused
    // descriptor number.
    m_Queue = -1;
    if (m_File >= 0)
        ::close(m_File);
    m_File = -1;
    return 0;
}

int ZCFileChangeNotificationManagerMac::WatcherThread(void* self)
{
    static_cast<ZCFileChangeNotificationManagerMac*>(self)->Watch();
    return 0;
}

void ZCFileChangeNotificationManagerMac::Watch()
{
    const struct timespec wait = {0, kWaitNanoseconds};
    while (!m_Stop.load(std::memory_order_acquire))
    {
        struct kevent event;
        const int n = kevent(m_Queue, nullptr, 0, &event, 1, &wait);
        // Checked again because the stop may have come during the wait; an event fetched then is
        // not counted.
        if (m_Stop.load(std::memory_order_acquire))
            break;
        if (n == 1 && event.filter == EVFILT_VNODE && (event.fflags & NOTE_WRITE))
            ReportFileChangeNotification();
        else if (n < 0)
            zxThread::sleep_milliseconds(40); // a failed queue must not spin
    }
}
