// The knob's frame cache.
#include "framework/gui/knobs/CZXImageCache.h"

#include "framework/gui/images/CZXImage.h"

#include <algorithm>

// Keeps a queue without duplicates, from which Push hands back at most one image per call,
// unreleased.
zxZefraV9_7::CZXImage* CZXImageCache::Push(zxZefraV9_7::CZXImage* image)
{
    if (!m_Queue.empty() && m_Queue.back() == image)
        return nullptr;
    if (m_Capacity == 0)
        return nullptr;
    // Taking out a queued image first frees its slot: showing A again in a full A, B, C gives B,
    // C, A and evicts nothing.
    const auto found = std::find(m_Queue.begin(), m_Queue.end(), image);
    if (found != m_Queue.end())
        m_Queue.erase(found);
    zxZefraV9_7::CZXImage* evicted = nullptr;
    if (m_Queue.size() >= m_Capacity)
    {
        evicted = m_Queue.front();
        m_Queue.pop_front();
    }
    if (image != nullptr)
        m_Queue.push_back(image);
    return evicted;
}

void CZXImageCache::ReleaseAll()
{
    for (zxZefraV9_7::CZXImage* image : m_Queue)
        if (image != nullptr)
            image->ReleaseRef();
    m_Queue.clear();
}
