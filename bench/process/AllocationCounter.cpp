// The allocator entry points forward to the C library's own and count while counting is on.
#include "bench/process/AllocationCounter.h"

#include <stddef.h>

#include <atomic>

// The C library's internal entry points. The replacements below must forward to these, since a
// call to plain malloc from here would come straight back to the replacement and recurse.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);

namespace
{
std::atomic<bool> gCounting{false};
std::atomic<bool> gMarkedOnly{false};
std::atomic<long> gAllocations{0};
thread_local bool tMarked = false;

// Relaxed order is enough, as only the total matters and no other data is published through these
// atomics.
inline void Count()
{
    if (gCounting.load(std::memory_order_relaxed) &&
        (tMarked || !gMarkedOnly.load(std::memory_order_relaxed)))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

void AllocationCounter::Start()
{
    // Counting is switched on last, so that nothing is counted under the previous mode or wiped by
    // the reset.
    gAllocations.store(0);
    gMarkedOnly.store(false);
    gCounting.store(true);
}

void AllocationCounter::StartOnMarkedThreads()
{
    gAllocations.store(0);
    gMarkedOnly.store(true);
    gCounting.store(true);
}

void AllocationCounter::MarkThisThread()
{
    // The mark stays for the thread's whole life; nothing here clears it.
    tMarked = true;
}

long AllocationCounter::Stop()
{
    gCounting.store(false);
    return gAllocations.load();
}

extern "C" void* malloc(size_t n)
{
    Count();
    return __libc_malloc(n);
}

extern "C" void* calloc(size_t n, size_t size)
{
    Count();
    return __libc_calloc(n, size);
}

extern "C" void* realloc(void* p, size_t n)
{
    // Counts as one allocation even if the block is resized in place.
    Count();
    return __libc_realloc(p, n);
}

extern "C" void* aligned_alloc(size_t alignment, size_t n)
{
    Count();
    return __libc_memalign(alignment, n);
}

extern "C" int posix_memalign(void** p, size_t alignment, size_t n)
{
    Count();
    *p = __libc_memalign(alignment, n);
    return *p != nullptr ? 0 : 12; // ENOMEM
}
