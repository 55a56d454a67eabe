// ZCStMutexLock: holds a foundation mutex (plain or recursive) for the life of a scope.
#pragma once

#include "foundation/threads/sync/ThreadMutexInited.h"

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCStMutexLock
{
public:
    explicit ZCStMutexLock(ThreadMutexInited& mutex) : m_Mutex(mutex) { m_Mutex.obtain(); }
    ~ZCStMutexLock() { m_Mutex.release(); }
    ZCStMutexLock(const ZCStMutexLock&) = delete;
    ZCStMutexLock& operator=(const ZCStMutexLock&) = delete;

private:
    ThreadMutexInited& m_Mutex;
};

} // namespace zxThread
} // namespace zxZefraV9_7
