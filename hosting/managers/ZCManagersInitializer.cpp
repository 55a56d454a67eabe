/*
 * Turns a word of flag bits into calls that start the resource manager, the plug-in view manager
 * and an optional OpenGL configuration, and uses the stored word again to stop them. An
 * initialised flag in each object makes a repeated start or stop call no manager. The OpenGL part
 * runs through two function pointers shared by the whole process, which must be set before a start
 * to take part in it. Giving flags to the constructor starts the managers at once, and destruction
 * stops them if that has not happened yet.
 */
#include "hosting/managers/ZCManagersInitializer.h"

#include "foundation/resources/manager/ZUResourceManager.h"

#include <atomic>
#include "hosting/views/ZUPluginViewManager.h"

using namespace zxZefraV9_7;

namespace
{

struct NamedFlag
{
    uint64_t bit;
    const char* name;
};

// The bits InitFlagsToString names, in the order it writes them (0x800 has no name).
const NamedFlag kNamedFlags[] = {
    {ZCManagersInitializer::eMacOS_Carbon_Runtime, "eMacOS_Carbon_Runtime"},
    {ZCManagersInitializer::eMacOS_Cocoa_Runtime, "eMacOS_Cocoa_Runtime"},
    {ZCManagersInitializer::eLinuxOS_gtk_Runtime, "eLinuxOS_gtk_Runtime"},
    {ZCManagersInitializer::eLinuxOS_X_Runtime, "eLinuxOS_X_Runtime"},
    {ZCManagersInitializer::eWindowsOS_GoodOld_Runtime, "eWindowsOS_GoodOld_Runtime"},
    {ZCManagersInitializer::eWindowsOS_DotNET_Runtime, "eWindowsOS_DotNET_Runtime"},
    {ZCManagersInitializer::eVerticalFliped_Graphics, "eVerticalFliped_Graphics"},
    {ZCManagersInitializer::eInit_RM, "eInit_RM"},
    {ZCManagersInitializer::eInit_GMConfig, "eInit_GMConfig"},
    {ZCManagersInitializer::eInit_PVM, "eInit_PVM"},
};

// Null means that no OpenGL layer has been given; the flag bit is then passed over.
std::atomic<ZCManagersInitializer::ZTConfigInit> g_ConfigInit{nullptr};
std::atomic<ZCManagersInitializer::ZTConfigDispose> g_ConfigDispose{nullptr};

} // namespace

void ZCManagersInitializer::SetOpenGLConfigFunctions(ZTConfigInit init, ZTConfigDispose dispose)
{
    g_ConfigInit = init;
    g_ConfigDispose = dispose;
}

ZCManagersInitializer::ZCManagersInitializer(const char* ownerName)
    : m_Flags(0), m_Initialized(false), m_OwnerName(ownerName != nullptr ? ownerName : "")
{
}

ZCManagersInitializer::ZCManagersInitializer(ZTNativeDLLRefType* library, uint64_t flags,
                                             const char* ownerName)
    : ZCManagersInitializer(ownerName)
{
    InitializeManagers(library, flags);
}

ZCManagersInitializer::~ZCManagersInitializer()
{
    DisposeManagers();
}

ZTErr ZCManagersInitializer::InitializeManagers(ZTNativeDLLRefType* library, uint64_t flags)
{
    m_Flags = flags;
    if (m_Initialized)
        return eNoErr;
    if (flags & eInit_RM)
        RM::Init(flags, m_OwnerName.c_str());
    if (flags & eInit_PVM)
        PVM::Init(library, flags);
    // The pointer is loaded once into a local, so the one tested is the one called even if
    // SetOpenGLConfigFunctions runs in between.
    if (flags & eInit_GMConfig)
        if (ZTConfigInit init = g_ConfigInit.load())
            init(flags);
    // eInit_Utils: the utilities keep no process-wide state that needs setting up here.
    m_Initialized = true;
    return eNoErr;
}

ZTErr ZCManagersInitializer::DisposeManagers()
{
    if (!m_Initialized)
        return eNoErr;
    if (m_Flags & eInit_RM)
        RM::Dispose();
    if (m_Flags & eInit_GMConfig)
        if (ZTConfigDispose dispose = g_ConfigDispose.load())
            dispose();
    if (m_Flags & eInit_PVM)
        PVM::Dispose();
    // Cleared so that the destructor does nothing after an explicit disposal, and a later
    // InitializeManagers starts the managers again.
    m_Initialized = false;
    return eNoErr;
}

void ZCManagersInitializer::InitFlagsToString(uint64_t flags, ZCFixedStringBase& text)
{
    for (const NamedFlag& flag : kNamedFlags)
    {
        if ((flags & flag.bit) == 0)
            continue;
        // The blank depends on the text, not on the loop, so names also follow on from what the
        // caller already had in it. Flags 0x102 and an empty text give "eMacOS_Carbon_Runtime
        // eInit_RM".
        if (!text.empty())
            text += " ";
        text += flag.name;
    }
}
