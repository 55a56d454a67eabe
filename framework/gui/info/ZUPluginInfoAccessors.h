// The plug-in information accessors: the library functions that the bundle's entry points of the
// same names forward to. Each answers the selectors the framework knows, sends the private
// selector 'prvt' to the algorithm's private hook of its type, and passes every other selector to
// the algorithm's overridable accessor of its type. Without an algorithm they answer -4003, a GUI
// selector without a GUI -5015, and a meter or parameter number out of range -1, nothing written.
#pragma once

#include "hosting/shared/components/PluginInstance.h"

namespace zxZefraV9_7
{
class ZCFixedStringBase;
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

int GetPluginInfo_bool(zxZefraV9_7::PluginInstance& instance, unsigned selector, bool& value, long arg);
int GetPluginInfo_int32_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, int& value, long arg);
int GetPluginInfo_uint32_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned int& value,
                           long arg);
int GetPluginInfo_size_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned long& value,
                         long arg);
int GetPluginInfo_float(zxZefraV9_7::PluginInstance& instance, unsigned selector, float& value, long arg);
int GetPluginInfo_double(zxZefraV9_7::PluginInstance& instance, unsigned selector, double& value, long arg);
int GetPluginInfo_struct(zxZefraV9_7::PluginInstance& instance, unsigned selector, void* value, long arg);
int GetPluginInfo_ZCFixedString(zxZefraV9_7::PluginInstance& instance, unsigned selector,
                                zxZefraV9_7::ZCFixedStringBase& value, long arg);
int GetPluginInfo_ZCStMemObj(zxZefraV9_7::PluginInstance& instance, unsigned selector,
                             zxZefraV9_7::Utils::ZCStMemObj& value, long arg);
int SetPluginInfo_bool(zxZefraV9_7::PluginInstance& instance, unsigned selector, bool value, long arg);
int SetPluginInfo_int32_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, int value, long arg);
int SetPluginInfo_uint32_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned int value,
                           long arg);
int SetPluginInfo_size_t(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned long value,
                         long arg);
int SetPluginInfo_double(zxZefraV9_7::PluginInstance& instance, unsigned selector, double value, long arg);
int SetPluginInfo_c_str(zxZefraV9_7::PluginInstance& instance, unsigned selector, const char* value,
                        long arg);
int SetPluginInfo_struct(zxZefraV9_7::PluginInstance& instance, unsigned selector, void* value, long arg);
// The old two-selector forms: only 'size' with 'stat', and 'egrm', are answered.
int GetPluginInfo_deprecated(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned second,
                             long* out);
int SetPluginInfo_deprecated(zxZefraV9_7::PluginInstance& instance, unsigned selector, unsigned second,
                             long value, char* text);
