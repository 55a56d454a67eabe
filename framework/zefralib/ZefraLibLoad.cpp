// ZefraLib's load and unload: the first load in a process initialises the library's resource
// manager (the managers initialiser's resource-manager part, with the library's flag word and owner
// name), gives the model the toolkit's name-table entries and the standard GUI as its GUI; the
// unload disposes the manager. Also the library's exported C functions.
#include "foundation/base/ZTErr.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/gui/extensions/ZUToolkitNameTables.h"
#include "framework/gui/host/ZUStandardGUIFactory.h"
#include "framework/model/presets/CPresetsManager.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "pluginapi/ZefraLibFramework.h"

#include <atomic>

using namespace zxZefraV9_7;

namespace
{

// The managers of the framework library: the Cocoa runtime, the resource manager, the plug-in view
// manager, the utilities and 0x1000.
const uint64_t kZefraLibManagersFlags = 0x1D04;
const char* const kZefraLibOwnerName = "ZefraLib";

// Set once the managers are initialised; cleared when they are disposed.
std::atomic<bool> g_ManagersInitialized{false};

__attribute__((constructor)) void ZefraLibLoaded()
{
    bool expected = false;
    if (g_ManagersInitialized.compare_exchange_strong(expected, true))
        RM::Init(kZefraLibManagersFlags, kZefraLibOwnerName);
    // The library's own plug-in view manager, through which the plug-ins' preset menus and dialogs
    // show.
    PVM::Init(nullptr, PVM::kInitCocoaViewManager);
    // Every algorithm's presets manager is the framework's own unless a plug-in installs another.
    CPresetsManager::InstallCreationFunctions();
    // Every algorithm's name tables get the toolkit's draw classes and the image-list extension.
    RegisterToolkitNameTableEntries();
    // An algorithm asked for its GUI makes the standard one.
    RegisterStandardGUIFactory();
}

__attribute__((destructor)) void ZefraLibUnloaded()
{
    bool expected = true;
    if (g_ManagersInitialized.compare_exchange_strong(expected, false))
    {
        PVM::Dispose();
        RM::Dispose();
    }
}

} // namespace

// The host calls it right after loading the library; the managers are ready by then.
extern "C" __attribute__((visibility("default"))) int ZefraLibFramework_Initialize_Managers(int)
{
    return 0;
}

// Keeps the foundation services plug-ins use in the library; nothing calls it.
extern "C" __attribute__((visibility("default"))) void ForceExport()
{
    (void)&RM::GetResourceManagerObjectCurrentOwnerName;
    (void)&RM::OpenResContainer;
    (void)&RM::CloseResContainer;
}
