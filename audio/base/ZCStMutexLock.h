// ZCStMutexLock: holds a foundation mutex for the life of a scope.
#pragma once

#include "foundation/threads/sync/ThreadMutexInited.h"

class ZCStMutexLock
{
public:
    explicit ZCStMutexLock(zxZefraV9_7::zxThread::ThreadMutexInited& mutex) : m_Mutex(mutex) { m_Mutex.obtain(); }
    ~ZCStMutexLock() { m_Mutex.release(); }
    ZCStMutexLock(const ZCStMutexLock&) = delete;
    ZCStMutexLock& operator=(const ZCStMutexLock&) = delete;

private:
    zxZefraV9_7::zxThread::ThreadMutexInited& m_Mutex;
};
