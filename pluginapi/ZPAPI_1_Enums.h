// The event vocabulary of the plug-in API: event types, key codes, mouse buttons, modifiers, wheel
// axes, click counts and touch phases that GUI events carry between the view manager and a plug-in.
#pragma once

namespace ZPAPI_1_Enums
{

enum ZEEventTypes : int
{
    eMouseDown = 0,
    eMouseUp = 1,
    eMouseMoved = 2,
    eMouseWheel = 3,
    eKeyDown = 4,
    eKeyUp = 5,
    eDraw = 9,
    eMouseDownOutsideTextBox = 10,
    eTouch = 14
};

enum ZEKeyCode : int
{
    eKeyNone = 0,
    eKeyEscape = 1,
    eKeyDelete = 2,
    eKeyTab = 3,
    eKeyReturn = 4,
    eKeyClear = 5,
    eKeyEnter = 6,
    eKeyUpArrow = 7,
    eKeyDownArrow = 8,
    eKeyLeftArrow = 9,
    eKeyRightArrow = 10,
    eKeyHelp = 11,
    eKeyHome = 12,
    eKeyPageUp = 13,
    eKeyPageDown = 14,
    eKeyForwardDelete = 15,
    eKeyEnd = 16,
    eKeyF1 = 17, // F1 to F15 follow in order up to 31
    eKeyF15 = 31,
    eKeyPad0 = 32, // keypad digits 0 to 9 up to 41
    eKeyPad9 = 41,
    eKeySpace = 42,
    eKeyCodeCount = 48 // 43 to 47 are reserved
};

enum ZEMouseButton : int
{
    eMouseButtonLeft = 0,
    eMouseButtonMiddle = 1, // also every button beyond the third
    eMouseButtonRight = 2,
    eMouseButtonCount = 3
};

enum ZEModifier : int
{
    eModifierNone = -1,
    eModifierControl = 0,
    eModifierCommand = 1,
    eModifierShift = 2,
    eModifierOption = 3,
    eModifierCount = 4
};

enum ZEMouseWheel : int
{
    eMouseWheelHorizontal = 0,
    eMouseWheelVertical = 1,
    eMouseWheelNone = 2
};

enum ZEClickCount : int
{
    eClickNone = 0,
    eClickSingle = 1,
    eClickDouble = 2,
    eClickTripleOrMore = 3
};

// The phase flags of one touch point; 8 and 16 are passed on as further flags (16: add to the
// selection rather than replace it).
enum ZETouchFlags : int
{
    eTouchMoved = 1,
    eTouchDown = 2,
    eTouchUp = 4,
    eTouchFlag8 = 8,
    eTouchAddToSelection = 16
};

} // namespace ZPAPI_1_Enums
