// The component-type tests, over the plug-in API's type constants.
#include "framework/model/algorithm/ZUComponentTypes.h"

#include "pluginapi/ZPPluginAPIConstants.h"

// Sorts component types by comparing four-character codes; the native test builds on the
// network-shell one.
bool DecideIsNetShellFromComponentType(zxZefraV9_7::ZCFourCC type)
{
    return type == kNetShellCompType4CC || type == kTDMVXCompType4CC || type == kNativeVXCompType4CC ||
           type == kTIVXCompType4CC;
}

bool DecideIsNativeFromComponentType(zxZefraV9_7::ZCFourCC type)
{
    // A network shell is native too, so a type added there counts here.
    return type == kNativeCompType4CC || type == kNativeOfflineCompType4CC ||
           DecideIsNetShellFromComponentType(type);
}
