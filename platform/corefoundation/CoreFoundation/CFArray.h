// Read-only arrays of CoreFoundation stand-in objects; the array holds a reference to each value.
#pragma once

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN

// The stand-in's arrays always retain their values; the call-back record only keeps the real form.
typedef struct CFArrayCallBacks
{
    CFIndex version;
} CFArrayCallBacks;
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

// An array holding a reference to each of the count values (none may be null); null for a negative
// count or a null value.
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks);

CFTypeID CFArrayGetTypeID(void);
CFIndex CFArrayGetCount(CFArrayRef array);
// The value at the index, lent by the array; null outside 0 .. count - 1.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

CF_EXTERN_C_END
