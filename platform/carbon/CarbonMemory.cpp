// Handles of the Carbon stand-in: blocks from the C heap, tracked so that a stale or foreign handle
// is refused instead of followed.
#include "platform/carbon/CarbonStandIn.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace carbonstandin
{

namespace
{

// Guards the set of live blocks, not their contents: one thread must not resize or free a handle
// while another is using it.
std::mutex& HandleLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::unordered_set<HandleBlock*>& Live()
{
    static auto* live = new std::unordered_set<HandleBlock*>;
    return *live;
}

// Kept per thread, so a call in one thread cannot replace the result another is about to read.
thread_local OSErr tMemError = noErr;

} // namespace

void SetMemError(OSErr error)
{
    tMemError = error;
}

// The address is only looked up in the set, never followed, so a stale or foreign handle yields
// null without its memory being read.
HandleBlock* Block(Handle handle)
{
    if (handle == nullptr)
        return nullptr;
    HandleBlock* block = reinterpret_cast<HandleBlock*>(handle);
    std::lock_guard<std::mutex> lock(HandleLock());
    return Live().count(block) != 0 ? block : nullptr;
}

// Does not set the memory error; NewHandle does that from the null result. Without bytes the block
// stays zero-filled. Size 0 allocates no data but still gives a handle that is not null.
Handle MakeHandle(const void* bytes, Size size)
{
    if (size < 0)
        return nullptr;
    HandleBlock* block = new (std::nothrow) HandleBlock;
    if (block == nullptr)
        return nullptr;
    if (size > 0)
    {
        block->data = static_cast<char*>(std::calloc(1, static_cast<size_t>(size)));
        if (block->data == nullptr)
        {
            delete block;
            return nullptr;
        }
        if (bytes != nullptr)
            std::memcpy(block->data, bytes, static_cast<size_t>(size));
    }
    block->size = size;
    {
        std::lock_guard<std::mutex> lock(HandleLock());
        Live().insert(block);
    }
    // The handle is the block's own address, so *handle gives the data only while data is the
    // first member of HandleBlock.
    return reinterpret_cast<Handle>(block);
}

// Does not look at isResource: DisposeHandle refuses resources before calling this. Erasing under
// the lock lets only one of two competing calls go on to free the block.
void FreeHandle(Handle handle)
{
    HandleBlock* block = reinterpret_cast<HandleBlock*>(handle);
    {
        std::lock_guard<std::mutex> lock(HandleLock());
        if (handle == nullptr || Live().erase(block) == 0)
            return;
    }
    std::free(block->data);
    delete block;
}

// The new buffer is filled before the old one is freed, so a failed allocation leaves the handle
// unchanged, and bytes may even point into the old data.
bool SetHandleBytes(Handle handle, const void* bytes, Size size)
{
    HandleBlock* block = Block(handle);
    if (block == nullptr || size < 0)
        return false;
    char* data = nullptr;
    if (size > 0)
    {
        data = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
        if (data == nullptr)
            return false;
        std::memcpy(data, bytes, static_cast<size_t>(size));
    }
    std::free(block->data);
    block->data = data;
    block->size = size;
    return true;
}

} // namespace carbonstandin

using namespace carbonstandin;

extern "C" Handle NewHandle(Size size)
{
    Handle handle = MakeHandle(nullptr, size);
    // A negative size ends up here too, as memFullErr.
    SetMemError(handle != nullptr ? noErr : memFullErr);
    return handle;
}

extern "C" Handle NewHandleClear(Size size)
{
    return NewHandle(size); // blocks always start zero-filled
}

extern "C" void DisposeHandle(Handle handle)
{
    HandleBlock* block = Block(handle);
    if (block == nullptr)
    {
        SetMemError(handle == nullptr ? nilHandleErr : memWZErr);
        return;
    }
    if (block->isResource)
    {
        // Its file still lists it: the file releases it.
        SetMemError(memWZErr);
        return;
    }
    FreeHandle(handle);
    SetMemError(noErr);
}

extern "C" Size GetHandleSize(Handle handle)
{
    HandleBlock* block = Block(handle);
    SetMemError(block != nullptr ? noErr : nilHandleErr);
    return block != nullptr ? block->size : 0;
}

extern "C" void SetHandleSize(Handle handle, Size size)
{
    HandleBlock* block = Block(handle);
    if (block == nullptr || size < 0)
    {
        SetMemError(block == nullptr ? nilHandleErr : memFullErr);
        return;
    }
    // Handled apart because realloc with size 0 may return null, which would look like lack of
    // memory.
    if (size == 0)
    {
        std::free(block->data);
        block->data = nullptr;
    }
    else
    {
        // When realloc fails the old buffer is still valid, and block->data keeps pointing to it.
        char* data = static_cast<char*>(std::realloc(block->data, static_cast<size_t>(size)));
        if (data == nullptr)
        {
            SetMemError(memFullErr);
            return;
        }
        // realloc leaves added bytes undefined. Growing from 4 to 10 clears bytes 4 to 9.
        if (size > block->size)
            std::memset(data + block->size, 0, static_cast<size_t>(size - block->size));
        block->data = data;
    }
    block->size = size;
    block->loaded = true;
    SetMemError(noErr);
}

// Locking has no effect: SetHandleSize may move the data of a locked handle too, so a pointer
// taken from *handle must be read again after a resize.
extern "C" void HLock(Handle) {}

extern "C" void HUnlock(Handle) {}

// Reading does not reset the result; it stays until the next call that sets it.
extern "C" OSErr MemError(void)
{
    return tMemError;
}
