// HALSampleRing: the ring over fresh pages of the system's.
#include "platform/coreaudio/HALSampleRing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tq_coreaudio
{

namespace
{

// Whether every sample is +0.0, what an untouched page reads as (-0.0 is kept as it was pushed).
bool Silent(const float* samples, size_t count)
{
    // Raw bits are combined because a float comparison would take -0.0 (0x80000000) for +0.0.
    uint32_t bits = 0;
    for (size_t k = 0; k < count; ++k)
    {
        uint32_t word;
        std::memcpy(&word, samples + k, sizeof word);
        bits |= word;
    }
    return bits == 0;
}

} // namespace

HALSampleRing::~HALSampleRing()
{
    if (mData)
        ::munmap(mData, mMappedBytes);
}

void HALSampleRing::Reserve(size_t capacity)
{
    if (capacity <= mCapacity)
        return;
    const long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    const size_t pageSamples = size_t(page) / sizeof(float);
    // Rounds up to whole pages: with 1024 samples to a page, a capacity of 1500 maps two. The ring
    // still wraps at 1500.
    const size_t pages = (capacity + pageSamples - 1) / pageSamples;
    void* block =
        ::mmap(nullptr, pages * size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    HALSampleRing grown;
    // The page flags may fail to allocate; grown does not own the block yet, so the handler has to
    // unmap it.
    try
    {
        grown.mTouched.assign(pages, false);
    }
    catch (...)
    {
        ::munmap(block, pages * size_t(page));
        return;
    }
    grown.mData = static_cast<float*>(block);
    grown.mCapacity = capacity;
    grown.mMappedBytes = pages * size_t(page);
    grown.mPageSamples = pageSamples;
    // Moves the contents oldest first through the stack. Going through Push lets silent stretches
    // leave the new pages untouched.
    float chunk[1024];
    while (size_t n = Pop(chunk, sizeof chunk / sizeof chunk[0]))
        grown.Push(chunk, n);
    // After the swaps grown holds the old mapping, and its destructor unmaps it on return.
    std::swap(mData, grown.mData);
    std::swap(mCapacity, grown.mCapacity);
    std::swap(mMappedBytes, grown.mMappedBytes);
    std::swap(mPageSamples, grown.mPageSamples);
    mTouched.swap(grown.mTouched);
    std::swap(mHead, grown.mHead);
    std::swap(mCount, grown.mCount);
}

void HALSampleRing::Store(size_t at, const float* samples, size_t count)
{
    while (count != 0)
    {
        const size_t page = at / mPageSamples;
        // Cuts the run at the page's end, since each page is judged by itself: 100 samples at
        // position 1000 of 1024-sample pages go as 24 and 76.
        const size_t run = std::min(count, (page + 1) * mPageSamples - at);
        // Silence must be written to a touched page, or older samples there would be heard again.
        // Popping does not clear the flag, because the data stays in the page.
        if (mTouched[page] || !Silent(samples, run))
        {
            std::copy(samples, samples + run, mData + at);
            mTouched[page] = true;
        }
        at += run;
        samples += run;
        count -= run;
    }
}

void HALSampleRing::Push(const float* samples, size_t count)
{
    if (mCapacity == 0)
        return;
    // Only the newest mCapacity samples of an oversized push can survive, so the earlier ones are
    // skipped.
    if (count > mCapacity)
    {
        samples += count - mCapacity;
        count = mCapacity;
    }
    // Holding 900 of 1000, a push of 300 first drops the oldest 200.
    if (mCount + count > mCapacity)
        Drop(mCount + count - mCapacity);
    size_t tail = (mHead + mCount) % mCapacity;
    for (size_t k = 0; k < count;)
    {
        const size_t run = std::min(count - k, mCapacity - tail);
        Store(tail, samples + k, run);
        k += run;
        tail = (tail + run) % mCapacity;
    }
    mCount += count;
}

size_t HALSampleRing::Pop(float* out, size_t count)
{
    // An unreserved ring holds nothing, so count becomes 0 and the loop with its modulo by
    // mCapacity is skipped.
    count = std::min(count, mCount);
    for (size_t k = 0; k < count;)
    {
        const size_t run = std::min(count - k, mCapacity - mHead);
        std::copy(mData + mHead, mData + mHead + run, out + k);
        k += run;
        mHead = (mHead + run) % mCapacity;
    }
    mCount -= count;
    return count;
}

void HALSampleRing::Drop(size_t count)
{
    count = std::min(count, mCount);
    // The test keeps a ring without storage from taking a remainder by zero.
    if (count != 0)
        mHead = (mHead + count) % mCapacity;
    mCount -= count;
}

} // namespace tq_coreaudio
