/*
 * Turns the window layer's input and draw calls into calls on the callbacks given to SetOwner.
 * HandleInput sorts input by kind, Fill stamps location and modifiers, and Call hands the record
 * to the owner, who may write to it. Presses, moves, drags and releases share m_Event, which
 * carries button marks and the last location from one to the next, while wheels and keys get a
 * fresh record. Drawing goes through Draw, or between the private lock calls when the owner draws
 * by itself.
 */
#include "hosting/views/cocoa/ZCZefraView.h"

#include "hosting/views/events/ZUKeyCodes.h"

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
// Keys the Mac reports with the numeric-pad flag: the keypad and the arrows.
bool IsNumericPadKey(UInt16 vk)
{
    // The character alone cannot tell the pad from the top row: '5' from key 0x57 passes here, '5'
    // from 0x17 does not.
    return vk == 0x41 || vk == 0x43 || vk == 0x45 || vk == 0x47 || vk == 0x4B || vk == 0x4C || vk == 0x4E ||
           (vk >= 0x51 && vk <= 0x5C) || (vk >= 0x7B && vk <= 0x7E);
}
} // namespace

ZCZefraView::ZCZefraView() : m_Thread(zxThread::ZCThreadRef::Current()) {}

void ZCZefraView::SetOwner(ZTPluginViewEventCallback eventCallback, ZTPluginViewDrawCallback drawCallback,
                           ZTPluginViewLockCallback lockCallback, void* ownerData)
{
    // Call invokes the event callback without a null test, so null is replaced here; the other two
    // are tested where they are used.
    m_EventCallback = eventCallback ? eventCallback : DoNothingEventCallback;
    m_DrawCallback = drawCallback;
    m_LockCallback = lockCallback;
    m_OwnerData = ownerData;
}

// The flag must not change between this call and UnlockFocusPrivate: each tests it for itself, and
// a lock could stay without its unlock.
void ZCZefraView::LockFocusPrivate()
{
    if (m_PrivateLockFocus && m_LockCallback)
        m_LockCallback(m_OwnerData, true);
}

void ZCZefraView::UnlockFocusPrivate()
{
    if (m_PrivateLockFocus && m_LockCallback)
        m_LockCallback(m_OwnerData, false);
}

void ZCZefraView::Draw()
{
    if (m_PrivateLockFocus)
        return;
    if (m_LockCallback)
        m_LockCallback(m_OwnerData, true);
    if (m_DrawCallback)
        m_DrawCallback(m_OwnerData);
    if (m_LockCallback)
        m_LockCallback(m_OwnerData, false);
}

ZPAPI_1_Enums::ZEKeyCode ZCZefraView::KeyCodeOfCharacter(unsigned u, bool numericPad)
{
    using namespace ZPAPI_1_Enums;
    if (numericPad)
    {
        if (u >= '0' && u <= '9')
            return static_cast<ZEKeyCode>(eKeyPad0 + (u - '0'));
        // The enum must run up, down, left, right from eKeyUpArrow: 0xF702 gives eKeyUpArrow + 2,
        // the left arrow.
        if (u >= 0xF700 && u <= 0xF703)
            return static_cast<ZEKeyCode>(eKeyUpArrow + (u - 0xF700));
        return eKeyNone;
    }
    switch (u)
    {
    case 3:
    case 0x2028:
        return eKeyEnter;
    case 8:
    case 0xF728:
        return eKeyDelete;
    case 9:
    case 0x19:
        return eKeyTab;
    case 10:
    case 13:
    case 0x2029:
        return eKeyReturn;
    case 127:
        return eKeyForwardDelete;
    case 0xF729:
        return eKeyHome;
    case 0xF72B:
        return eKeyEnd;
    case 0xF72C:
        return eKeyPageUp;
    case 0xF72D:
        return eKeyPageDown;
    case 0xF746:
        return eKeyHelp;
    default:
        break;
    }
    // 0xF704 gives F1, and 0xF712 adds 14 and gives F15.
    if (u >= 0xF704 && u <= 0xF712)
        return static_cast<ZEKeyCode>(eKeyF1 + (u - 0xF704));
    return eKeyNone;
}

bool ZCZefraView::Call(ZPAPI_1_Enums::ZEEventTypes type, ZCEventData& record)
{
    return m_EventCallback(GetNativeView(), type, &record, m_OwnerData);
}

void ZCZefraView::Fill(const TQInputEvent& in, ZCEventData& record)
{
    record.SetMouselocation(ZCPoint2D<short>(static_cast<short>(in.where.x), static_cast<short>(in.where.y)));
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierControl, (in.modifiers & controlKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierCommand, (in.modifiers & cmdKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierShift, (in.modifiers & shiftKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierOption, (in.modifiers & optionKey) != 0);
}

void ZCZefraView::HandleInput(TQInputEvent& in)
{
    using namespace ZPAPI_1_Enums;
    switch (in.kind)
    {
    case kMouseTrackingMouseDown:
    {
        // Left is button 0, right 2, every other button 1.
        const ZEMouseButton button = in.button == kEventMouseButtonPrimary     ? eMouseButtonLeft
                                     : in.button == kEventMouseButtonSecondary ? eMouseButtonRight
                                                                               : eMouseButtonMiddle;
        const ZEClickCount k = MapClickCount(static_cast<int>(in.clickCount));
        // Read before Reset, which clears the marks. A release leaves its mark, so a second press
        // of the same button with platform count 2 is a double click; after a plain move or
        // another button's press in between, it counts as single.
        const bool marked = m_Event.mouseButtonPressed[button];
        m_Event.Reset();
        Fill(in, m_Event);
        m_Event.SetMouseDownLocation(m_Event.GetMouseLocation());
        m_Event.SetMouseButtonPressed(button, true);
        m_Event.SetMouseClickCount(marked ? k : eClickSingle);
        Call(eMouseDown, m_Event);
        // The owner can set this flag during the press call; the release is then sent at once and
        // tracking ends.
        if (m_Event.sendMouseUpNow)
        {
            m_Event.sendMouseUpNow = false;
            Call(eMouseUp, m_Event);
            EndTracking();
        }
        break;
    }
    case kMouseTrackingMouseMoved:
        // Clears the previous location too, so a plain move carries no delta, while a drag keeps
        // it to measure from.
        m_Event.Reset();
        // fall through
    case kMouseTrackingMouseDragged:
        Fill(in, m_Event);
        Call(eMouseMoved, m_Event);
        break;
    case kMouseTrackingMouseUp:
        Fill(in, m_Event);
        Call(eMouseUp, m_Event);
        break;
    case kMouseTrackingMouseWheelMoved:
    {
        // m_Event stays untouched, so turning the wheel between two presses does not break their
        // click count.
        ZCEventData fresh;
        if (in.wheelDelta != 0)
        {
            fresh.SetMouseWheelAxis(in.wheelAxis == 0 ? eMouseWheelHorizontal : eMouseWheelVertical);
            fresh.SetMouseWheelDelta(in.wheelDelta);
        }
        Fill(in, fresh);
        Call(eMouseWheel, fresh);
        break;
    }
    case kTQInputKeyDown:
    case kTQInputKeyUp:
    {
        ZCEventData fresh;
        Fill(in, fresh);
        if (in.kind == kTQInputKeyDown && in.virtualKey == 0x35)
        {
            // Escape arrives as the cancel action.
            fresh.SetKeyCode(eKeyEscape);
            Call(eKeyDown, fresh);
            break;
        }
        // Characters above 127 travel as key code only: the up arrow's 0xF700 gives character 0
        // and eKeyUpArrow.
        fresh.SetKeyChar(in.character > 0 && in.character < 128 ? static_cast<unsigned char>(in.character)
                                                                : 0);
        fresh.SetKeyCode(KeyCodeOfCharacter(in.character, IsNumericPadKey(in.virtualKey)));
        Call(in.kind == kTQInputKeyDown ? eKeyDown : eKeyUp, fresh);
        break;
    }
    default:
        break;
    }
}

} // namespace PVM
} // namespace zxZefraV9_7
