// What the installer runtime and its external-code plug-ins share: the plug-in type their factories
// make, the external-code interface and its table, and the parameter block the runtime hands over.
#pragma once

#include <CoreFoundation/CFPlugInCOM.h>

#include <stddef.h>

CF_EXTERN_C_BEGIN

// The plug-in type: 5CD9484B-4A86-4CA2-A79A-1525A3B5F6E8.
#define kXCodPlugInTypeID                                                                                    \
    CFUUIDGetConstantUUIDWithBytes(kCFAllocatorSystemDefault, 0x5C, 0xD9, 0x48, 0x4B, 0x4A, 0x86, 0x4C,      \
                                   0xA2, 0xA7, 0x9A, 0x15, 0x25, 0xA3, 0xB5, 0xF6, 0xE8)
// The external-code interface: 00D5FBFE-3D3D-40E2-9DCB-92ED695834F8.
#define kXCodInterfaceID                                                                                     \
    CFUUIDGetConstantUUIDWithBytes(kCFAllocatorSystemDefault, 0x00, 0xD5, 0xFB, 0xFE, 0x3D, 0x3D, 0x40,      \
                                   0xE2, 0x9D, 0xCB, 0x92, 0xED, 0x69, 0x58, 0x34, 0xF8)

// The interface version a plug-in of this kind is written for, the selector that asks for nothing,
// and the flag that stops the installation.
enum
{
    kXCodInterfaceVersion = 1000,
    kXCodSelectorNothing = 6,
    kXCodFlagAbort = 0x1
};

// The fields of the runtime's parameter block that plug-ins use; the runtime's block is larger
// (kXCodParamBlockSize bytes) and the rest is its own.
typedef struct XCodParamBlock
{
    SInt16 interfaceVersion;
    SInt16 selector;
    SInt32 runtimeReserved;
    SInt32 flags;
} XCodParamBlock;

enum
{
    kXCodParamBlockSize = 64
};

// The external-code interface: the reference-counted table, then the entry point.
typedef struct XCodInterface
{
    IUNKNOWN_C_GUTS;
    void (*XCodMain)(XCodParamBlock* block);
} XCodInterface;

CF_EXTERN_C_END

#ifdef __cplusplus
static_assert(offsetof(XCodParamBlock, interfaceVersion) == 0, "the version is at byte 0");
static_assert(offsetof(XCodParamBlock, selector) == 2, "the selector is at byte 2");
static_assert(offsetof(XCodParamBlock, flags) == 8, "the flags are at byte 8");
#endif
