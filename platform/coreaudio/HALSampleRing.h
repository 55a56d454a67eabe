// A fixed ring of samples for a virtual device's inputs or outputs: its storage is reserved once,
// off the I/O thread, so the I/O thread's pushes and pops never allocate; when full, the oldest
// samples make room. Only the pages that have held a sound are resident: silence pushed into a page
// that has held none is not written (fresh pages read as silence).
#pragma once

#include <stddef.h>

#include <vector>

namespace tq_coreaudio
{

class HALSampleRing
{
public:
    HALSampleRing() = default;
    ~HALSampleRing();
    HALSampleRing(const HALSampleRing&) = delete;
    HALSampleRing& operator=(const HALSampleRing&) = delete;

    // Storage for capacity samples (kept when it is already at least that large; what the ring holds
    // stays). Without memory for it the ring stays as it was.
    void Reserve(size_t capacity);

    size_t Size() const { return mCount; }
    size_t Capacity() const { return mCapacity; }

    void Push(const float* samples, size_t count);
    // Takes up to count samples; returns how many were taken.
    size_t Pop(float* out, size_t count);
    void Drop(size_t count);

private:
    // Writes count samples at position at (no wrap), leaving out silence bound for untouched pages.
    void Store(size_t at, const float* samples, size_t count);

    float* mData = nullptr;
    size_t mCapacity = 0;
    size_t mMappedBytes = 0;
    size_t mPageSamples = 0;
    std::vector<bool> mTouched; // per page: it may hold something other than silence
    size_t mHead = 0;
    size_t mCount = 0;
};

} // namespace tq_coreaudio
