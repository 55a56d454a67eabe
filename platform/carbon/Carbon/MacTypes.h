// Basic types and result codes of the Carbon stand-in (shared with the CoreFoundation stand-in's
// integer types, which they repeat exactly).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
// In C++ the pair opens and closes a linkage block; in C both expand to nothing. The brace is
// inside the macro, so a BEGIN without its END leaves a C++ header unbalanced.
#define CARBON_EXTERN_C_BEGIN                                                                                \
    extern "C"                                                                                               \
    {
#define CARBON_EXTERN_C_END }
#else
#define CARBON_EXTERN_C_BEGIN
#define CARBON_EXTERN_C_END
#endif

// The same type as UInt8, so C++ cannot overload on the two.
typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef signed char SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;

// Only 16 bits wide: a status outside -32768 to 32767 would not survive being stored here.
typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;
typedef UInt16 UniChar;
typedef unsigned long UniCharCount;

typedef char* Ptr;
// Two levels, so a resize can change the inner pointer while the handle stays the same.
typedef Ptr* Handle;
typedef long Size;

typedef unsigned char Str255[256];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStr255Param;

// Result codes the stand-in gives.
enum
{
    noErr = 0,
    dskFulErr = -34,
    ioErr = -36,
    eofErr = -39,
    fnfErr = -43,
    dupFNErr = -48,
    opWrErr = -49,
    paramErr = -50,
    permErr = -54,
    wrPermErr = -61,
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,
    resNotFound = -192,
    resFNotFound = -193,
    addResFailed = -194,
    rmvResFailed = -196,
    resAttrErr = -198,
    mapReadErr = -199,
    errFSForkExists = -1421
};
