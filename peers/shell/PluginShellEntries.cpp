// The plug-in shell's served entry points: each reaches the instance's ZCShellChainer. The rest of
// the table's 129 (the networked and mixer ones, those a chainer never needs) are the table's
// defaults (PluginShellDefaults.cpp), answering 0.
#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/ZCShellView.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/base/ZURect.h"
#include "foundation/memory/ZCStMemObj.h"
#include "hosting/shared/components/PluginInstance.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZSChildInfo.h"

#include <cstdint>
#include <cstring>
#include <mutex>

// Turns the C entry points a host calls into calls on the ZCShellChainer kept in the instance
// record's fAlgorithm. ZP_CreateInstance has to come first, since it makes the chainer, and
// ZP_DeleteInstance ends its life. The entries in between open with SHELL_CHAINER, which finds the
// chainer, holds its lock until the entry returns and lets a requested failure answer in place of
// the work. Only then do they look at their other arguments, where a refused null pointer gives
// -50. The information entries choose what to read or set by a four-character selector.
#define SHELL_EXPORT extern "C" __attribute__((visibility("default")))

using namespace zxZefraV9_7;

namespace
{

// Packs four characters into one number, the first in the highest byte: "byps" becomes 0x62797073.
// The array length of 5 is the four characters plus the closing zero, so a literal of another
// length does not compile. The step through uint8_t keeps a character above 127 from spreading its
// sign bit over the other bytes.
constexpr uint32_t Code(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// Gives null both for a null record and for a record that holds no chainer. The cast is unchecked,
// so fAlgorithm must hold nothing but what ZP_CreateInstance stored there.
ZCShellChainer* Of(PluginInstance* instance)
{
    return instance ? static_cast<ZCShellChainer*>(instance->fAlgorithm) : nullptr;
}

// SHELL_CHAINER answers this before an entry checks its own pointers: ZP_GetNumChunks with both
// arguments null gives -8700, not -50.
constexpr int kNoInstance = -8700;

} // namespace

// The instance is reached through the record; a missing one, or a failure a test asked for, answers
// before any work.
#define SHELL_CHAINER(name)                                                                                  \
    ZCShellChainer* chainer = Of(instance);                                                                  \
    if (!chainer)                                                                                            \
        return kNoInstance;                                                                                  \
    std::lock_guard<std::recursive_mutex> lock(chainer->Lock());                                             \
    if (const int failure = chainer->Failure(name))                                                          \
    return failure

// Life cycle

SHELL_EXPORT int ZP_CreateInstance(PluginInstance* instance)
{
    // There is no chainer yet, so SHELL_CHAINER cannot be used here. A null record gives -50
    // instead of kNoInstance, and a requested failure is asked of the registry instead of the
    // chainer.
    if (!instance)
        return -50;
    if (const int failure = ZCShellRegistry::Get().Failure("CreateInstance"))
        return failure;
    const ZCFourCC subtype = instance->fComponentInfo.m_ComponentSubType;
    const uint32_t code = subtype.GetValue();
    // Any other subtype is refused before something is allocated. The accepted code goes on to the
    // chainer's constructor, so a further subtype has to be added to this test first.
    if (code != Code("TQCM") && code != Code("TQCS") && code != Code("TQCX") && code != Code("TQDM"))
        return -8702;
    // fAlgorithm is assigned only after the constructor has finished, so a throw leaves the field
    // as it was. Catching everything keeps a C++ exception from passing through a C entry point
    // into the host.
    try
    {
        instance->fAlgorithm = new ZCShellChainer(code);
    }
    catch (...)
    {
        return -108;
    }
    return 0;
}

SHELL_EXPORT int ZP_DeleteInstance(PluginInstance* instance)
{
    if (!instance)
        return -50;
    // The view has to drop the chainer while the object still exists, because Forget is given a
    // reference to it.
    if (ZCShellChainer* chainer = Of(instance))
        ZCShellView::Forget(*chainer);
    delete Of(instance);
    // With the field cleared, later entries answer kNoInstance, and a second delete finds null,
    // deletes nothing and returns 0.
    instance->fAlgorithm = nullptr;
    return 0;
}

SHELL_EXPORT int ZP_InitAlgToHardware(PluginInstance* instance, ZCShellChainer::ZTHostCallback callback,
                                      long reference, int sampleRate)
{
    SHELL_CHAINER("InitAlgToHardware");
    // Callback, reference and sample rate go over in one call under the lock, so no other entry on
    // this chainer runs between them.
    chainer->BindHost(callback, reference, sampleRate);
    return 0;
}

SHELL_EXPORT int ZP_ChangeSampleRate(PluginInstance* instance, int sampleRate)
{
    SHELL_CHAINER("ChangeSampleRate");
    return chainer->ChangeSampleRate(sampleRate);
}

// There is no work to do, but the macro still matters: a missing chainer gives kNoInstance, and a
// test can make the step fail by its name. ZP_UpdateAlg, ZP_SetProcessActive and
// ZP_SetAutomationRefCons are built the same way.
SHELL_EXPORT int ZP_InitAlg(PluginInstance* instance)
{
    SHELL_CHAINER("InitAlg");
    return 0;
}

SHELL_EXPORT int ZP_UpdateAlg(PluginInstance* instance)
{
    SHELL_CHAINER("UpdateAlg");
    return 0;
}

SHELL_EXPORT int ZP_SetProcessActive(PluginInstance* instance, bool)
{
    SHELL_CHAINER("SetProcessActive");
    return 0;
}

// Rack states

SHELL_EXPORT int ZP_SetBypass(PluginInstance* instance, bool bypass)
{
    SHELL_CHAINER("SetBypass");
    return chainer->SetRackBypass(bypass);
}

SHELL_EXPORT int ZP_SetMute(PluginInstance* instance, bool mute)
{
    SHELL_CHAINER("SetMute");
    return chainer->SetRackMute(mute);
}

SHELL_EXPORT int ZP_SetOutputMute(PluginInstance* instance, bool mute)
{
    SHELL_CHAINER("SetOutputMute");
    return chainer->SetOutputMute(mute);
}

SHELL_EXPORT int ZP_SetActiveSetupType(PluginInstance* instance, unsigned int type)
{
    SHELL_CHAINER("SetActiveSetupType");
    return chainer->SetActiveSetup(type);
}

SHELL_EXPORT int ZP_GetActiveSetupType(PluginInstance* instance, unsigned int* type)
{
    SHELL_CHAINER("GetActiveSetupType");
    if (!type)
        return -50;
    *type = chainer->ActiveSetup();
    return 0;
}

// Chunks

SHELL_EXPORT int ZP_GetChunk(PluginInstance* instance, unsigned int, Utils::ZCStMemObj* chunk, bool)
{
    // The unnamed number and flag have no influence: whatever they are, the chainer's one preset
    // is given, in line with the count of 1 from ZP_GetNumChunks.
    SHELL_CHAINER("GetChunk");
    return chunk ? chainer->GetPreset(*chunk) : -50;
}

SHELL_EXPORT int ZP_GetChunkSize(PluginInstance* instance, unsigned long* size, bool, unsigned int)
{
    SHELL_CHAINER("GetChunkSize");
    if (!size)
        return -50;
    // The size is found by building the whole preset in a local chunk and measuring it, so this
    // call does the same work as ZP_GetChunk. The size is written even when GetPreset fails, so
    // the result has to be checked before the size is used.
    Utils::ZCStMemObj chunk;
    const int err = chainer->GetPreset(chunk);
    *size = chunk.GetPtrSize();
    return err;
}

SHELL_EXPORT int ZP_SetChunk(PluginInstance* instance, unsigned int, const Utils::ZCStConstMemObj* chunk)
{
    SHELL_CHAINER("SetChunk");
    // The chunk is only read: the chainer gets its start and its length in bytes. The number
    // before it is ignored, as in ZP_GetChunk.
    return chunk ? chainer->SetPreset(chunk->GetPtr(), chunk->GetPtrSize()) : -50;
}

SHELL_EXPORT int ZP_GetNumChunks(PluginInstance* instance, int* count)
{
    SHELL_CHAINER("GetNumChunks");
    if (!count)
        return -50;
    *count = 1;
    return 0;
}

// The slot is turned into an int without a range check here, so 4294967295 reaches the chainer as
// -1. The other entries with an unsigned slot do the same.
SHELL_EXPORT int ZP_GetChildChunk(PluginInstance* instance, unsigned int slot, Utils::ZCStMemObj* chunk, bool,
                                  unsigned int)
{
    SHELL_CHAINER("GetChildChunk");
    return chunk ? chainer->GetChildChunk(int(slot), *chunk) : -50;
}

SHELL_EXPORT int ZP_SetChildChunk(PluginInstance* instance, unsigned int slot, const Utils::ZCStMemObj* chunk,
                                  bool, unsigned int)
{
    SHELL_CHAINER("SetChildChunk");
    return chunk ? chainer->SetChildChunk(int(slot), chunk->GetPtr(), chunk->GetPtrSize()) : -50;
}

// Automation

SHELL_EXPORT int ZP_SetControllerValue(PluginInstance* instance, int control, double value)
{
    SHELL_CHAINER("SetControllerValue");
    return chainer->SetControllerValue(control, value);
}

SHELL_EXPORT int ZP_GetControlNameOfLength(PluginInstance* instance, int control, int length, char** name)
{
    SHELL_CHAINER("GetControlNameOfLength");
    return chainer->GetControlNameOfLength(control, length, name);
}

SHELL_EXPORT int ZP_TranslateController(PluginInstance* instance, int control, double value, char* text,
                                        int size)
{
    SHELL_CHAINER("TranslateController");
    return chainer->TranslateController(control, value, text, size);
}

SHELL_EXPORT int ZP_SetAutomationRefCons(PluginInstance* instance, int, long, long)
{
    SHELL_CHAINER("SetAutomationRefCons");
    return 0;
}

SHELL_EXPORT int ZP_GetParamState(PluginInstance* instance, int control, double* state)
{
    SHELL_CHAINER("GetParamState");
    if (!state)
        return -50;
    ControllerAutomationInfoVer9 info;
    // The record is prepared for this control first, because GetControlInfo receives nothing else
    // that says which control is meant. Only the current state is taken from the filled record,
    // and it is written whatever the result is.
    info.PresetForQuery(control);
    const int err = chainer->GetControlInfo(info);
    *state = info.fCurrentState;
    return err;
}

// Information

SHELL_EXPORT int ZP_GetPluginInfo_bool(PluginInstance* instance, uint32_t selector, bool* value, long)
{
    SHELL_CHAINER("GetPluginInfo_bool");
    if (!value)
        return -50;
    // An unknown selector gives -1 and leaves the value untouched, which also holds for the
    // int32_t, uint32_t and string getters. "pact" is true for every chainer, while "byps" reads
    // the rack's present state.
    if (selector == Code("byps"))
        *value = chainer->RackBypass();
    else if (selector == Code("pact"))
        *value = true;
    else
        return -1;
    return 0;
}

SHELL_EXPORT int ZP_GetPluginInfo_int32_t(PluginInstance* instance, uint32_t selector, int32_t* value, long)
{
    SHELL_CHAINER("GetPluginInfo_int32_t");
    if (!value)
        return -50;
    // Apart from "mnch", which is fixed at 2, these are read from the chainer at the time of the
    // call, so a host that keeps an answer may hold an old one.
    if (selector == Code("inpu"))
        *value = chainer->NumInputs();
    else if (selector == Code("outp"))
        *value = chainer->NumOutputs();
    else if (selector == Code("nsci"))
        *value = chainer->NumSideChains();
    else if (selector == Code("mnch"))
        *value = 2;
    else if (selector == Code("dlay"))
        *value = chainer->ActiveLatency();
    else if (selector == Code("Ctrl"))
        *value = chainer->SelectedControl();
    else
        return -1;
    return 0;
}

SHELL_EXPORT int ZP_GetPluginInfo_uint32_t(PluginInstance* instance, uint32_t selector, uint32_t* value, long)
{
    SHELL_CHAINER("GetPluginInfo_uint32_t");
    if (!value)
        return -50;
    // None of these depends on the instance: "cont" is a constant of the class and the other two
    // are literals.
    if (selector == Code("cont"))
        *value = ZCShellChainer::kControls;
    else if (selector == Code("Metr"))
        *value = 0;
    else if (selector == Code("Orrt"))
        *value = 30;
    else
        return -1;
    return 0;
}

SHELL_EXPORT int ZP_GetPluginInfo_struct(PluginInstance* instance, uint32_t selector, void* value, long)
{
    SHELL_CHAINER("GetPluginInfo_struct");
    if (!value)
        return -50;
    // The selector alone decides what value points to, and the casts check nothing. The caller
    // must pass a ControllerAutomationInfoVer9 for "caui" and a ZCDelayInfo for "deli".
    if (selector == Code("caui"))
        return chainer->GetControlInfo(*static_cast<ControllerAutomationInfoVer9*>(value));
    if (selector == Code("deli"))
    {
        chainer->GetDelayInfo(*static_cast<ZCDelayInfo*>(value));
        return 0;
    }
    if (selector == Code("PmRq"))
        return chainer->FillProcessMemoryRequest(value);
    // Accepted without writing to value, unlike an unknown selector, which gives -1.
    if (selector == Code("reqR"))
        return 0;
    return -1;
}

SHELL_EXPORT int ZP_GetPluginInfo_ZCFixedString(PluginInstance* instance, uint32_t selector,
                                                ZCFixedStringBase* value, long)
{
    SHELL_CHAINER("GetPluginInfo_ZCFixedString");
    if (!value)
        return -50;
    // The module path is asked of ShellProcessPaths at each call; the other two answers are fixed
    // text.
    if (selector == Code("sPTP"))
        *value = ShellProcessPaths::ChainerModule().c_str();
    else if (selector == Code("sPFN"))
        *value = "MixerChainerProc";
    else if (selector == Code("sAlN"))
        *value = "Chainer";
    else
        return -1;
    return 0;
}

SHELL_EXPORT int ZP_SetPluginInfo_bool(PluginInstance* instance, uint32_t selector, bool value, long)
{
    SHELL_CHAINER("SetPluginInfo_bool");
    // Unknown selectors are accepted here and answered with 0, where the getters refuse them with
    // -1. The int32_t and struct setters follow the same rule, so a 0 does not prove that a value
    // was used.
    if (selector == Code("lmem"))
        chainer->SetLowMemory(value);
    return 0;
}

SHELL_EXPORT int ZP_SetPluginInfo_int32_t(PluginInstance* instance, uint32_t selector, int32_t value, long)
{
    SHELL_CHAINER("SetPluginInfo_int32_t");
    if (selector == Code("sdly"))
        chainer->SetDelay(value);
    return 0;
}

SHELL_EXPORT int ZP_SetPluginInfo_struct(PluginInstance* instance, uint32_t selector, void* value, long extra)
{
    SHELL_CHAINER("SetPluginInfo_struct");
    // The only selector whose outcome comes from the chainer. It is also the only one that uses
    // the last argument, which the other information entries leave unnamed.
    if (selector == Code("exbf"))
        return chainer->SetExternalBuffers(value, extra);
    return 0;
}

// The view

SHELL_EXPORT int ZP_GetViewRect(PluginInstance* instance, ZURect<short>* rect)
{
    SHELL_CHAINER("GetViewRect");
    if (!rect)
        return -50;
    // ZP_CreateGUI gives the same -1 for a dummy, so both ways of asking for a view agree. The
    // rect is left untouched.
    if (chainer->IsDummy())
        return -1; // the dummy rack's chainer has no view
    *rect = ZURect<short>(0, 0, chainer->ViewHeight(), ZCShellChainer::kViewWidth);
    return 0;
}

SHELL_EXPORT int ZP_DoMouseDown(PluginInstance* instance, PVM::ZCEventData* event)
{
    SHELL_CHAINER("DoMouseDown");
    if (!event)
        return -50;
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    // The click is recorded before Press acts on it, so it is on record even when Press fails.
    chainer->RecordMouseDown(int(event->GetMouseClickCount()));
    // The secondary button: the plug-in views send it as button 2, the rack's own mouse events as 1.
    const bool* buttons = event->GetMouseButtonPressed();
    // The first button wins: with buttons 0 and 2 both down the press is an ordinary one, with
    // only button 1 or only button 2 down it is secondary.
    const bool secondary = !buttons[0] && (buttons[1] || buttons[2]);
    const int err = chainer->Press(at.h, at.v, int(event->GetMouseClickCount()), secondary);
    // The pop-up the secondary button opens took the button's release.
    if (secondary)
        event->sendMouseUpNow = true;
    return err;
}

SHELL_EXPORT int ZP_DoMouseMove(PluginInstance* instance, PVM::ZCEventData* event)
{
    SHELL_CHAINER("DoMouseMove");
    if (!event)
        return -50;
    // A move counts as a drag only while the first button is down; other moves, including those
    // with just a secondary button held, change nothing and give 0.
    if (event->GetMouseButtonPressed()[0])
        return chainer->Drag(event->GetMouseLocation().h, event->GetMouseLocation().v);
    return 0;
}

SHELL_EXPORT int ZP_DoMouseUp(PluginInstance* instance, PVM::ZCEventData*)
{
    SHELL_CHAINER("DoMouseUp");
    // The event is not looked at, so a null one is fine and the release takes effect wherever the
    // pointer is.
    chainer->Release();
    return 0;
}

SHELL_EXPORT int ZP_DoMouseWheel(PluginInstance* instance, PVM::ZCEventData* event)
{
    SHELL_CHAINER("DoMouseWheel");
    if (!event)
        return -50;
    return chainer->Wheel(event->GetMouseLocation().h, event->GetMouseLocation().v,
                          int(event->GetMouseWheelDelta()));
}

SHELL_EXPORT int ZP_CreateGUI(PluginInstance* instance)
{
    SHELL_CHAINER("CreateGUI");
    return chainer->IsDummy() ? -1 : 0;
}

// The view's drawing, in the host's current context.
SHELL_EXPORT int ZP_DoIdle(PluginInstance* instance)
{
    SHELL_CHAINER("DoIdle");
    // Both follow steps come before Draw, so whatever they change in the chainer is already there
    // for this drawing. The lock is held throughout, which keeps other entries from changing the
    // chainer halfway.
    chainer->FollowLatency();
    chainer->FollowPlugInWindows();
    chainer->RecordDraw();
    ZCShellView::Draw(*chainer);
    return 0;
}

SHELL_EXPORT int ZP_DoKeyDown(PluginInstance* instance, PVM::ZCEventData* event, bool* handled)
{
    SHELL_CHAINER("DoKeyDown");
    // A missing event is recorded as key -1 and counts as not handled, but the entry still returns
    // 0. Whether the key was used is told only through handled, which may be null.
    chainer->RecordKey(true, event ? int(event->GetKeyCode()) : -1);
    const bool taken = event && chainer->Key(int(event->GetKeyCode()));
    if (handled)
        *handled = taken;
    return 0;
}

SHELL_EXPORT int ZP_DoKeyUp(PluginInstance* instance, PVM::ZCEventData* event, bool* handled)
{
    SHELL_CHAINER("DoKeyUp");
    chainer->RecordKey(false, event ? int(event->GetKeyCode()) : -1);
    // A release is recorded but never claimed, even when the matching key press was.
    if (handled)
        *handled = false;
    return 0;
}

// Slots

SHELL_EXPORT int ZP_GetChildBypass(PluginInstance* instance, unsigned int slot, bool* bypass)
{
    SHELL_CHAINER("GetChildBypass");
    return bypass ? chainer->GetChildBypass(int(slot), *bypass) : -50;
}

SHELL_EXPORT int ZP_SetChildBypass(PluginInstance* instance, unsigned int slot, bool bypass)
{
    SHELL_CHAINER("SetChildBypass");
    return chainer->SetChildBypass(int(slot), bypass);
}

SHELL_EXPORT int ZP_SelectChildControl(PluginInstance* instance, unsigned int slot, unsigned int control)
{
    SHELL_CHAINER("SelectChildControl");
    return chainer->SelectChildControl(int(slot), int(control));
}

SHELL_EXPORT int ZP_GetChildInfo(PluginInstance* instance, int slot, void* info, short selector)
{
    SHELL_CHAINER("GetChildInfo");
    // The untyped pointer must refer to a ZSChildInfo whatever the selector is; the selector is
    // passed on for the chainer to interpret.
    return info ? chainer->GetChildInfo(slot, *static_cast<ZSChildInfo*>(info), selector) : -50;
}

SHELL_EXPORT int ZP_SetChildHotPlugin(PluginInstance* instance, int slot, int number)
{
    SHELL_CHAINER("SetChildHotPlugin");
    return chainer->SetChildHotPlugin(slot, number);
}

SHELL_EXPORT int ZP_RemoveChildHotPlugin(PluginInstance* instance, int slot)
{
    SHELL_CHAINER("RemoveChildHotPlugin");
    return chainer->RemoveChildHotPlugin(slot);
}

SHELL_EXPORT int ZP_SetChildRecallSafe(PluginInstance* instance, int slot, bool safe)
{
    SHELL_CHAINER("SetChildRecallSafe");
    return chainer->SetChildRecallSafe(slot, safe);
}

SHELL_EXPORT int ZP_EnableChildSideChain(PluginInstance* instance, int slot, bool enable)
{
    SHELL_CHAINER("EnableChildSideChain");
    return chainer->EnableChildSideChain(slot, enable);
}

SHELL_EXPORT int ZP_IsSlotPopulated(PluginInstance* instance, unsigned int slot, bool* populated)
{
    SHELL_CHAINER("IsSlotPopulated");
    return populated ? chainer->IsSlotPopulated(int(slot), *populated) : -50;
}

// Offsets

SHELL_EXPORT int ZP_SetChainerOutputsOffset(PluginInstance* instance, int a, int b)
{
    SHELL_CHAINER("SetChainerOutputsOffset");
    // The two numbers are passed on in the order given and nothing comes back from the chainer, so
    // 0 does not confirm that they were usable. The other offset entries and
    // ZP_SetChainerNumOfSideChains answer alike.
    chainer->SetOutputsOffset(a, b);
    return 0;
}

SHELL_EXPORT int ZP_SetChainerInputsOffset(PluginInstance* instance, int a, int b)
{
    SHELL_CHAINER("SetChainerInputsOffset");
    chainer->SetInputsOffset(a, b);
    return 0;
}

SHELL_EXPORT int ZP_SetChainerSideChainOffset(PluginInstance* instance, int a, int b)
{
    SHELL_CHAINER("SetChainerSideChainOffset");
    chainer->SetSideChainOffset(a, b);
    return 0;
}

SHELL_EXPORT int ZP_SetChainerNumOfSideChains(PluginInstance* instance, int count)
{
    SHELL_CHAINER("SetChainerNumOfSideChains");
    chainer->SetNumOfSideChains(count);
    return 0;
}

SHELL_EXPORT int ZP_SetChainerInternalChannelsOffset(PluginInstance* instance, int offset)
{
    SHELL_CHAINER("SetChainerInternalChannelsOffset");
    chainer->SetInternalChannelsOffset(offset);
    return 0;
}

// Chainer information

SHELL_EXPORT int ZP_SetChainerInfo(PluginInstance* instance, unsigned int selector, void* info)
{
    SHELL_CHAINER("SetChainerInfo");
    // Selector and pointer go on unchecked, a null pointer included, so what they mean and whether
    // they are accepted is settled in the chainer. ZP_GetChainerInfo does the same.
    return chainer->SetChainerInfo(selector, info);
}

SHELL_EXPORT int ZP_GetChainerInfo(PluginInstance* instance, unsigned int selector, void* info)
{
    SHELL_CHAINER("GetChainerInfo");
    return chainer->GetChainerInfo(selector, info);
}

// Installations

SHELL_EXPORT int ZP_RescanPlugins(PluginInstance* instance)
{
    SHELL_CHAINER("RescanPlugins");
    return chainer->RescanPlugins();
}

SHELL_EXPORT int ZP_SetSelectedZpapis(PluginInstance* instance, const Utils::ZCStMemObj* list, bool rescan)
{
    SHELL_CHAINER("SetSelectedZpapis");
    const int err = chainer->SetSelectedZpapis(list);
    // A rescan follows only when the list was accepted and the caller asked for one; otherwise the
    // result of setting the list is the answer.
    if (err != 0 || !rescan)
        return err;
    // Called on the chainer itself and not through ZP_RescanPlugins, so this entry looks up a
    // requested failure only under its own name. The lock stays held from setting the list to the
    // end of the rescan.
    return chainer->RescanPlugins();
}

SHELL_EXPORT int ZP_GetPluginsPathForZpapi(PluginInstance* instance, const Utils::ZCStMemObj* zpapi,
                                           ZCFixedStringBase* path)
{
    SHELL_CHAINER("GetPluginsPathForZpapi");
    return chainer->GetPluginsPathForZpapi(zpapi, path);
}
