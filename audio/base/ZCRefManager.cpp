// The reference count of the audio objects.
#include "audio/base/ZCRefManager.h"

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
