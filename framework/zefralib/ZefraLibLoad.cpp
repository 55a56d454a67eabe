// ZefraLib's load and unload: a load makes the library's one managers initialiser (owner "ZefraLib",
// the library's flag word: resource manager, plug-in view manager, utilities), gives the model the
// toolkit's name-table entries and the standard GUI as its GUI; the unload deletes the initialiser,
// which disposes of the managers. Also the library's exported C functions.
#include "foundation/base/ZTErr.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/gui/extensions/ZUToolkitNameTables.h"
#include "framework/gui/host/ZUStandardGUIFactory.h"
#include "framework/model/presets/CPresetsManager.h"
#include "hosting/managers/ZCManagersInitializer.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "pluginapi/ZefraLibFramework.h"

using namespace zxZefraV9_7;

namespace
{

// The managers of the framework library: the Cocoa runtime, the resource manager, the plug-in view
// manager (the library's own, through which the plug-ins' preset menus and dialogs show), the
// utilities and 0x1000.
const uint64_t kZefraLibManagersFlags = 0x1D04;
const char* const kZefraLibOwnerName = "ZefraLib";

// Made at load, deleted at unload; the loader runs both once per load of the library.
ZCManagersInitializer* g_Managers = nullptr;

__attribute__((constructor)) void ZefraLibLoaded()
{
    if (g_Managers == nullptr)
        g_Managers = new ZCManagersInitializer(nullptr, kZefraLibManagersFlags, kZefraLibOwnerName);
    // Every algorithm's presets manager is the framework's own unless a plug-in installs another.
    CPresetsManager::InstallCreationFunctions();
    // Every algorithm's name tables get the toolkit's draw classes and the image-list extension.
    RegisterToolkitNameTableEntries();
    // An algorithm asked for its GUI makes the standard one.
    RegisterStandardGUIFactory();
}

__attribute__((destructor)) void ZefraLibUnloaded()
{
    delete g_Managers;
    g_Managers = nullptr;
}

} // namespace

// The host calls it right after loading the library, with its resource manager's runtime (1 Carbon,
// 2 Cocoa); the managers are ready by then. A Carbon host hands the plug-ins the views of its Carbon
// view manager, so the library's own view manager, through which the plug-ins' text boxes, menus and
// dialogs show over those views, becomes the Carbon one too: the Cocoa one knows none of them.
extern "C" __attribute__((visibility("default"))) int
ZefraLibFramework_Initialize_Managers(int runtimeEnviron)
{
    const int kCarbonRuntime = 1;
    if (runtimeEnviron == kCarbonRuntime && PVM::GetRuntimeEnviron() != 0 &&
        PVM::GetRuntimeEnviron() != kCarbonRuntime)
    {
        PVM::Dispose();
        PVM::Init(nullptr, PVM::kInitCarbonViewManager);
    }
    return 0;
}

// Keeps the foundation services plug-ins use in the library; nothing calls it.
extern "C" __attribute__((visibility("default"))) void ForceExport()
{
    (void)&RM::GetResourceManagerObjectCurrentOwnerName;
    (void)&RM::OpenResContainer;
    (void)&RM::CloseResContainer;
}
