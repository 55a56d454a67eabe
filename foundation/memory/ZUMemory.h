// The raw allocation layer: every raw block of the library comes from the system allocator through
// these functions, so blocks handed between subsystems are freed the same way they were made.
#pragma once

#include <cstddef>

namespace zxZefraV9_7
{
namespace Utils
{

// A raw block: a plain pointer from malloc, freed only with DisposeZTPtr.
typedef void* ZTPtr;

// A new uninitialised block; null for size 0 (and when the system has no memory left).
ZTPtr NewZTPtr(std::size_t size);

// A new block of zero bytes; null for size 0 (and when the system has no memory left).
ZTPtr NewZTPtrClear(std::size_t size);

// Frees the block and sets the pointer to null; a null pointer is left alone.
void DisposeZTPtr(void*& block);

// Typed convenience for callers that keep their blocks as char* or struct pointers.
template <class T> void DisposeZTPtr(T*& block)
{
    void* raw = block;
    DisposeZTPtr(raw);
    block = nullptr;
}

// Reallocates the block to the size, keeping its contents (allocates when the pointer is null; a
// null pointer with size 0 stays null, a block resized to 0 is freed). Returns 0; when the system
// cannot provide the memory the block is left as it was and eMemNewFailed is returned.
int ResizeZTPtr(void*& block, std::size_t size);

} // namespace Utils
} // namespace zxZefraV9_7
