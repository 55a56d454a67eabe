// ZTPtrSTLAllocator: a standard-container allocator drawing from the raw allocation layer, for
// containers whose memory must come from, and go back to, NewZTPtr and DisposeZTPtr.
#pragma once

#include "foundation/memory/ZUMemory.h"

#include <cstddef>
#include <new>

namespace zxZefraV9_7
{
namespace Utils
{

template <class T> class ZTPtrSTLAllocator
{
public:
    typedef T value_type;

    ZTPtrSTLAllocator() noexcept = default;
    template <class U> ZTPtrSTLAllocator(const ZTPtrSTLAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        if (count == 0)
            return nullptr;
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* block = NewZTPtr(count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept
    {
        void* raw = block;
        DisposeZTPtr(raw);
    }
};

template <class T, class U> bool operator==(const ZTPtrSTLAllocator<T>&, const ZTPtrSTLAllocator<U>&) noexcept
{
    return true;
}
template <class T, class U> bool operator!=(const ZTPtrSTLAllocator<T>&, const ZTPtrSTLAllocator<U>&) noexcept
{
    return false;
}

} // namespace Utils
} // namespace zxZefraV9_7
