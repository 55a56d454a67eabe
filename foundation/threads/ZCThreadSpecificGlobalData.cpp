// Process-wide thread-specific keys made once under their once-control.
#include "foundation/threads/ZCThreadSpecificGlobalData.h"

namespace zxZefraV9_7
{
namespace zxThread
{

// Runs the record's creation function through its once-control, so objects built on the same
// record in several threads share one key. Storing and reading then go straight to that key;
// without a record or key, SetData does nothing and GetData returns null.
ZCThreadSpecificGlobalData::ZCThreadSpecificGlobalData(ZCThreadSpecificDataKey* record) : m_record(record)
{
    if (m_record != nullptr && m_record->once != nullptr && m_record->create != nullptr)
    {
        pthread_once(m_record->once, m_record->create);
    }
}

void ZCThreadSpecificGlobalData::SetData(void* data)
{
    if (m_record != nullptr && m_record->key != nullptr)
        pthread_setspecific(*m_record->key, data);
}

void* ZCThreadSpecificGlobalData::GetData() const
{
    if (m_record == nullptr || m_record->key == nullptr)
        return nullptr;
    return pthread_getspecific(*m_record->key);
}

} // namespace zxThread
} // namespace zxZefraV9_7
