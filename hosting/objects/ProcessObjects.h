// CPluginInterface::ProcessObjects: the instance's callback object, process memory and native process
// function, owned by the loader; the last two go to the audio chain as the unit's pair.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCCallBackNativeProxy;
class ZCProcessMemoryNative;
class ZCNativeProcessFunc;

struct CPluginInterface::ProcessObjects
{
    ZCCallBackNativeProxy* callback = nullptr;
    ZCProcessMemoryNative* memory = nullptr;
    ZCNativeProcessFunc* processFunction = nullptr;
};

} // namespace zxZefraV9_7
