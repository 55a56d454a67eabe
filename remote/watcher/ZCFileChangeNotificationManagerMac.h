// ZCFileChangeNotificationManagerMac: watches the file with a kernel event queue on a thread of its
// own, which waits at most 40 ms at a time so that a stop is quick.
#pragma once

#include <atomic>

#include "foundation/threads/ThreadHandle.h"
#include "remote/watcher/ZCFileChangeNotificationManager.h"

class ZCFileChangeNotificationManagerMac : public ZCFileChangeNotificationManager
{
public:
    static constexpr int kNoEventQueue = -1023;
    static constexpr int kNoThread = -6;
    static constexpr long kWaitNanoseconds = 40000000;

    // Throws -1 for a path that is not an existing regular file, and the start's code when the
    // watching cannot start (kNoEventQueue, kNoThread): a watcher that would never report is no watcher.
    ZCFileChangeNotificationManagerMac(ZCFileChangeNotificationManagerClient* client, const char* path);
    ~ZCFileChangeNotificationManagerMac() override;

    int StartFileChangeNotification() override;
    int StopFileChangeNotification() override;

private:
    static int WatcherThread(void* self);
    void Watch();

    zxZefraV9_7::zxThread::ThreadHandle m_Thread;
    int m_Queue;
    int m_File;
    std::atomic<bool> m_Stop;
};
