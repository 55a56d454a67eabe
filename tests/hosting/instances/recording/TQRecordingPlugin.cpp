// Executable of the recording test bundles: every entry point the instance proxy calls records its
// name and arguments in order, and answers what the test set for it (0 by default). A few entries
// also behave as a small plug-in would: they create the algorithm, answer control and process
// queries, and keep the host callback so that a test can make the plug-in call the host.
#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/memory/ZCStMemObj.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "hosting/shared/components/PluginInstance.h"
#include "hosting/loader/ZPEntrySelect.h"
#include "pluginapi/ZCTouchEventData.h"
#include "pluginapi/ZSProcessMemoryRequest.h"
#include "pluginapi/ZefraMeterInfo.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
using zxZefraV9_7::PluginInstance;

constexpr int kNoHook = 0x7fffffff;

constexpr uint32_t FourCC(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

std::vector<std::string> g_Log;
std::map<std::string, int> g_Results;
std::map<uint32_t, std::string> g_Texts;
int (*g_HostCallBack)(int, long, void*, void*, void*) = nullptr;
long g_HostRefCon = 0;
int g_Algorithm = 0;
ZSProcessMemoryRequest g_Request;

void Begin(const char* name)
{
    g_Log.push_back(name);
}
void Add(const std::string& text)
{
    g_Log.back() += " " + text;
}
void Arg(bool v)
{
    Add(v ? "true" : "false");
}
[[maybe_unused]] void Arg(short v)
{
    Add(std::to_string(v));
}
void Arg(int v)
{
    Add(std::to_string(v));
}
void Arg(unsigned int v)
{
    Add(std::to_string(v));
}
void Arg(long v)
{
    Add(std::to_string(v));
}
void Arg(unsigned long v)
{
    Add(std::to_string(v));
}
void Arg(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    Add(text);
}
void Arg(const char* v)
{
    Add(v ? "\"" + std::string(v) + "\"" : "null");
}
void Arg(char* v)
{
    Add(v ? "buffer" : "null");
}
void Arg(const void* v)
{
    Add(v ? "ptr" : "null");
}

// The arguments after the instance, each in its own form.
template <typename... A> void Args(PluginInstance*, A... values)
{
    (Arg(values), ...);
}

int Result(const char* name)
{
    auto found = g_Results.find(name);
    return found == g_Results.end() ? 0 : found->second;
}

int Hook_CreateInstance(PluginInstance* instance)
{
    if (Result("CreateInstance") == 0)
        instance->fAlgorithm = &g_Algorithm;
    return kNoHook;
}
int Hook_DeleteInstance(PluginInstance* instance)
{
    instance->fAlgorithm = nullptr;
    return kNoHook;
}
int Hook_GetPluginInfo_int32_t(PluginInstance*, uint32_t selector, int* value, long extra)
{
    // Controls by name: "Gain" is control 1; an unknown name leaves the index alone.
    if (selector == FourCC("IfrN") && extra && std::strcmp(reinterpret_cast<const char*>(extra), "Gain") == 0)
        *value = 1;
    return kNoHook;
}
int Hook_GetPluginInfo_uint32_t(PluginInstance*, uint32_t selector, unsigned int* value, long)
{
    if (selector == FourCC("cont"))
        *value = 3;
    else if (selector == FourCC("Metr"))
        *value = 2;
    return kNoHook;
}
int Hook_GetPluginInfo_struct(PluginInstance*, uint32_t selector, void* value, long)
{
    if (selector == FourCC("caui"))
    {
        // Of the three controls only control 1 can be automated.
        auto* info = static_cast<ControllerAutomationInfoVer9*>(value);
        info->fAutomatable = info->fControlIndex == 1;
        std::snprintf(info->fName, sizeof info->fName, "Control %d", info->fControlIndex);
    }
    else if (selector == FourCC("PmRq"))
        *static_cast<ZSProcessMemoryRequest*>(value) = g_Request;
    return kNoHook;
}
int Hook_GetPluginInfo_ZCFixedString(PluginInstance*, uint32_t selector, void* value, long)
{
    auto found = g_Texts.find(selector);
    if (found == g_Texts.end())
        return kNoHook;
    *static_cast<zxZefraV9_7::ZCFixedStringBase*>(value) = found->second.c_str();
    return kNoHook;
}
int Hook_GetPluginInfo_ZCStMemObj(PluginInstance*, uint32_t selector, void* value, long)
{
    // The process-code descriptions ('pcmX') as the test set them.
    auto found = g_Texts.find(selector);
    if (found != g_Texts.end())
        static_cast<zxZefraV9_7::Utils::ZCStMemObj*>(value)->Assign(found->second.data(),
                                                                    found->second.size());
    return kNoHook;
}
int Hook_DoKeyDown(PluginInstance*, void*, bool* handled)
{
    *handled = true;
    return kNoHook;
}
int Hook_DoTouch(PluginInstance*, void* event, bool* handled)
{
    // The first touch point, read through the shared record.
    const auto* touches = static_cast<const ZPAPI_1::ZCTouchEventData*>(event);
    if (touches && touches->fNumTouches > 0)
    {
        Add("touch " + std::to_string(touches->fTouches[0].fID) + " at " +
            std::to_string(touches->fTouches[0].fH) + "," + std::to_string(touches->fTouches[0].fV) +
            " flags " + std::to_string(touches->fTouches[0].fFlags));
        *handled = true;
    }
    return kNoHook;
}
int Hook_MetersGetInfo(PluginInstance*, unsigned int meter, void* value)
{
    auto* info = static_cast<ZefraMeterInfo*>(value);
    info->fIndex = int32_t(meter);
    info->fMeterType = 1;
    info->fHasClip = 1;
    std::snprintf(info->fLabel, sizeof info->fLabel, "Out %u", meter);
    return kNoHook;
}
int Hook_GetNSProcessSize(PluginInstance*, int, int, unsigned long* size)
{
    *size = 4096;
    return kNoHook;
}
int Hook_RetrieveNSProcessCode(PluginInstance*, int, int, char* code)
{
    std::memcpy(code, "code", 5);
    return kNoHook;
}
int Hook_SetPluginInfo_struct(PluginInstance*, uint32_t, void*, long)
{
    return kNoHook;
}
int Hook_SetControllerValueFromText(PluginInstance*, int, const char* text, bool* handled)
{
    Add("length " + std::to_string(std::strlen(text)));
    *handled = true;
    return kNoHook;
}
int Hook_TranslateController(PluginInstance*, int, double, char* text, int size)
{
    std::snprintf(text, size_t(size), "%s", "-6.0 dB");
    return kNoHook;
}
int Hook_InitAlgToHardware(PluginInstance*, void* callBack, long refCon, int)
{
    g_HostCallBack = reinterpret_cast<int (*)(int, long, void*, void*, void*)>(callBack);
    g_HostRefCon = refCon;
    return kNoHook;
}

// An entry without a hook of its own above only records and answers: the hook above, of the same
// form as the entry, is the better match wherever there is one.
#define ZP_ENTRY(name, result, parameters, arguments)                                                        \
    template <typename... A> int Hook_##name(A...)                                                           \
    {                                                                                                        \
        return kNoHook;                                                                                      \
    }
#include "hosting/loader/ZPEntryPoints.def"
#undef ZP_ENTRY
} // namespace

// The recording entry points, from the table: each records its name and arguments, runs its hook and
// answers the hook's result or, where the hook has none, the one a test set (0 by default). The host
// never calls the hatch and window entries nor the two buffer savers: they stay unexported, as in a
// plug-in that serves only what the host calls. The chainer's entries are in the chainer build only.
#define TQ_RECORDING_SKIPS_InitHatch ZP_YES
#define TQ_RECORDING_SKIPS_MoveHatch ZP_YES
#define TQ_RECORDING_SKIPS_ResizeHatch ZP_YES
#define TQ_RECORDING_SKIPS_SetWindow ZP_YES
#define TQ_RECORDING_SKIPS_SaveCoefsToBuffer ZP_YES
#define TQ_RECORDING_SKIPS_SaveStatesToBuffer ZP_YES
#define ZP_ENTRY(name, result, parameters, arguments)                                                        \
    ZP_UNLESS(TQ_RECORDING_SKIPS_##name)                                                                     \
    (RECORDING_EXPORT result ZP_##name parameters {                                                          \
        Begin(#name);                                                                                        \
        Args arguments;                                                                                      \
        const int hooked = Hook_##name arguments;                                                            \
        return hooked != kNoHook ? hooked : Result(#name);                                                   \
    })
#include "hosting/loader/ZPEntryPointsCommon.def"
#ifdef TQ_RECORDING_CHAINER
#include "hosting/loader/ZPEntryPointsChainer.def"
#endif
#undef ZP_ENTRY

// ---- the test's side ------------------------------------------------------------------------------

// The calls so far, one line each: the entry's name, then its arguments.
RECORDING_EXPORT const char* tq_recording_log()
{
    static std::string text;
    text.clear();
    for (const std::string& line : g_Log)
        text += line + "\n";
    return text.c_str();
}
RECORDING_EXPORT void tq_recording_reset()
{
    g_Log.clear();
    g_Results.clear();
}
RECORDING_EXPORT void tq_recording_set_result(const char* entry, int result)
{
    g_Results[entry] = result;
}
// What the text query answers for a selector ('sPTP', 'sPFN', 'pcmX').
RECORDING_EXPORT void tq_recording_set_text(uint32_t selector, const char* text)
{
    g_Texts[selector] = text;
}
RECORDING_EXPORT void tq_recording_set_memory_request(const ZSProcessMemoryRequest* request)
{
    g_Request = *request;
}
// The plug-in calls the host through the callback it was given, as a real one does.
RECORDING_EXPORT int tq_recording_call_host(int message, void* a, void* b, void* c)
{
    return g_HostCallBack ? g_HostCallBack(message, g_HostRefCon, a, b, c) : -1;
}
