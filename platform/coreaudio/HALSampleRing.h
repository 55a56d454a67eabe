// A fixed ring of samples for a virtual device's inputs or outputs: its storage is reserved once,
// off the I/O thread, so the I/O thread's pushes and pops never allocate; when full, the oldest
// samples make room.
#pragma once

#include <stddef.h>

#include <algorithm>
#include <vector>

namespace tq_coreaudio
{

class HALSampleRing
{
public:
    // Storage for capacity samples (kept when it is already at least that large).
    void Reserve(size_t capacity)
    {
        if (capacity <= mData.size())
            return;
        std::vector<float> data(capacity);
        const size_t count = mCount;
        Pop(data.data(), count);
        mData.swap(data);
        mHead = 0;
        mCount = count;
    }

    size_t Size() const { return mCount; }
    size_t Capacity() const { return mData.size(); }

    void Push(const float* samples, size_t count)
    {
        const size_t capacity = mData.size();
        if (capacity == 0)
            return;
        if (count > capacity)
        {
            samples += count - capacity;
            count = capacity;
        }
        if (mCount + count > capacity)
            Drop(mCount + count - capacity);
        size_t tail = (mHead + mCount) % capacity;
        for (size_t k = 0; k < count;)
        {
            const size_t run = std::min(count - k, capacity - tail);
            std::copy(samples + k, samples + k + run, mData.begin() + long(tail));
            k += run;
            tail = (tail + run) % capacity;
        }
        mCount += count;
    }

    // Takes up to count samples; returns how many were taken.
    size_t Pop(float* out, size_t count)
    {
        count = std::min(count, mCount);
        const size_t capacity = mData.size();
        for (size_t k = 0; k < count;)
        {
            const size_t run = std::min(count - k, capacity - mHead);
            std::copy(mData.begin() + long(mHead), mData.begin() + long(mHead + run), out + k);
            k += run;
            mHead = (mHead + run) % capacity;
        }
        mCount -= count;
        return count;
    }

    void Drop(size_t count)
    {
        count = std::min(count, mCount);
        if (count != 0)
            mHead = (mHead + count) % mData.size();
        mCount -= count;
    }

private:
    std::vector<float> mData;
    size_t mHead = 0;
    size_t mCount = 0;
};

} // namespace tq_coreaudio
