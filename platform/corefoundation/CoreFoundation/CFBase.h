// Base types of the CoreFoundation stand-in: reference-counted objects released with CFRelease.
// Objects made by a Create or Copy function belong to the caller; Get functions lend theirs.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define CF_EXTERN_C_BEGIN                                                                                    \
    extern "C"                                                                                               \
    {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif

CF_EXTERN_C_BEGIN

typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef uint32_t CFStringEncoding;

typedef const void* CFTypeRef;
typedef const void* CFAllocatorRef;

typedef const struct CFStandInString* CFStringRef;
typedef const struct CFStandInURL* CFURLRef;
typedef const struct CFStandInArray* CFArrayRef;
typedef struct CFStandInBundle* CFBundleRef;
typedef const struct CFStandInUUID* CFUUIDRef;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Allocators are accepted for the shape of the calls; every object comes from the C++ heap.
#define kCFAllocatorDefault ((CFAllocatorRef)0)
#define kCFAllocatorSystemDefault ((CFAllocatorRef)0)

// Adds one reference and returns the object; a null object is returned unchanged.
CFTypeRef CFRetain(CFTypeRef object);
// Drops one reference; the object is freed with its last one. A null object is ignored.
void CFRelease(CFTypeRef object);
// The number of references held; 0 for a null object.
CFIndex CFGetRetainCount(CFTypeRef object);

CFTypeID CFGetTypeID(CFTypeRef object);

// True when both are the same object, or objects of one type with equal values (strings by their
// characters, URLs by path and folder mark, identifiers by their bytes). False when either is null.
Boolean CFEqual(CFTypeRef a, CFTypeRef b);

CF_EXTERN_C_END
