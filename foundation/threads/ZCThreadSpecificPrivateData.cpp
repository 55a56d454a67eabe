// Key creation with retries on a temporary shortage of keys.
#include "foundation/threads/ZCThreadSpecificPrivateData.h"

#include <errno.h>
#include <time.h>

namespace zxZefraV9_7
{
namespace zxThread
{

// Creates a key of its own for each object and deletes it with the object, while SetData and
// GetData work only if creation succeeded.
ZCThreadSpecificPrivateData::ZCThreadSpecificPrivateData() : m_key(), m_hasKey(false)
{
    int rc = pthread_key_create(&m_key, nullptr);
    long pauseNanoseconds = 1000;
    // Only EAGAIN is retried, so any other error ends the loop at once. Pauses grow from 1000 to
    // 5500 nanoseconds over ten retries, about 32.5 microseconds in total.
    for (int retry = 0; rc == EAGAIN && retry < 10; ++retry)
    {
        struct timespec pause = {0, pauseNanoseconds};
        nanosleep(&pause, nullptr);
        pauseNanoseconds += 500;
        rc = pthread_key_create(&m_key, nullptr);
    }
    m_hasKey = rc == 0;
}

ZCThreadSpecificPrivateData::~ZCThreadSpecificPrivateData()
{
    if (m_hasKey)
        pthread_key_delete(m_key);
}

void ZCThreadSpecificPrivateData::SetData(void* data)
{
    if (m_hasKey)
        pthread_setspecific(m_key, data);
}

void* ZCThreadSpecificPrivateData::GetData() const
{
    return m_hasKey ? pthread_getspecific(m_key) : nullptr;
}

} // namespace zxThread
} // namespace zxZefraV9_7
