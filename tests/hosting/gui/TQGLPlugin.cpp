// Executable of the OpenGL test plug-in: a small plug-in whose GUI clears its context to a colour the
// test chose, and which records the entry points it is called through (name and arguments, in
// order) and answers what the test set: info values by selector, results by entry point, its view
// size, whether a press consumes its own release.
#include "hosting/shared/components/PluginInstance.h"
#include "hosting/loader/ZPEntrySelect.h"
#include "hosting/views/events/ZCEventData.h"
#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/base/ZURect.h"
#include "pluginapi/ZSProcessMemoryRequest.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Stands in for a real plug-in so that a test can watch and steer how a host calls it. The test
// sets numbers and texts by key through the tq_gl functions, the host calls the ZP entry points,
// and those consult the same maps for their answers. Many entries also add a line to a shared log,
// which the test reads back to check order and arguments. This state is global to the library, so
// all instances share it and a test should reset it before it starts. Entries that need no special
// handling are generated from a table at the end.
#define TQ_EXPORT extern "C" __attribute__((visibility("default")))

using zxZefraV9_7::PluginInstance;

namespace
{

// One line per recorded call, in call order.
std::vector<std::string> g_Log;
// Keys are selector codes, "result:" followed by an entry name or code, and plain names such as
// "viewHeight".
std::map<std::string, long> g_Values;
// Keys are selector codes, "control:" followed by a control name, and "display".
std::map<std::string, std::string> g_Texts;
// Only its address matters: it serves as the non-null algorithm object of an instance.
int g_Algorithm = 0;
// Global because the memory request keeps a pointer to it after the entry has returned.
ZPAPI_1::sEXT_BUFF g_External;
// Null until ZP_InitAlgToHardware stores the host's callback; a reset does not clear it.
int (*g_Host)(int, long, void*, void*, void*) = nullptr;
long g_HostRefCon = 0;

std::string Code(uint32_t selector)
{
    // The highest byte comes first, so 0x506D5271 becomes "PmRq". A zero byte would end the text
    // early.
    const char text[5] = {char(selector >> 24), char(selector >> 16), char(selector >> 8), char(selector), 0};
    return text;
}

bool Has(const std::string& key)
{
    return g_Values.count(key) != 0;
}

long Value(const std::string& key, long preset = 0)
{
    // find and not operator[], because operator[] would create the key and Has would then report a
    // value the test had not set.
    auto found = g_Values.find(key);
    return found == g_Values.end() ? preset : found->second;
}

int Record(const std::string& entry, const std::string& arguments = "")
{
    // The call is logged whatever result was chosen. Setting "result:InitGUI" to -1 makes
    // ZP_InitGUI return -1 and still leave its line; without a setting the result is 0.
    g_Log.push_back(arguments.empty() ? entry : entry + " " + arguments);
    return static_cast<int>(Value("result:" + entry));
}

// An entry whose arguments the log leaves out.
template <typename... A> int RecordName(const std::string& entry, PluginInstance*, A...)
{
    // The pack takes any further arguments and drops them, so one helper fits entries of every
    // shape.
    return Record(entry);
}

// Horizontal comes first, so h 10 and v 20 are logged as "(10,20)".
std::string Point(const zxZefraV9_7::ZCPoint2D<short>& p)
{
    return "(" + std::to_string(p.h) + "," + std::to_string(p.v) + ")";
}

} // namespace

// The test's side.
TQ_EXPORT const char* tq_gl_log()
{
    // Static so that the returned pointer outlives the call. The next call rebuilds the string, so
    // a caller must copy the text if it wants to keep it.
    static std::string joined;
    joined.clear();
    for (const std::string& line : g_Log)
        joined += line + "\n";
    return joined.c_str();
}
// Clears settings as well as the log, so values have to be set after the reset. The stored host
// callback and its reference value stay.
TQ_EXPORT void tq_gl_reset()
{
    g_Log.clear();
    g_Values.clear();
    g_Texts.clear();
}
TQ_EXPORT void tq_gl_set(const char* key, long value)
{
    g_Values[key] = value;
}
// Key and text both become std::string, so neither may be null.
TQ_EXPORT void tq_gl_set_text(const char* key, const char* text)
{
    g_Texts[key] = text;
}

TQ_EXPORT int ZP_CreateInstance(PluginInstance* instance)
{
    // A result set by the test simulates a failed creation, and then fAlgorithm is left as it was.
    const int result = Record("CreateInstance");
    if (result == 0)
        instance->fAlgorithm = &g_Algorithm;
    return result;
}
TQ_EXPORT int ZP_DeleteInstance(PluginInstance* instance)
{
    // Cleared even if the test makes the deletion report an error.
    instance->fAlgorithm = nullptr;
    return Record("DeleteInstance");
}
// The plug-in calls the host through the callback it was given.
TQ_EXPORT int tq_gl_call_host(int message, void* a, void* b, void* c)
{
    // Gives -1 as long as no callback has been stored. The reference value goes back to the host
    // just as it was received.
    return g_Host ? g_Host(message, g_HostRefCon, a, b, c) : -1;
}

TQ_EXPORT int ZP_InitAlgToHardware(PluginInstance*, void* callback, long refCon, int rate)
{
    // The cast is unchecked, so the host must pass a function with exactly these parameters.
    g_Host = reinterpret_cast<int (*)(int, long, void*, void*, void*)>(callback);
    g_HostRefCon = refCon;
    // Logs whether a callback was given and not its address, which could change from run to run.
    return Record("InitAlgToHardware", std::string(callback ? "callback" : "null") + " " +
                                           std::to_string(refCon) + " " + std::to_string(rate));
}
TQ_EXPORT int ZP_ChangeSampleRate(PluginInstance*, int rate)
{
    return Record("ChangeSampleRate", std::to_string(rate));
}
TQ_EXPORT int ZP_SetProcessActive(PluginInstance*, bool on)
{
    return Record("SetProcessActive", on ? "true" : "false");
}

TQ_EXPORT int ZP_GetPluginInfo_int32_t(PluginInstance*, uint32_t selector, int* value, long extra)
{
    const std::string code = Code(selector);
    // For this selector extra carries a pointer to a control's name and not a number. The answer
    // is the text stored under "control:" plus that name, which must be a decimal number.
    if (code == "IfrN")
    {
        const char* name = reinterpret_cast<const char*>(extra);
        if (name && g_Texts.count("control:" + std::string(name)))
            *value = std::stoi(g_Texts["control:" + std::string(name)]);
    }
    else if (Has(code))
        *value = static_cast<int>(Value(code));
    // Success is reported even when nothing was set; value then keeps what the caller put there.
    return 0;
}
TQ_EXPORT int ZP_GetPluginInfo_uint32_t(PluginInstance*, uint32_t selector, unsigned int* value, long)
{
    const std::string code = Code(selector);
    // This query is logged, while the int32_t, bool and size_t ones are not.
    Record("GetPluginInfo_uint32_t", code);
    if (Has(code))
        *value = static_cast<unsigned int>(Value(code));
    return 0;
}
TQ_EXPORT int ZP_GetPluginInfo_bool(PluginInstance*, uint32_t selector, bool* value, long)
{
    if (Has(Code(selector)))
        *value = Value(Code(selector)) != 0;
    return 0;
}
TQ_EXPORT int ZP_GetPluginInfo_size_t(PluginInstance*, uint32_t, unsigned long*, long)
{
    return 0;
}
TQ_EXPORT int ZP_GetPluginInfo_struct(PluginInstance*, uint32_t selector, void* value, long)
{
    const std::string code = Code(selector);
    Record("GetPluginInfo_struct", code);
    if (code == "PmRq")
    {
        auto* request = static_cast<ZSProcessMemoryRequest*>(value);
        request->fCoefficientWords = 16;
        request->fStateWords = 8;
        std::snprintf(request->fOwnerName, sizeof request->fOwnerName, "GL plug-in");
        request->fAllocationID = 1;
        // External memory is requested only if the test set "externals" to a non-zero value.
        if (Value("externals"))
        {
            // Reset first, so nothing from an earlier request is left in the shared record.
            g_External = ZPAPI_1::sEXT_BUFF();
            g_External.MemSpace = ZPAPI_1::MakeFourCC('X', 'M', 'E', 'M');
            g_External.Count = 32;
            request->fExternalRequests = &g_External;
            request->fNumExternalRequests = 1;
        }
    }
    return 0;
}
TQ_EXPORT int ZP_SetPluginInfo_struct(PluginInstance*, uint32_t selector, void*, long)
{
    return Record("SetPluginInfo_struct", Code(selector));
}
TQ_EXPORT int ZP_GetPluginInfo_ZCFixedString(PluginInstance*, uint32_t selector, void* value, long)
{
    const std::string code = Code(selector);
    Record("GetPluginInfo_ZCFixedString", code);
    // Unlike the number queries, a text that was not set is an error: -1, or the value under
    // "result:" plus the code.
    auto found = g_Texts.find(code);
    if (found == g_Texts.end())
        return static_cast<int>(Value("result:" + code, -1));
    *static_cast<zxZefraV9_7::ZCFixedStringBase*>(value) = found->second.c_str();
    return 0;
}
TQ_EXPORT int ZP_SetPluginInfo_int32_t(PluginInstance*, uint32_t selector, int value, long)
{
    return Record("SetPluginInfo_int32_t", Code(selector) + " " + std::to_string(value));
}
TQ_EXPORT int ZP_SetAutomationRefCons(PluginInstance*, int control, long first, long second)
{
    return Record("SetAutomationRefCons",
                  std::to_string(control) + " " + std::to_string(first) + " " + std::to_string(second));
}
TQ_EXPORT int ZP_TranslateController(PluginInstance*, int, double, char* text, int length)
{
    Record("TranslateController", std::to_string(length));
    // length does not count the terminator, so the buffer must have room for length + 1
    // characters. Without a "display" text the buffer is left alone.
    if (text && g_Texts.count("display"))
        std::snprintf(text, static_cast<size_t>(length) + 1, "%s", g_Texts["display"].c_str());
    return 0;
}

TQ_EXPORT int ZP_InitGUI(PluginInstance*, bool first)
{
    return Record("InitGUI", first ? "true" : "false");
}
TQ_EXPORT int ZP_DisposeGUI(PluginInstance*)
{
    // Records whether a GL context was current, so a test can check that the host made one current
    // before disposing of the GUI.
    return Record("DisposeGUI", glXGetCurrentContext() != nullptr ? "in-context" : "no-context");
}
TQ_EXPORT int ZP_GetViewRect(PluginInstance*, zxZefraV9_7::ZURect<short>* rect)
{
    // Height is passed before width. Without settings the view is 100 high and 120 wide.
    if (rect)
        *rect = zxZefraV9_7::ZURect<short>(0, 0, static_cast<short>(Value("viewHeight", 100)),
                                           static_cast<short>(Value("viewWidth", 120)));
    return 0;
}
TQ_EXPORT int ZP_ActivateWindow(PluginInstance*, void* view)
{
    return Record("ActivateWindow", view ? "view" : "null");
}
// The GUI: the current context cleared to the colour 0xRRGGBB the test set ("colour").
TQ_EXPORT int ZP_DoIdle(PluginInstance*)
{
    // Stays zero if there is no context, since GL may be asked only while one is current.
    GLint viewport[4] = {0, 0, 0, 0};
    GLdouble p[16] = {};
    if (glXGetCurrentContext() != nullptr)
    {
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        // Each colour byte is scaled to 0..1: 0xFF8000 gives red 1.0, green about 0.5 and blue 0.
        const long colour = Value("colour", 0x000000);
        glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                     (colour & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Waits until the clear is done, so that pixels read after this call show the new colour.
        glFinish();
    }
    // Returns before the divisions below, as without a context p[0] and p[5] are still zero.
    if (glXGetCurrentContext() == nullptr)
        return Record("DoIdle", "no-context");
    // The object coordinates at the viewport's top-left corner.
    const long left = std::lround((-1.0 - p[12]) / p[0]);
    // Solves p[5] * y + p[13] = 1 for y, which holds for a projection that only scales and shifts.
    // With a top of 20 and a bottom of 120, p[5] is -0.02 and p[13] is 1.4, so (1 - 1.4) / -0.02
    // gives 20.
    const long top = std::lround((1.0 - p[13]) / p[5]);
    return Record("DoIdle", "in-context " + std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]) +
                                " at (" + std::to_string(left) + "," + std::to_string(top) + ")");
}
TQ_EXPORT int ZP_DoMouseDown(PluginInstance*, zxZefraV9_7::PVM::ZCEventData* event)
{
    const int result =
        Record("DoMouseDown", Point(event->mouseLocation) + " offset " + Point(event->viewOffset));
    // The flag is raised on request but not lowered, so otherwise the host's own value stands.
    if (Value("sendMouseUpNow"))
        event->sendMouseUpNow = true;
    return result;
}
TQ_EXPORT int ZP_DoMouseUp(PluginInstance*, zxZefraV9_7::PVM::ZCEventData* event)
{
    return Record("DoMouseUp", Point(event->mouseLocation));
}
TQ_EXPORT int ZP_DoMouseMove(PluginInstance*, zxZefraV9_7::PVM::ZCEventData* event)
{
    return Record("DoMouseMove", Point(event->mouseLocation));
}
TQ_EXPORT int ZP_DoMouseWheel(PluginInstance*, zxZefraV9_7::PVM::ZCEventData* event)
{
    return Record("DoMouseWheel", Point(event->mouseLocation));
}
// A key counts as handled unless the test sets "keyHandled" to 0.
TQ_EXPORT int ZP_DoKeyDown(PluginInstance*, zxZefraV9_7::PVM::ZCEventData*, bool* handled)
{
    *handled = Value("keyHandled", 1) != 0;
    return Record("DoKeyDown");
}

// The entries that record only their name and answer the result the test set, from the table.
#define TQ_GL_RECORDS_InitAlg ZP_YES
#define TQ_GL_RECORDS_UpdateAlg ZP_YES
#ifndef TQ_GL_PLUGIN_WITHOUT_GUI
// Left out in the build without a GUI, so this table then generates no CreateGUI entry.
#define TQ_GL_RECORDS_CreateGUI ZP_YES
#endif
#define TQ_GL_RECORDS_DeactivateWindow ZP_YES
#define TQ_GL_RECORDS_ReleaseTextures ZP_YES
#define TQ_GL_RECORDS_SetSkin ZP_YES
#define TQ_GL_RECORDS_MetersReadFromDSP ZP_YES
#define TQ_GL_RECORDS_DoKeyUp ZP_YES
// Expands to a function only for names marked ZP_YES above and to nothing for the others, so
// entries written by hand are not defined twice. A new table entry needs either a mark or its own
// function, not both.
#define ZP_ENTRY(name, result, parameters, arguments)                                                        \
    ZP_WHEN(TQ_GL_RECORDS_##name)                                                                            \
    (TQ_EXPORT result ZP_##name parameters { return RecordName(#name, ZP_UNPACK arguments); })
#include "hosting/loader/ZPEntryPointsCommon.def"
#undef ZP_ENTRY
