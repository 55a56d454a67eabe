// 128-bit identifiers of the CoreFoundation stand-in, as the plug-in mechanism names factories,
// plug-in types and interfaces with them. Compare two with CFEqual.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>

CF_EXTERN_C_BEGIN

// The 16 bytes of an identifier in their written order.
typedef struct
{
    UInt8 byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7;
    UInt8 byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15;
} CFUUIDBytes;

CFTypeID CFUUIDGetTypeID(void);

// A new identifier of the bytes.
CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef allocator, CFUUIDBytes bytes);
// A new identifier of its text: 32 hexadecimal digits (either case) grouped 8-4-4-4-12 by hyphens;
// null for anything else.
CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef allocator, CFStringRef text);
// The identifier of the bytes, made once per distinct value and never freed (its count is ignored).
CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef allocator, UInt8 byte0, UInt8 byte1, UInt8 byte2,
                                         UInt8 byte3, UInt8 byte4, UInt8 byte5, UInt8 byte6, UInt8 byte7,
                                         UInt8 byte8, UInt8 byte9, UInt8 byte10, UInt8 byte11, UInt8 byte12,
                                         UInt8 byte13, UInt8 byte14, UInt8 byte15);
// The bytes; all zero for a null identifier.
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
// The text in upper case, 8-4-4-4-12.
CFStringRef CFUUIDCreateString(CFAllocatorRef allocator, CFUUIDRef uuid);

CF_EXTERN_C_END
