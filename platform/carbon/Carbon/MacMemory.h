// Relocatable memory blocks (handles) of the Carbon stand-in. A handle points at its block's master
// pointer; the block may move when it is resized.
#pragma once

#include <Carbon/MacTypes.h>

CARBON_EXTERN_C_BEGIN

// A new block of the size (uninitialised, or zero-filled); null, with MemError memFullErr, when there
// is no memory or the size is negative.
Handle NewHandle(Size size);
Handle NewHandleClear(Size size);
// Frees a block that is not a resource's (a resource's handle belongs to its file: ReleaseResource).
void DisposeHandle(Handle handle);
// 0, with MemError nilHandleErr, for a null or unknown handle.
Size GetHandleSize(Handle handle);
// Keeps the contents up to the new size; new bytes are zero.
void SetHandleSize(Handle handle, Size size);
void HLock(Handle handle);
void HUnlock(Handle handle);
// The result of the calling thread's last memory call.
OSErr MemError(void);

CARBON_EXTERN_C_END
