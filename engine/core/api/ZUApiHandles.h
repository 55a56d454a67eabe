// The handle checks of the exported functions: the object behind a handle, or null for a null or
// wrongly tagged one.
#pragma once

#include "engineapi/TQCTypes.h"
#include "engine/core/api/ZUResultTable.h"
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

// 3 for a null or wrongly tagged handle; else the mapped result of the operation.
template <typename F> int OnEngine(void* handle, F&& operation)
{
    ZCTrelliqCore* engine = EngineFromHandle(handle);
    return engine != nullptr ? MapEngineResult(operation(*engine)) : TQ_ERR_BAD_PARAM;
}

template <typename F> int OnRack(void* handle, F&& operation)
{
    ZCTrelliqRack* rack = RackFromHandle(handle);
    return rack != nullptr ? MapEngineResult(operation(*rack)) : TQ_ERR_BAD_PARAM;
}
