// The reference count of shared objects.
#include "foundation/memory/ZCRefManager.h"

ZCRefManager::~ZCRefManager() = default;

ZCRefManager* ZCRefManager::AddRef()
{
    ++m_RefCount;
    return this;
}

int ZCRefManager::Release()
{
    const int left = --m_RefCount;
    if (left == 0)
        delete this;
    return left;
}
