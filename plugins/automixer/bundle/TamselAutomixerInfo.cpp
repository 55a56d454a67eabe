// The automixer bundle's plug-in information entry points: each passes its arguments to the
// framework library's accessor of the same name, which answers the framework's own selectors and
// hands the automixer's ('touo', 'twsc', 'talr', 'tsir', 1) to its algorithm.
#include "plugins/automixer/bundle/TamselAutomixerEntries.h"

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/memory/ZCStMemObj.h"
#include "framework/gui/info/ZUPluginInfoAccessors.h"

using namespace zxZefraV9_7;
using TQTAMSEL::Guarded;

// Gives the host a plain C entry for each value type and forwards it to the framework accessor.
// The macro supplies the whole body: null checks first, then the call inside Guarded, so a thrown
// integer becomes the answer and any other exception -1. It is defined twice, for the getters that
// need somewhere to write and again without the value check. Since it names instance and value
// itself, the functions using it must keep those parameter names.
#define TAMSEL_INFO(call)                                                                                    \
    if (instance == nullptr || value == nullptr)                                                             \
        return eMemNullPointer;                                                                              \
    return Guarded([&] { return call; })

// C linkage allows no overloading, so the value type is part of the name. The dereferences in the
// macro's argument are evaluated only inside the lambda, after the null checks.
TAMSEL_EXPORT int ZP_GetPluginInfo_bool(PluginInstance* instance, unsigned selector, bool* value, long arg)
{
    TAMSEL_INFO(GetPluginInfo_bool(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_int32_t(PluginInstance* instance, unsigned selector, int* value, long arg)
{
    TAMSEL_INFO(GetPluginInfo_int32_t(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_uint32_t(PluginInstance* instance, unsigned selector, unsigned int* value,
                                            long arg)
{
    TAMSEL_INFO(GetPluginInfo_uint32_t(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_size_t(PluginInstance* instance, unsigned selector, unsigned long* value,
                                          long arg)
{
    // The value is an unsigned long, so the host's variable must have that width and not that of
    // the 32-bit variants.
    TAMSEL_INFO(GetPluginInfo_size_t(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_double(PluginInstance* instance, unsigned selector, double* value,
                                          long arg)
{
    TAMSEL_INFO(GetPluginInfo_double(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_float(PluginInstance* instance, unsigned selector, float* value, long arg)
{
    TAMSEL_INFO(GetPluginInfo_float(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_struct(PluginInstance* instance, unsigned selector, void* value, long arg)
{
    // The pointer goes on untyped and without a size, so the host's structure must be the one that
    // the selector stands for.
    TAMSEL_INFO(GetPluginInfo_struct(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_ZCFixedString(PluginInstance* instance, unsigned selector,
                                                 ZCFixedStringBase* value, long arg)
{
    // The host passes a framework string object, not a character buffer, and the accessor works on
    // that object through the reference.
    TAMSEL_INFO(GetPluginInfo_ZCFixedString(*instance, selector, *value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo_ZCStMemObj(PluginInstance* instance, unsigned selector,
                                              Utils::ZCStMemObj* value, long arg)
{
    // The memory object belongs to the caller; the accessor receives a reference to it.
    TAMSEL_INFO(GetPluginInfo_ZCStMemObj(*instance, selector, *value, arg));
}

#undef TAMSEL_INFO
// The second form, used to the end of the file. Most values now arrive by value, so only the
// instance is checked; pointer values are passed on as they are, null included.
#define TAMSEL_INFO(call)                                                                                    \
    if (instance == nullptr)                                                                                 \
        return eMemNullPointer;                                                                              \
    return Guarded([&] { return call; })

TAMSEL_EXPORT int ZP_SetPluginInfo_bool(PluginInstance* instance, unsigned selector, bool value, long arg)
{
    // The value is handed on as a copy, so nothing the accessor does to it can reach the host's
    // variable.
    TAMSEL_INFO(SetPluginInfo_bool(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_int32_t(PluginInstance* instance, unsigned selector, int value, long arg)
{
    TAMSEL_INFO(SetPluginInfo_int32_t(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_uint32_t(PluginInstance* instance, unsigned selector, unsigned int value,
                                            long arg)
{
    TAMSEL_INFO(SetPluginInfo_uint32_t(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_size_t(PluginInstance* instance, unsigned selector, unsigned long value,
                                          long arg)
{
    TAMSEL_INFO(SetPluginInfo_size_t(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_double(PluginInstance* instance, unsigned selector, double value, long arg)
{
    TAMSEL_INFO(SetPluginInfo_double(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_c_str(PluginInstance* instance, unsigned selector, const char* value,
                                         long arg)
{
    // A null text is not stopped here; the accessor receives the pointer unchanged.
    TAMSEL_INFO(SetPluginInfo_c_str(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_SetPluginInfo_struct(PluginInstance* instance, unsigned selector, void* value, long arg)
{
    // As with the struct getter, the pointer carries neither type nor size, so selector and
    // structure must agree.
    TAMSEL_INFO(SetPluginInfo_struct(*instance, selector, value, arg));
}

TAMSEL_EXPORT int ZP_GetPluginInfo(PluginInstance* instance, int selector, int second, long* value)
{
    // A getter under the second macro: value goes on as a pointer, and null is not turned into
    // eMemNullPointer here. Both signed numbers are converted to unsigned for the accessor.
    TAMSEL_INFO(GetPluginInfo_deprecated(*instance, unsigned(selector), unsigned(second), value));
}

TAMSEL_EXPORT int ZP_SetPluginInfo(PluginInstance* instance, int selector, int second, int size, char* value)
{
    // Here the size travels with the pointer, unlike in ZP_SetPluginInfo_struct.
    TAMSEL_INFO(SetPluginInfo_deprecated(*instance, unsigned(selector), unsigned(second), size, value));
}
