// CZXImageCache: the frames a knob showed last, oldest first, up to a capacity; a frame pushed out
// is handed back so that its owner can release its texture. The cache owns none of its images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace zxZefraV9_7
{
class CZXImage;
}

class CZXImageCache
{
public:
    CZXImageCache() = default;
    // Empties the queue; no texture is released.
    ~CZXImageCache() = default;

    // The image becomes the newest entry. Answers the image that fell out (the oldest, when the queue
    // already held capacity images), else null. Pushing the newest image again, or any image into a
    // cache of capacity 0, changes nothing; an image already queued moves to the back.
    zxZefraV9_7::CZXImage* Push(zxZefraV9_7::CZXImage* image);
    // Releases the texture of every queued image, oldest first, and empties the queue.
    void ReleaseAll();
    // Empties the queue without releasing anything (the images are going away).
    void Clear() { m_Queue.clear(); }

    void SetCapacity(uint32_t capacity) { m_Capacity = capacity; }
    uint32_t GetCapacity() const { return m_Capacity; }
    size_t Size() const { return m_Queue.size(); }
    bool IsFull() const { return m_Queue.size() >= m_Capacity; }
    const std::deque<zxZefraV9_7::CZXImage*>& Entries() const { return m_Queue; }

private:
    std::deque<zxZefraV9_7::CZXImage*> m_Queue;
    uint32_t m_Capacity = 0;
};
