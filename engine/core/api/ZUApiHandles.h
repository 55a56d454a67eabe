// The handle checks of the exported functions: the object behind a handle, or null for a null or
// wrongly tagged one.
#pragma once

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"

inline ZCTrelliqCore* EngineFromHandle(void* handle)
{
    ZCTrelliqCore* engine = static_cast<ZCTrelliqCore*>(handle);
    return engine != nullptr && engine->GetTag() == ZCTrelliqCore::kTag ? engine : nullptr;
}

inline ZCTrelliqRack* RackFromHandle(void* handle)
{
    ZCTrelliqRack* rack = static_cast<ZCTrelliqRack*>(handle);
    return rack != nullptr && rack->GetTag() == ZCTrelliqRack::kTag ? rack : nullptr;
}
