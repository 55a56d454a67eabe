// ZCEventData: one mouse or keyboard event as the view manager hands it to a plug-in GUI, with the
// bookkeeping of press location, movement delta, buttons, modifiers and click count.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/types/ZCPoint2D.h"
#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstdint>

namespace ZPAPI_1
{
struct ZCEventData;
}

namespace zxZefraV9_7
{
namespace PVM
{

class ZCEventData
{
public:
    ZCEventData();
    virtual ~ZCEventData() = default;
    ZCEventData(const ZCEventData&) = default;
    ZCEventData& operator=(const ZCEventData&) = default;

    // Clears everything but eventRect, the spare fields, the mouse-down location and the view offset.
    void Reset();

    // The delta counts only when the previous location is non-zero on both axes (zero means none).
    void SetMouselocation(const ZCPoint2D<short>& point);
    // Recomputes the delta from the stored locations; the argument is not used.
    void SetMouseDelta(const ZCPoint2D<short>& unused);
    void SetMouseDownLocation(const ZCPoint2D<short>& point) { mouseDownLocation = point; }
    const ZCPoint2D<short>& GetMouseDownLocation() const { return mouseDownLocation; }
    const ZCPoint2D<short>& GetMouseLocation() const { return mouseLocation; }
    const ZCPoint2D<short>& GetMouseDelta() const { return mouseDelta; }
    ZCPoint2D<short> GetMouseDistanceFromDragStart() const;

    void SetMouseWheelAxis(ZPAPI_1_Enums::ZEMouseWheel axis) { mouseWheelAxis = axis; }
    ZPAPI_1_Enums::ZEMouseWheel GetMouseWheelAxis() const { return mouseWheelAxis; }
    void SetMouseWheelDelta(int32_t delta) { mouseWheelDelta = delta; }
    int32_t GetMouseWheelDelta() const { return mouseWheelDelta; }
    void SetKeyChar(unsigned char c) { keyChar = c; }
    unsigned char GetKeyChar() const { return keyChar; }
    void SetKeyCode(ZPAPI_1_Enums::ZEKeyCode code) { keyCode = code; }
    ZPAPI_1_Enums::ZEKeyCode GetKeyCode() const { return keyCode; }
    void SetMouseClickCount(ZPAPI_1_Enums::ZEClickCount count) { mouseClickCount = count; }
    ZPAPI_1_Enums::ZEClickCount GetMouseClickCount() const { return mouseClickCount; }
    void SetMenuRef(void* menu) { menuRef = menu; }
    void* GetMenu_Ref() const { return menuRef; }

    void SetMouseButtonPressed(ZPAPI_1_Enums::ZEMouseButton button, bool pressed);
    void ResetMouseButtonState();
    const bool* GetMouseButtonPressed() const { return mouseButtonPressed; }

    void SetKeyModifier(ZPAPI_1_Enums::ZEModifier modifier, bool on);
    void SetAllKeyModifiers(const bool modifiers[4]);
    void GetAllKeyModifiers(bool modifiers[4]) const;
    const bool* GetKeyModifiers() const { return keyModifiers; }
    bool CompareKeyModifiers(const bool modifiers[4]) const;
    // Reads the keyboard's modifier state from the window system (all clear without a display).
    void UpdateKeyModifiersStateFromSys();

    // Moves every location and the event rectangle; the delta and the view offset stay.
    void Translate(const ZCPoint2D<short>& by);

    void InitFromZPAPI_1(const ZPAPI_1::ZCEventData& flat);
    void CopyToZPAPI_1(ZPAPI_1::ZCEventData& flat) const;

    ZURect<short> eventRect;
    int16_t spare0 = 0;
    int16_t spare1 = 0;
    ZCPoint2D<short> mouseDownLocation;
    ZCPoint2D<short> mouseLocation;
    ZCPoint2D<short> previousMouseLocation;
    ZCPoint2D<short> mouseDelta;
    ZPAPI_1_Enums::ZEMouseWheel mouseWheelAxis;
    int32_t mouseWheelDelta;
    bool mouseButtonPressed[3];
    bool keyModifiers[4];
    unsigned char keyChar;
    ZPAPI_1_Enums::ZEKeyCode keyCode;
    ZPAPI_1_Enums::ZEClickCount mouseClickCount;
    ZCPoint2D<short> viewOffset;
    bool sendMouseUpNow;
    void* menuRef;
};

} // namespace PVM
} // namespace zxZefraV9_7
