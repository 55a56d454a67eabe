// The raw allocation layer on malloc and free.
#include "foundation/memory/ZUMemory.h"

#include "foundation/base/ZTErr.h"

#include <cstdlib>

namespace zxZefraV9_7
{
namespace Utils
{

ZTPtr NewZTPtr(std::size_t size)
{
    return size == 0 ? nullptr : std::malloc(size);
}

ZTPtr NewZTPtrClear(std::size_t size)
{
    return size == 0 ? nullptr : std::calloc(1, size);
}

void DisposeZTPtr(void*& block)
{
    if (block)
    {
        std::free(block);
        block = nullptr;
    }
}

int ResizeZTPtr(void*& block, std::size_t size)
{
    if (size == 0)
    {
        // realloc(p, 0) is implementation-defined; free explicitly so the result is always null.
        DisposeZTPtr(block);
        return eNoErr;
    }
    void* grown = std::realloc(block, size);
    if (!grown)
        return eMemNewFailed; // the old block is untouched and still owned by the caller
    block = grown;
    return eNoErr;
}

} // namespace Utils
} // namespace zxZefraV9_7
