// ZCManagersInitializer: initialises the foundation's process-wide managers selected by a flag word
// (resource manager, plug-in view manager, OpenGL master context) and disposes of them again. The
// engine library and the framework library each link this one library and make their own.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"

#include <cstdint>

class ZCManagersInitializer
{
public:
    // Flag bits of the word; the runtime bits are passed on to the managers.
    enum : uint64_t
    {
        eMacOS_Carbon_Runtime = 0x2,
        eMacOS_Cocoa_Runtime = 0x4,
        eLinuxOS_gtk_Runtime = 0x8,
        eLinuxOS_X_Runtime = 0x10,
        eWindowsOS_GoodOld_Runtime = 0x20,
        eWindowsOS_DotNET_Runtime = 0x40,
        eVerticalFliped_Graphics = 0x80,
        eInit_RM = 0x100,
        eInit_GMConfig = 0x200,
        eInit_PVM = 0x400,
        eInit_Utils = 0x800
    };

    // Keeps the name; initialises nothing.
    explicit ZCManagersInitializer(const char* ownerName);
    // Keeps the name, then InitializeManagers(library, flags).
    ZCManagersInitializer(zxZefraV9_7::ZTNativeDLLRefType* library, uint64_t flags, const char* ownerName);
    // DisposeManagers.
    ~ZCManagersInitializer();
    ZCManagersInitializer(const ZCManagersInitializer&) = delete;
    ZCManagersInitializer& operator=(const ZCManagersInitializer&) = delete;

    // Stores the flags; once initialised, does nothing more. Otherwise, by bit: 0x100 the resource
    // manager, 0x400 the plug-in view manager, 0x200 the OpenGL master, 0x800 the utilities. Their
    // results are not checked (without a display there is no OpenGL master). Always 0.
    zxZefraV9_7::ZTErr InitializeManagers(zxZefraV9_7::ZTNativeDLLRefType* library, uint64_t flags);
    // When initialised: 0x100 the resource manager, 0x200 the OpenGL master, 0x400 the view manager.
    // Always 0.
    zxZefraV9_7::ZTErr DisposeManagers();

    bool IsInitialized() const { return m_Initialized; }
    uint64_t GetFlags() const { return m_Flags; }
    const char* GetOwnerName() const { return m_OwnerName.c_str(); }

    // The OpenGL configuration's start and end (bit 0x200), given by whoever links the host's OpenGL
    // layer; without them that bit starts nothing. The initialiser itself takes no OpenGL along, so the
    // framework library links it as it is.
    typedef zxZefraV9_7::ZTErr (*ZTConfigInit)(uint64_t flags);
    typedef zxZefraV9_7::ZTErr (*ZTConfigDispose)();
    static void SetOpenGLConfigFunctions(ZTConfigInit init, ZTConfigDispose dispose);

    // Appends the names of the named bits that are set, in bit order, separated by one blank.
    static void InitFlagsToString(uint64_t flags, zxZefraV9_7::ZCFixedStringBase& text);

private:
    uint64_t m_Flags;
    bool m_Initialized;
    zxZefraV9_7::ZCFixedString<255> m_OwnerName;
};
