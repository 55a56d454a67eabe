// A thread-specific data slot owned by one object: each thread sees its own pointer, null
// until that thread stores one. Values are not freed when a thread ends.
#pragma once

#include <pthread.h>

namespace zxZefraV9_7
{
namespace zxThread
{

class ZCThreadSpecificPrivateData
{
public:
    // Creates the key, retrying a few times while the system is out of keys.
    ZCThreadSpecificPrivateData();
    ~ZCThreadSpecificPrivateData();
    ZCThreadSpecificPrivateData(const ZCThreadSpecificPrivateData&) = delete;
    ZCThreadSpecificPrivateData& operator=(const ZCThreadSpecificPrivateData&) = delete;

    bool HasKey() const { return m_hasKey; }
    void SetData(void* data);
    void* GetData() const;

private:
    pthread_key_t m_key;
    bool m_hasKey; // key 0 is a valid key on Linux, so validity is kept apart
};

} // namespace zxThread
} // namespace zxZefraV9_7
