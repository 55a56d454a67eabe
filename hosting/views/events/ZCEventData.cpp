/*
 * Keeps the state of one input event and converts it to and from the plug-in API's flat record.
 * SetMouselocation derives the movement delta from the previous location and then advances that
 * location, so the result depends on the calls made before it. Reset ends such a sequence, which
 * lets one record serve many events. Buttons and modifiers are bool arrays indexed by the API's
 * enums, and the two ZPAPI_1 methods carry the fields across one by one.
 */
#include "hosting/views/events/ZCEventData.h"

#include "hosting/views/events/ZUKeyCodes.h"
#include "pluginapi/ZCEventData.h"

#include <Carbon/HIViewLayer.h>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
ZPAPI_1::ZTPoint2s ToFlat(const ZCPoint2D<short>& p)
{
    return ZPAPI_1::ZTPoint2s{p.h, p.v};
}
ZCPoint2D<short> FromFlat(const ZPAPI_1::ZTPoint2s& p)
{
    return ZCPoint2D<short>(p.x, p.y);
}
} // namespace

ZCEventData::ZCEventData()
{
    // The wheel, button, key and menu fields have no initializer of their own, so without this
    // call a new record would hold indeterminate values.
    Reset();
}

void ZCEventData::Reset()
{
    mouseLocation = ZCPoint2D<short>();
    previousMouseLocation = ZCPoint2D<short>();
    mouseDelta = ZCPoint2D<short>();
    mouseWheelDelta = 0;
    mouseWheelAxis = ZPAPI_1_Enums::eMouseWheelNone;
    mouseClickCount = ZPAPI_1_Enums::eClickNone;
    keyChar = 0;
    keyCode = ZPAPI_1_Enums::eKeyNone;
    sendMouseUpNow = false;
    menuRef = nullptr;
    for (bool& b : mouseButtonPressed)
        b = false;
    for (bool& m : keyModifiers)
        m = false;
}

void ZCEventData::SetMouselocation(const ZCPoint2D<short>& point)
{
    mouseLocation = point;
    // The v axis is subtracted the other way round from h: from (10, 20) to (13, 15) the delta is
    // (3, 5). With a previous location such as (0, 50) the delta keeps its old value.
    if (previousMouseLocation.h != 0 && previousMouseLocation.v != 0)
    {
        mouseDelta.h = static_cast<short>(point.h - previousMouseLocation.h);
        mouseDelta.v = static_cast<short>(previousMouseLocation.v - point.v);
    }
    // Must follow the subtraction, which needs the old location.
    previousMouseLocation = point;
}

// SetMouselocation leaves both locations equal, so a call right after it gives a zero delta;
// another result needs locations written directly or loaded by InitFromZPAPI_1.
void ZCEventData::SetMouseDelta(const ZCPoint2D<short>&)
{
    mouseDelta.h = static_cast<short>(mouseLocation.h - previousMouseLocation.h);
    mouseDelta.v = static_cast<short>(previousMouseLocation.v - mouseLocation.v);
    previousMouseLocation = mouseLocation;
}

// Unlike the delta, v keeps its direction here: a press at (100, 100) and a current location of
// (90, 130) give (-10, 30).
ZCPoint2D<short> ZCEventData::GetMouseDistanceFromDragStart() const
{
    return ZCPoint2D<short>(static_cast<short>(mouseLocation.h - mouseDownLocation.h),
                            static_cast<short>(mouseLocation.v - mouseDownLocation.v));
}

void ZCEventData::SetMouseButtonPressed(ZPAPI_1_Enums::ZEMouseButton button, bool pressed)
{
    // A button outside the range is ignored without notice.
    if (button >= 0 && button < ZPAPI_1_Enums::eMouseButtonCount)
        mouseButtonPressed[button] = pressed;
}

void ZCEventData::ResetMouseButtonState()
{
    for (bool& b : mouseButtonPressed)
        b = false;
}

void ZCEventData::SetKeyModifier(ZPAPI_1_Enums::ZEModifier modifier, bool on)
{
    if (modifier >= 0 && modifier < ZPAPI_1_Enums::eModifierCount)
        keyModifiers[modifier] = on;
}

void ZCEventData::SetAllKeyModifiers(const bool modifiers[4])
{
    for (int i = 0; i < 4; ++i)
        keyModifiers[i] = modifiers[i];
}

void ZCEventData::GetAllKeyModifiers(bool modifiers[4]) const
{
    for (int i = 0; i < 4; ++i)
        modifiers[i] = keyModifiers[i];
}

// The match is exact: Shift with Command differs from Command alone.
bool ZCEventData::CompareKeyModifiers(const bool modifiers[4]) const
{
    for (int i = 0; i < 4; ++i)
        if (keyModifiers[i] != modifiers[i])
            return false;
    return true;
}

// Asks for the keys held at the moment of the call, which can differ from the modifiers stored
// with an earlier event.
void ZCEventData::UpdateKeyModifiersStateFromSys()
{
    for (bool& m : keyModifiers)
        m = false;
    // Left-hand keys only, as the key map reports them: Command, Shift, Option, Control.
    keyModifiers[ZPAPI_1_Enums::eModifierCommand] = TQIsVirtualKeyDown(0x37);
    keyModifiers[ZPAPI_1_Enums::eModifierShift] = TQIsVirtualKeyDown(0x38);
    keyModifiers[ZPAPI_1_Enums::eModifierOption] = TQIsVirtualKeyDown(0x3A);
    keyModifiers[ZPAPI_1_Enums::eModifierControl] = TQIsVirtualKeyDown(0x3B);
}

// The three locations move by the same amount, so GetMouseDistanceFromDragStart is unchanged by
// the shift.
void ZCEventData::Translate(const ZCPoint2D<short>& by)
{
    auto move = [&by](ZCPoint2D<short>& p)
    {
        p.h = static_cast<short>(p.h + by.h);
        p.v = static_cast<short>(p.v + by.v);
    };
    move(mouseLocation);
    move(previousMouseLocation);
    move(mouseDownLocation);
    eventRect.left = static_cast<short>(eventRect.left + by.h);
    eventRect.right = static_cast<short>(eventRect.right + by.h);
    eventRect.top = static_cast<short>(eventRect.top + by.v);
    eventRect.bottom = static_cast<short>(eventRect.bottom + by.v);
}

// Writes the fields directly and not through the setters, so the given delta is kept and not
// recomputed. Enum numbers are cast without a range check, and menuRef is copied as a bare
// pointer.
void ZCEventData::InitFromZPAPI_1(const ZPAPI_1::ZCEventData& f)
{
    eventRect = ZURect<short>(f.eventRect.top, f.eventRect.left, f.eventRect.bottom, f.eventRect.right);
    spare0 = f.spare0;
    spare1 = f.spare1;
    mouseDownLocation = FromFlat(f.mouseDownLocation);
    mouseLocation = FromFlat(f.mouseLocation);
    previousMouseLocation = FromFlat(f.previousMouseLocation);
    viewOffset = FromFlat(f.viewOffset);
    mouseDelta = FromFlat(f.mouseDelta);
    mouseWheelAxis = static_cast<ZPAPI_1_Enums::ZEMouseWheel>(f.mouseWheelAxis);
    mouseWheelDelta = f.mouseWheelDelta;
    for (int i = 0; i < 3; ++i)
        mouseButtonPressed[i] = f.mouseButtonPressed[i];
    for (int i = 0; i < 4; ++i)
        keyModifiers[i] = f.keyModifiers[i];
    keyChar = f.keyChar;
    keyCode = static_cast<ZPAPI_1_Enums::ZEKeyCode>(f.keyCode);
    mouseClickCount = static_cast<ZPAPI_1_Enums::ZEClickCount>(f.mouseClickCount);
    sendMouseUpNow = f.sendMouseUpNow;
    menuRef = f.menuRef;
}

// Mirrors InitFromZPAPI_1: a field added to one must be added to the other, or it is lost on the
// way through the flat record.
void ZCEventData::CopyToZPAPI_1(ZPAPI_1::ZCEventData& f) const
{
    f.eventRect = ZPAPI_1::ZTRects{eventRect.top, eventRect.left, eventRect.bottom, eventRect.right};
    f.spare0 = spare0;
    f.spare1 = spare1;
    f.mouseDownLocation = ToFlat(mouseDownLocation);
    f.mouseLocation = ToFlat(mouseLocation);
    f.previousMouseLocation = ToFlat(previousMouseLocation);
    f.viewOffset = ToFlat(viewOffset);
    f.mouseDelta = ToFlat(mouseDelta);
    f.mouseWheelAxis = mouseWheelAxis;
    f.mouseWheelDelta = mouseWheelDelta;
    for (int i = 0; i < 3; ++i)
        f.mouseButtonPressed[i] = mouseButtonPressed[i];
    for (int i = 0; i < 4; ++i)
        f.keyModifiers[i] = keyModifiers[i];
    f.keyChar = keyChar;
    f.keyCode = keyCode;
    f.mouseClickCount = mouseClickCount;
    f.sendMouseUpNow = sendMouseUpNow;
    f.menuRef = menuRef;
}

} // namespace PVM
} // namespace zxZefraV9_7
