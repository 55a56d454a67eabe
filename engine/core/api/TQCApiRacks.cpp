// The exported functions of the rack list, plug-in selection across racks, hot plug-ins, and the
// rack-handle functions of a rack's audio wiring: handle and argument checks, then one engine or
// rack operation each, its result through the one table.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

using namespace zxZefraV9_7;

// Manages the engine's rack list for C callers and selects plug-ins across racks. TQCCreateRack
// hands out the rack handle that the rack functions take, and TQCReleaseRack takes it back; these
// two resolve handles themselves because they need more than one lambda call can express. Calls
// that address a rack by index go to the engine through OnEngine, while the audio wiring calls at
// the end take a rack handle and go through OnRack. An index and a handle are therefore not
// interchangeable.
extern "C"
{

    int TQCCreateRack(void* handle, void** rack, void* hostView, ZCTQ_RECT rect, int mode,
                      TQCNotificationFunction callback, void* context)
    {
        // All arguments are checked before anything is created, including the callback and its
        // context, which may not be null. On this early return *rack is not written, so a caller
        // should set it to null beforehand.
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr || rack == nullptr || hostView == nullptr || callback == nullptr ||
            context == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Starts as null so that an engine failure that sets no rack cannot leave an undefined
        // pointer to be handed out.
        ZCTrelliqRack* created = nullptr;
        const ZTErr err = engine->CreateRack(hostView, rect, mode, &created, callback, context);
        // A rack whose session row failed is still a usable rack.
        *rack = err == eNoErr || err == -15501 ? created : nullptr;
        // The code is mapped even when a rack was handed out. With err at -15501 the caller gets a
        // usable rack and the mapped form of that error together, so it must look at *rack, not
        // just the return value, to know whether there is a rack to release.
        return MapEngineResult(err);
    }

    int TQCReleaseRack(void* handle, void* rack)
    {
        // Both handles are resolved before either is used, so the engine is never asked to release
        // a rack that RackFromHandle turned down.
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        ZCTrelliqRack* released = RackFromHandle(rack);
        if (engine == nullptr || released == nullptr)
            return TQ_ERR_BAD_PARAM;
        return MapEngineResult(engine->OnReleaseRack(released));
    }

    int TQCGetRackByIndex(void* handle, int index, void** rack)
    {
        // The rack slot is passed on as a void pointer to pointer; here, unlike in TQCCreateRack,
        // it is the engine that has to deal with a null slot.
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetRackByIndex(index, rack); });
    }

    int TQCGetRackCount(void* handle, int* count)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetRackCount(count); });
    }

    int TQCDisplayPluginByIndex(void* handle, int rackIndex, int pluginIndex)
    {
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e) { return e.DisplayPluginByIndex(rackIndex, pluginIndex); });
    }

    int TQCSelectPluginInRack(void* handle, int rackIndex, int pluginIndex)
    {
        // Both indexes are passed in rack-then-plug-in order, as in TQCDisplayPluginByIndex; both
        // are int, so a swap would go unnoticed by the compiler.
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.SelectPlugin(rackIndex, pluginIndex); });
    }

    int TQCGetSelectedPluginInRack(void* handle, int rackIndex, int* pluginIndex)
    {
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e) { return e.GetSelectedPluginInRack(rackIndex, pluginIndex); });
    }

    int TQCGetRackIndexOfSelectedPlugin(void* handle, int* rackIndex)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetRackIndexOfSelectedPlugin(rackIndex); });
    }

    int TQCDeselectAllPluginsInAllRacks(void* handle, int exceptRackIndex)
    {
        // The index names the rack to be left out, not the one to be cleared.
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e) { return e.DeselectAllPluginsInAllRacks(exceptRackIndex); });
    }

    int TQCGetHotPluginsInfo(void* handle, ZCTQ_HOT_PLUGINS_INFO* out)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetHotPluginsInfo(out); });
    }

    int TQCGetRackIndexOfHotPlugin(void* handle, int hotIndex, int* rackIndex)
    {
        // hotIndex counts hot plug-ins and not racks; the matching rack index comes back through
        // the pointer.
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e) { return e.GetRackIndexOfHotPlugin(hotIndex, rackIndex); });
    }

    int TQCRecallHotPlugin(void* handle, int hotIndex, bool open)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.RecallHotPlugin(hotIndex, open); });
    }

    int TQCSetRackAudioDeviceChannels(void* rack, int first, int input, int third, int output)
    {
        // Four ints in a row are forwarded in the order given: first, input, third, output. Keep
        // that order in step with the rack method, as the types offer no protection.
        return OnRack(rack, [&](ZCTrelliqRack& r)
                      { return r.SetRackAudioDeviceChannels(first, input, third, output); });
    }

    int TQCSetRackSideChainChannels(void* rack, int channel, bool mono)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackSideChainChannels(channel, mono); });
    }

    int TQCSetSideChainListen(void* rack, bool listen)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetSideChainListen(listen); });
    }

    int TQCEnablePluginSideChain(void* rack, int pluginIndex, bool enable)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.EnablePluginSideChain(pluginIndex, enable); });
    }

} // extern "C"
