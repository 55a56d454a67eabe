// Creation and destruction of the lazily made recursive mutex.
#include "foundation/threads/sync/ThreadMutexInited.h"

#include <errno.h>

#include <new>

namespace zxZefraV9_7
{
namespace zxThread
{

// Builds a recursive mutex on the heap the first time it is asked, and uninit destroys it so that
// init can make a new one. Repeated calls to either do nothing.
int ThreadMutexInited::init()
{
    if (m_mutex != nullptr)
        return 0;
    pthread_mutex_t* mutex = new (std::nothrow) pthread_mutex_t;
    if (mutex == nullptr)
        return ENOMEM;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    const int rc = pthread_mutex_init(mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (rc != 0)
    {
        delete mutex;
        return rc;
    }
    // Stored only after full setup, so a non-null pointer means a usable mutex.
    m_mutex = mutex;
    return 0;
}

void ThreadMutexInited::uninit()
{
    if (m_mutex == nullptr)
        return;
    pthread_mutex_destroy(m_mutex);
    delete m_mutex;
    m_mutex = nullptr;
}

} // namespace zxThread
} // namespace zxZefraV9_7
