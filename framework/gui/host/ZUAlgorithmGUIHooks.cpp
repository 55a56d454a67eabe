// ZUAlgorithmGUIHooks: the hooks reached through member pointers formed in a derived class, the one
// place that may name them; the call still goes to the plug-in's override.
#include "framework/gui/host/ZUAlgorithmGUIHooks.h"

#include "framework/model/algorithm/cALGORITHM.h"

namespace
{

struct HookAccess : cALGORITHM
{
    static constexpr auto kInit = &HookAccess::InitDefaultGUISelf;
    static constexpr auto kFinish = &HookAccess::DefaultGUIFinishCreateSelf;
    static constexpr auto kLinks = &HookAccess::UpdateLinksFromParamsSelf;
};

} // namespace

namespace GUIHooks
{

int InitDefaultGUISelf(cALGORITHM& algorithm, ZCAlgorithmGUIInterface* gui)
{
    return (algorithm.*HookAccess::kInit)(gui);
}

int DefaultGUIFinishCreateSelf(cALGORITHM& algorithm, ZCAlgorithmGUIInterface* gui)
{
    return (algorithm.*HookAccess::kFinish)(gui);
}

int UpdateLinksFromParamsSelf(cALGORITHM& algorithm, bool buffersProduced, ZCAlgorithmGUIInterface* gui)
{
    return (algorithm.*HookAccess::kLinks)(buffersProduced, gui);
}

} // namespace GUIHooks
