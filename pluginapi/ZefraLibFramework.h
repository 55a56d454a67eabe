// The framework library's manager initialisation, the one export the plug-in loader looks up by name
// right after it loads the library; its argument is the host's resource-manager runtime value.
#pragma once

extern "C" int ZefraLibFramework_Initialize_Managers(int runtimeEnviron);

namespace zxZefraV9_7
{
// The name the loader looks the export up by.
inline constexpr const char* kZefraLibInitializeManagersName = "ZefraLibFramework_Initialize_Managers";
typedef int (*ZTZefraLibInitializeManagers)(int runtimeEnviron);
} // namespace zxZefraV9_7
