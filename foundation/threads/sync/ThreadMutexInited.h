// A recursive mutex created on demand by init(); until then obtain and release do nothing.
// Owners that share one across threads call init() before the threads start.
#pragma once

#include <pthread.h>

namespace zxZefraV9_7
{
namespace zxThread
{

class ThreadMutexInited
{
public:
    ThreadMutexInited() : m_mutex(nullptr) {}
    ~ThreadMutexInited() { uninit(); }
    ThreadMutexInited(const ThreadMutexInited&) = delete;
    ThreadMutexInited& operator=(const ThreadMutexInited&) = delete;

    // Creates the mutex when there is none; 0, or the system's error.
    int init();
    void uninit();
    bool IsInited() const { return m_mutex != nullptr; }

    // The system's result; 0 without a mutex.
    int obtain() { return m_mutex != nullptr ? pthread_mutex_lock(m_mutex) : 0; }
    int release() { return m_mutex != nullptr ? pthread_mutex_unlock(m_mutex) : 0; }
    // False only when another thread holds the mutex.
    bool tryobtain() { return m_mutex == nullptr || pthread_mutex_trylock(m_mutex) == 0; }

private:
    pthread_mutex_t* m_mutex;
};

} // namespace zxThread
} // namespace zxZefraV9_7
