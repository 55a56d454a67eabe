// The exported audio functions: the audio parameters, connecting and disconnecting, the device's
// information, CPU use, the device's panel and commands, the automatic routing of all racks and the
// buffer-cleaning batches.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

using namespace zxZefraV9_7;

// Forwards C calls about the audio device and rack routing to the engine object behind an opaque
// handle. Most entry points wrap one engine method in a lambda and pass it to OnEngine, which
// keeps handle resolution and result mapping out of the individual functions. The two batch calls
// resolve the handle themselves, as they have no engine result to map. No state is kept here. C
// linkage leaves the names unmangled, so a function's name is what client programs bind to.
extern "C"
{

    int TQCSetAudioParams(void* handle, ZCTQ_AUDIO_PARAMS* params)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.SetAudioParams(params); });
    }

    int TQCConnectAudio(void* handle)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.ConnectAudio(); });
    }

    int TQCDisconnectAudio(void* handle)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.DisconnectAudio(); });
    }

    int TQCGetAudioDeviceInfo(void* handle, ZCTQ_AUDIO_DEVICE_INFO* out)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetAudioDeviceInfo(out); });
    }

    int TQCGetCPUUsage(void* handle, int* percent)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.GetCPUUsage(percent); });
    }

    int TQCShowAudioDeviceConfigPanel(void* handle, void* parentWindow)
    {
        // Tested before the handle, but a missing window and a bad handle give the same code, so
        // the caller cannot tell which one it was.
        if (parentWindow == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.ShowAudioDeviceConfigPanel(parentWindow); });
    }

    int TQCSendCustomAudioCommand(void* handle, int command, void* data)
    {
        // The command number and its data go through uninterpreted; what data must point to
        // depends on the command, and nothing here can check it.
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.SendCustomAudioCommand(command, data); });
    }

    int TQCAutoRouteAllRacks(void* handle, const ZCTQ_RACKS_ASSIGNMENTS* assignments)
    {
        if (assignments == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.AutoRouteAllRacks(assignments); });
    }

    int TQCStartBufferCleaningBatch(void* handle, const int* rackIndexes, int count)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Neither the index array nor count is checked here, and whatever the engine does with
        // them, a good handle is answered with TQ_ERR_NONE.
        engine->StartBufferCleaningBatch(rackIndexes, count);
        return TQ_ERR_NONE;
    }

    int TQCEndBufferCleaningBatch(void* handle, const int* rackIndexes, int count)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr)
            return TQ_ERR_BAD_PARAM;
        engine->EndBufferCleaningBatch(rackIndexes, count);
        return TQ_ERR_NONE;
    }

} // extern "C"
