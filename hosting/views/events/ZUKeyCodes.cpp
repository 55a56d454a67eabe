/*
 * Translates key codes and click counts by table lookup. The reverse key table is built from the
 * forward one at compile time, so an edit to kForward changes both directions, and the convert
 * functions check the range before they index.
 */
#include "hosting/views/events/ZUKeyCodes.h"

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
constexpr uint16_t kForward[48] = {0,    0x35, 0x33, 0x30, 0x24, 0x47, 0x4C, 0x7E, 0x7D, 0x7B, 0x7C, 0x72,
                                   0x73, 0x74, 0x79, 0x75, 0x77, 0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62,
                                   0x64, 0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71, 0x52, 0x53, 0x54, 0x55,
                                   0x56, 0x57, 0x58, 0x59, 0x5B, 0x5C, 0x31, 0,    0,    0,    0,    0};

// Inverts kForward: entry 6 holds 0x4C, so codes[0x4C] becomes 6. Zero entries are skipped, and
// virtual keys that no entry names stay 0, meaning none.
struct ReverseTable
{
    int32_t codes[256];
    constexpr ReverseTable() : codes()
    {
        for (int code = 1; code < 48; ++code)
            if (kForward[code] != 0)
                codes[kForward[code]] = code;
        codes[0x34] = 6; // the laptop Enter key gives Enter too
    }
};
constexpr ReverseTable kReverse;
} // namespace

const uint16_t (&ZEKeyCodeToMacOSXKeyCode)[48] = kForward;
const int32_t (&MacOSXKeyCodeToZEKeyCode)[256] = kReverse.codes;

const ZPAPI_1_Enums::ZEClickCount zefraClickCountMap[4] = {
    ZPAPI_1_Enums::eClickNone, ZPAPI_1_Enums::eClickSingle, ZPAPI_1_Enums::eClickDouble,
    ZPAPI_1_Enums::eClickTripleOrMore};

ZPAPI_1_Enums::ZEKeyCode ConvertSystemKeyCodeToZEKeyCode(uint16_t virtualKey, bool)
{
    if (virtualKey >= 256)
        return ZPAPI_1_Enums::eKeyNone;
    return static_cast<ZPAPI_1_Enums::ZEKeyCode>(MacOSXKeyCodeToZEKeyCode[virtualKey]);
}

uint16_t ConvertZEKeyCodeToKeyCodeSystem(int keyCode, bool)
{
    if (keyCode < 0 || keyCode >= 48)
        return 0;
    return ZEKeyCodeToMacOSXKeyCode[keyCode];
}

// The bounds keep the index within the four entries: 2 gives eClickDouble, 7 gives
// eClickTripleOrMore and -1 gives eClickNone.
ZPAPI_1_Enums::ZEClickCount MapClickCount(int platformCount)
{
    if (platformCount < 0)
        return ZPAPI_1_Enums::eClickNone;
    return platformCount < 4 ? zefraClickCountMap[platformCount] : ZPAPI_1_Enums::eClickTripleOrMore;
}

} // namespace PVM
} // namespace zxZefraV9_7
