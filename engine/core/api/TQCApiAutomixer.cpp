// The exported automixer functions: the engine's automixer operations and those of the automixer
// host's own handle.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"
#include "engine/core/automixer/ZCTamselPlugin.h"

namespace
{
// Bridges C callers to two kinds of object: the engine, which creates, deletes and stores the
// state of the automixer host, and the host itself, which has its own handle. Engine calls go
// through OnEngine or EngineFromHandle. Host calls go through OnTamsel, which gets its object from
// TamselFromHandle, and that compares the object's tag with kTag before letting the pointer
// through. The tag is read from the object, so the handle must be null or point to a live one;
// null is caught first by the order of the && test.
ZCTamselPlugin* TamselFromHandle(void* handle)
{
    ZCTamselPlugin* host = static_cast<ZCTamselPlugin*>(handle);
    return host != nullptr && host->GetTag() == ZCTamselPlugin::kTag ? host : nullptr;
}

// Runs the operation before returning, which is why the callers' lambdas may capture their
// parameters by reference. A null or wrongly tagged handle gives TQ_ERR_BAD_PARAM without the
// operation being run.
template <typename F> int OnTamsel(void* handle, F&& operation)
{
    ZCTamselPlugin* host = TamselFromHandle(handle);
    return host != nullptr ? MapEngineResult(operation(*host)) : TQ_ERR_BAD_PARAM;
}
} // namespace

extern "C"
{

    int TQCCreateTamselPlugin(void* handle, void* parentView, void** automixer, int x, int y, int* width,
                              int* height)
    {
        if (parentView == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Only parentView is checked here; automixer, width and height reach the engine as the
        // caller gave them.
        return OnEngine(handle, [&](ZCTrelliqCore& e)
                        { return e.CreateTamselPlugin(parentView, automixer, x, y, width, height); });
    }

    int TQCDeleteTamselPlugin(void* handle)
    {
        return OnEngine(handle, [](ZCTrelliqCore& e) { return e.DeleteTamselPlugin(); });
    }

    int TQCGetTamselPluginState(void* handle)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        // The state is returned raw, not mapped to an error code, so 0 for a bad handle looks the
        // same as a state of 0.
        return engine != nullptr ? engine->GetTamselPluginState() : 0;
    }

    int TQCSetRecallSafeTamselPlugin(void* handle, bool recallSafe)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.SetRecallSafeTamselPlugin(recallSafe); });
    }

    int TQCIsTamselPluginRecallSafe(void* handle)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        // The && binds tighter than the ?:, so 0 means either a bad handle or a host that is not
        // recall safe.
        return engine != nullptr && engine->IsTamselPluginRecallSafe() ? 1 : 0;
    }

    int TQCUpdateTamselWindowStateInfoToDB(void* handle, const ZCTQ_TAMSEL_WINDOW_STATE_INFO* info)
    {
        if (info == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.UpdateTamselWindowStateInfoToDB(info); });
    }

    int TQCTamselWindowSizeChanged(void* automixer, int state)
    {
        return OnTamsel(automixer, [&](ZCTamselPlugin& t) { return t.TamselWindowSizeChanged(state); });
    }

    int TQCTamselUpdateSelectedPluginParameter(void* automixer, int delta)
    {
        return OnTamsel(automixer, [&](ZCTamselPlugin& t) { return t.UpdateSelectedPluginParameter(delta); });
    }

    int TQCTamselGetTypeOfSelectedPluginControl(void* automixer, int* type)
    {
        // Has to come before the call, because the lambda dereferences type to bind it to a
        // reference parameter.
        if (type == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnTamsel(automixer,
                        [&](ZCTamselPlugin& t) { return t.GetTypeOfSelectedPluginControl(*type); });
    }

} // extern "C"
