// A thread-specific data slot under a process-wide key that lives for the whole process.
// The key is described by a static ZCThreadSpecificDataKey and made once, on first use:
//
//   static pthread_key_t sKey;
//   static pthread_once_t sOnce = PTHREAD_ONCE_INIT;
//   static void MakeKey() { pthread_key_create(&sKey, nullptr); }
//   static ZCThreadSpecificDataKey sKeyRecord = {&sKey, &sOnce, MakeKey};
#pragma once

#include <pthread.h>

namespace zxZefraV9_7
{
namespace zxThread
{

struct ZCThreadSpecificDataKey
{
    pthread_key_t* key;
    pthread_once_t* once;
    void (*create)();
};

class ZCThreadSpecificGlobalData
{
public:
    explicit ZCThreadSpecificGlobalData(ZCThreadSpecificDataKey* record);

    void SetData(void* data);
    void* GetData() const;

private:
    ZCThreadSpecificDataKey* m_record;
};

} // namespace zxThread
} // namespace zxZefraV9_7
