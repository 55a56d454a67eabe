/*
 * Connects a Carbon HIView to a plug-in: platform input is turned into ZCEventData records and
 * handed to the owner's event callback, and drawing goes to its draw callback. RegisterClass
 * registers the view class, and SetOwner has to supply the callbacks before any input or drawing
 * gets through. HandleInput deals with input aimed at the view and keeps one record, m_Event,
 * alive from press to release. HandleWindowInput takes movement and wheel input seen at window
 * level and builds a new record each time.
 */
#include "hosting/views/carbon/ZCHIPluginView.h"

#include "hosting/views/events/ZUKeyCodes.h"

#include <string>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
// The casts cut towards zero, so 10.7 becomes 10 and -0.5 becomes 0.
ZCPoint2D<short> Truncated(const HIPoint& p)
{
    return ZCPoint2D<short>(static_cast<short>(p.x), static_cast<short>(p.y));
}

// 1 primary, 2 secondary, 3 tertiary; -1 for any other button.
int ButtonIndex(UInt16 button)
{
    switch (button)
    {
    case kEventMouseButtonPrimary:
        return ZPAPI_1_Enums::eMouseButtonLeft;
    case kEventMouseButtonSecondary:
        return ZPAPI_1_Enums::eMouseButtonRight;
    case kEventMouseButtonTertiary:
        return ZPAPI_1_Enums::eMouseButtonMiddle;
    default:
        return -1;
    }
}
} // namespace

// Null until registration succeeds; from then on it holds the string's reference, which is not
// released here.
CFStringRef ZCHIPluginView::sZefraHIViewClassID = nullptr;

OSStatus ZCHIPluginView::RegisterClass()
{
    // Makes repeated calls cheap and keeps the process to one registered class.
    if (sZefraHIViewClassID != nullptr)
        return noErr;
    // Tries numbered names until one is free: if the name ending in _0 is already registered, the
    // next round tries _1. Any error other than "class exists" ends the loop, and since the static
    // is still null a later call starts again.
    for (long n = 0;; ++n)
    {
        const std::string text = "com.zefra.HIZefraPluginView_" + std::to_string(n);
        CFStringRef id = CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
        const OSStatus err = TObject::RegisterSubclass(id, CFSTR("com.apple.hiview"));
        if (err == noErr)
        {
            sZefraHIViewClassID = id;
            return noErr;
        }
        // The created string is owned here, and a refused name has to be released before the next
        // try. CFRelease does not accept null, hence the test.
        if (id != nullptr)
            CFRelease(id);
        if (err != kHIObjectClassExistsErr)
            return err;
    }
}

// Remembers the creating thread, so the view has to be constructed on the thread that will use it.
ZCHIPluginView::ZCHIPluginView() : m_Thread(zxThread::ZCThreadRef::Current()) {}

void ZCHIPluginView::SetOwner(ZTPluginViewEventCallback eventCallback, ZTPluginViewDrawCallback drawCallback,
                              void* ownerData)
{
    m_EventCallback = eventCallback;
    m_DrawCallback = drawCallback;
    m_OwnerData = ownerData;
}

void ZCHIPluginView::SetSizeConstraints(const HISize& minimum, const HISize& maximum)
{
    m_MinSize = minimum;
    m_MaxSize = maximum;
    m_HasConstraints = true;
}

// Without constraints it still reports noErr and writes nothing, so the caller's own values stand.
// Either pointer may be null when only the other size is wanted.
OSStatus ZCHIPluginView::GetSizeConstraints(HISize* minimum, HISize* maximum) const
{
    if (m_HasConstraints)
    {
        if (minimum)
            *minimum = m_MinSize;
        if (maximum)
            *maximum = m_MaxSize;
    }
    return noErr;
}

// Each flag is written as true or false, so a modifier released since the last event is cleared in
// a reused record.
void ZCHIPluginView::SetModifiers(ZCEventData& record, UInt32 modifiers)
{
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierControl, (modifiers & controlKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierCommand, (modifiers & cmdKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierShift, (modifiers & shiftKey) != 0);
    record.SetKeyModifier(ZPAPI_1_Enums::eModifierOption, (modifiers & optionKey) != 0);
}

void ZCHIPluginView::Draw()
{
    if (m_DrawCallback)
        m_DrawCallback(m_OwnerData);
}

bool ZCHIPluginView::Call(ZPAPI_1_Enums::ZEEventTypes type, ZCEventData& record)
{
    // The callback is not tested here; HandleInput and HandleWindowInput both return early without
    // one.
    return m_EventCallback(GetNativeView(), type, &record, m_OwnerData);
}

void ZCHIPluginView::HandleInput(TQInputEvent& in)
{
    // Without an event callback the platform tracks by itself; keys never come through this view.
    if (!m_EventCallback || in.kind >= kTQInputKeyDown)
        return;
    const ZCPoint2D<short> where = Truncated(in.where);
    switch (in.kind)
    {
    case kMouseTrackingMouseDown:
    {
        const int button = ButtonIndex(in.button);
        ZPAPI_1_Enums::ZEClickCount count = MapClickCount(static_cast<int>(in.clickCount));
        // Has to come before Reset, as it reads the pressed flags left from the previous press. A
        // button not marked there starts a new series, so its click counts as single whatever the
        // platform says. An unknown button, -1, is caught first, because it cannot index the
        // array.
        if (button < 0 || !m_Event.mouseButtonPressed[button])
            count = ZPAPI_1_Enums::eClickSingle;
        m_Event.Reset();
        m_Event.SetMouselocation(where);
        m_Event.SetMouseDownLocation(where);
        SetModifiers(m_Event, in.modifiers);
        if (button >= 0)
            m_Event.SetMouseButtonPressed(static_cast<ZPAPI_1_Enums::ZEMouseButton>(button), true);
        m_Event.SetMouseClickCount(count);
        const bool handled = Call(ZPAPI_1_Enums::eMouseDown, m_Event);
        if (handled && m_Event.sendMouseUpNow)
        {
            // The plug-in ran its own modal loop that took the release: report it now, stop tracking.
            m_Event.sendMouseUpNow = false;
            Call(ZPAPI_1_Enums::eMouseUp, m_Event);
            EndTracking();
        }
        break;
    }
    case kMouseTrackingMouseUp:
        // There is no Reset here: the release is reported with the press position and pressed
        // button that the mouse-down stored.
        SetModifiers(m_Event, in.modifiers);
        m_Event.SetMouseClickCount(MapClickCount(static_cast<int>(in.clickCount)));
        m_Event.SetMouselocation(where);
        Call(ZPAPI_1_Enums::eMouseUp, m_Event);
        break;
    case kMouseTrackingMouseMoved:
        // Untracked movement is the window handler's; while tracking it resets the record.
        if (!in.tracking)
            return;
        m_Event.Reset();
        // fall through
    case kMouseTrackingMouseDragged:
        if (!in.tracking)
            return;
        // A drag arrives here without a Reset and so still carries the button and press position;
        // a tracked move has just lost them.
        m_Event.SetMouselocation(where);
        SetModifiers(m_Event, in.modifiers);
        Call(ZPAPI_1_Enums::eMouseMoved, m_Event);
        break;
    case kMouseTrackingKeyModifiersChanged:
        m_Event.SetMouselocation(where);
        SetModifiers(m_Event, in.modifiers);
        // A change of modifiers alone is reported as a key-down event, with or without tracking.
        Call(ZPAPI_1_Enums::eKeyDown, m_Event);
        break;
    case kMouseTrackingMouseWheelMoved:
    {
        if (!in.tracking)
            return;
        // A separate record, so that a wheel turn during a drag leaves the press data in m_Event
        // untouched.
        ZCEventData fresh;
        fresh.SetMouselocation(where);
        fresh.SetMouseWheelAxis(in.wheelAxis == 0   ? ZPAPI_1_Enums::eMouseWheelHorizontal
                                : in.wheelAxis == 1 ? ZPAPI_1_Enums::eMouseWheelVertical
                                                    : ZPAPI_1_Enums::eMouseWheelNone);
        fresh.SetMouseWheelDelta(in.wheelDelta);
        Call(ZPAPI_1_Enums::eMouseWheel, fresh);
        break;
    }
    default:
        return;
    }
    // Reached after each event passed to the plug-in, whatever it answered; the early returns
    // above skip the redraw.
    SetNeedsDisplay();
}

// Returns the plug-in's answer, so the caller learns whether the event was used. Unlike
// HandleInput it asks for no redraw.
bool ZCHIPluginView::HandleWindowInput(TQInputEvent& in)
{
    if (!m_EventCallback)
        return false;
    ZCEventData record;
    record.Reset();
    SetModifiers(record, in.modifiers);
    const HIRect s = GetWindowStructureBounds();
    // The global position is first cut to whole units, then made relative to the window's
    // structure frame, then converted to the view. With x at 310.6 and a frame starting at 200,
    // the value passed to the conversion is 110.
    const HIPoint local =
        ConvertFromWindow(HIPoint{static_cast<float>(static_cast<short>(in.global.x)) - s.origin.x,
                                  static_cast<float>(static_cast<short>(in.global.y)) - s.origin.y});
    record.SetMouselocation(Truncated(local));
    if (in.kind == kMouseTrackingMouseMoved)
        return Call(ZPAPI_1_Enums::eMouseMoved, record);
    if (in.kind == kMouseTrackingMouseWheelMoved)
    {
        record.SetMouseWheelAxis(in.wheelAxis == 0   ? ZPAPI_1_Enums::eMouseWheelHorizontal
                                 : in.wheelAxis == 1 ? ZPAPI_1_Enums::eMouseWheelVertical
                                                     : ZPAPI_1_Enums::eMouseWheelNone);
        record.SetMouseWheelDelta(in.wheelDelta);
        return Call(ZPAPI_1_Enums::eMouseWheel, record);
    }
    // Other kinds of input never reach the plug-in by this route and count as not handled.
    return false;
}

} // namespace PVM
} // namespace zxZefraV9_7
