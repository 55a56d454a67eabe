// One automixer instance through the whole life the engine gives it, against the framework's fake
// host as the recording exec callback: created, bound to the hardware, initialised, its GUI made,
// built, idled and given events, a chunk out and back in, textures released, the GUI disposed of;
// then parameter changes, the view parameter, the window state, chunks and MIDI without a GUI, and
// the instance deleted. Shared by the bundle's tests and its AddressSanitizer program.
#pragma once

#include "tests/plugins/automixer/bundle/TQTamselBundle.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/midi/ZefraMidiEvent.h"
#include "hosting/views/events/ZCEventData.h"

#include <string>

struct ZSPluginView;

namespace tq_tamsel_test
{

typedef int (*ZTHostCallBack)(int, long, void*, void*, void*);

constexpr int kTMX8CoefficientWords = 6 * 64 + 9;
constexpr int kTMX8StateWords = 7 * 64 + 3;
constexpr uint32_t kPresetChunk = 0x58507374; // 'XPst'

// A TMX8 instance on the fake host, created, bound to the hardware at 48 kHz, active and initialised:
// 0, or the first failing entry point's answer (failure names it).
inline int CreateConnected(TQTamselBundle& bundle, zxZefraV9_7::PluginInstance& instance,
                           tq_framework_test::TQFakeFrameworkHost& host, std::string& failure,
                           const char* subType = "TMX8")
{
    const bool wide = std::string(subType) == "TMX8";
    host.SetUpMemory(size_t(wide ? kTMX8CoefficientWords : 6 * 32 + 9),
                     size_t(wide ? kTMX8StateWords : 7 * 32 + 3));
    bundle.Describe(instance, subType);
    int err = bundle.Call(F::eZP_CreateInstance, &instance);
    if (err != 0)
        return failure = "ZP_CreateInstance", err;
    err =
        bundle.Call(F::eZP_InitAlgToHardware, &instance,
                    ZTHostCallBack(&tq_framework_test::TQFakeFrameworkHost::CallBack), host.RefCon(), 48000);
    if (err != 0)
        return failure = "ZP_InitAlgToHardware", err;
    if ((err = bundle.Call(F::eZP_SetProcessActive, &instance, true)) != 0)
        return failure = "ZP_SetProcessActive", err;
    if ((err = bundle.Call(F::eZP_InitAlg, &instance)) != 0)
        return failure = "ZP_InitAlg", err;
    return 0;
}

// A parameter change as the engine makes it: the buffers executed and disposed of.
inline int ChangeParam(TQTamselBundle& bundle, zxZefraV9_7::PluginInstance& instance,
                       tq_framework_test::TQFakeFrameworkHost& host, unsigned index, int state)
{
    ZPAPI_1::BUFFER_HEADER* chain = nullptr;
    const int err = bundle.Call(F::eZP_UpdatePar, &instance, index, state, &chain);
    if (chain != nullptr)
    {
        tq_framework_test::TQFakeFrameworkHost::CallBack(0, host.RefCon(), chain, nullptr, nullptr);
        tq_framework_test::TQFakeFrameworkHost::CallBack(4, host.RefCon(), chain, nullptr, nullptr);
    }
    return err;
}

// The whole life; 0, or the failing step's answer (failure names it). withGUI: the GUI steps too.
inline int RunLifecycle(TQTamselBundle& bundle, bool withGUI, std::string& failure)
{
    using namespace zxZefraV9_7;
    tq_framework_test::TQFakeFrameworkHost host(512);
    PluginInstance instance;
    int err = CreateConnected(bundle, instance, host, failure);
    if (err != 0)
        return err;
    const auto fail = [&](const char* step, int code)
    {
        failure = step;
        return code != 0 ? code : -1;
    };
    if (host.Calls().empty())
        return fail("the exec callback recorded nothing", -1);

    ZCPoint2D<short> inside(20, 20);
    if (withGUI)
    {
        if ((err = bundle.Call(F::eZP_CreateGUI, &instance)) != 0 || instance.fGUI == nullptr)
            return fail("ZP_CreateGUI", err);
        if ((err = bundle.Call(F::eZP_InitGUI, &instance, false)) != 0)
            return fail("ZP_InitGUI", err);
        // A view handle without a native view behind it: zeroed, and as large as any manager's handle,
        // since the library's manager reads the handle of the host's kind.
        alignas(16) unsigned char view[256] = {};
        bundle.Call(F::eZP_ActivateWindow, &instance, static_cast<::ZSPluginView*>(static_cast<void*>(view)));
        for (int i = 0; i < 3; ++i)
            if ((err = bundle.Call(F::eZP_DoIdle, &instance)) != 0)
                return fail("ZP_DoIdle", err);
        PVM::ZCEventData event;
        event.SetMouselocation(inside);
        event.SetMouseDownLocation(inside);
        event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, true);
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        bundle.Call(F::eZP_DoMouseDown, &instance, &event);
        event.SetMouselocation(ZCPoint2D<short>(24, 30));
        bundle.Call(F::eZP_DoMouseMove, &instance, &event);
        bundle.Call(F::eZP_DoMouseUp, &instance, &event);
        event.SetMouseWheelDelta(3);
        bundle.Call(F::eZP_DoMouseWheel, &instance, &event);
        bool handled = false;
        event.SetKeyCode(ZPAPI_1_Enums::eKeyTab);
        bundle.Call(F::eZP_DoKeyDown, &instance, &event, &handled);
        bundle.Call(F::eZP_DoKeyUp, &instance, &event, &handled);
        ZURect<short> rect;
        bundle.Call(F::eZP_GetViewRect, &instance, &rect);
        bundle.Call(F::eZP_ForceDoIdle, &instance);
    }

    // A chunk out and back in.
    unsigned long size = 0;
    if ((err = bundle.Call(F::eZP_GetChunkSize, &instance, &size, true, kPresetChunk)) != 0 || size == 0)
        return fail("ZP_GetChunkSize", err);
    Utils::ZCStMemObj chunk;
    if ((err = bundle.Call(F::eZP_GetChunk, &instance, kPresetChunk, &chunk, true)) != 0 ||
        chunk.GetPtrSize() == 0)
        return fail("ZP_GetChunk", err);
    const Utils::ZCStConstMemObj in(chunk.GetPtr(), chunk.GetPtrSize());
    if ((err = bundle.Call(F::eZP_SetChunk, &instance, kPresetChunk, &in)) != 0)
        return fail("ZP_SetChunk", err);

    if (withGUI)
    {
        if ((err = bundle.Call(F::eZP_DoIdle, &instance)) != 0)
            return fail("ZP_DoIdle after the chunk", err);
        bundle.Call(F::eZP_DeactivateWindow, &instance);
        if ((err = bundle.Call(F::eZP_ReleaseTextures, &instance)) != 0)
            return fail("ZP_ReleaseTextures", err);
        if ((err = bundle.Call(F::eZP_DisposeGUI, &instance)) != 0 || instance.fGUI != nullptr ||
            instance.fGUIResContainer != nullptr)
            return fail("ZP_DisposeGUI", err);
    }

    // Without a GUI: parameter changes (a weight, a mode, a group), the view parameter, the window
    // state, a chunk and MIDI; every display pass runs.
    const unsigned changes[][2] = {{80, 800}, {272, 0}, {336, 500}, {4, 500},
                                   {4, 1000}, {5, 0},   {5, 1000},  {14, 1000}};
    for (const auto& change : changes)
    {
        if ((err = ChangeParam(bundle, instance, host, change[0], int(change[1]))) != 0)
            return fail("ZP_UpdatePar", err);
        if ((err = bundle.Call(F::eZP_DoIdle, &instance)) != 0)
            return fail("ZP_DoIdle without a GUI", err);
    }
    if ((err = bundle.Call(F::eZP_SetPluginInfo_int32_t, &instance, Code("twsc"), 1, 0L)) != 0)
        return fail("'twsc'", err);
    if ((err = bundle.Call(F::eZP_SetChunk, &instance, kPresetChunk, &in)) != 0)
        return fail("ZP_SetChunk without a GUI", err);
    const unsigned char bytes[4] = {0xB0, 7, 100, 0};
    zxMIDI::ZefraMidiEvent midi(1, 0, zxMIDI::eMidiControlChange, 0, bytes, nullptr);
    bundle.Call(F::eZP_ProcessMidi, &instance, &midi);
    if ((err = bundle.Call(F::eZP_DoIdle, &instance)) != 0)
        return fail("ZP_DoIdle after MIDI", err);

    if ((err = bundle.Call(F::eZP_DeleteInstance, &instance)) != 0 || instance.fAlgorithm != nullptr ||
        instance.fAlgorithmResContainer != nullptr)
        return fail("ZP_DeleteInstance", err);
    if (host.LiveHeaders() != 0)
        return fail("buffers left undisposed", -1);
    return 0;
}

} // namespace tq_tamsel_test
