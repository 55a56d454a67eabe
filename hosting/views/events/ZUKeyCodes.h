// The plug-in API's key codes against Mac virtual key numbers, both ways, and the click-count map.
#pragma once

#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

extern const uint16_t (&ZEKeyCodeToMacOSXKeyCode)[48];
extern const int32_t (&MacOSXKeyCodeToZEKeyCode)[256];
extern const ZPAPI_1_Enums::ZEClickCount zefraClickCountMap[4];

// Virtual keys of 256 and above convert to 0 (none).
ZPAPI_1_Enums::ZEKeyCode ConvertSystemKeyCodeToZEKeyCode(uint16_t virtualKey, bool unused = false);
// Key codes of 48 and above (or negative) convert to 0.
uint16_t ConvertZEKeyCodeToKeyCodeSystem(int keyCode, bool unused = false);
// A platform click count as the event record carries it: 0 to 3 as they are, 4 and more as 3.
ZPAPI_1_Enums::ZEClickCount MapClickCount(int platformCount);

} // namespace PVM
} // namespace zxZefraV9_7
