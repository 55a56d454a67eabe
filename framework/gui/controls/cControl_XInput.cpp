// cControl_X: mouse, wheel, draw and key gestures turned into parameter changes, and text entry.
#include "framework/gui/controls/cControl_X.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/text/ZCStaticText.h"
#include "hosting/views/events/ZCEventData.h"

#include <cmath>
#include <cstdlib>

using zxZefraV9_7::ZCFixedStringBase;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;

namespace
{

// A missing event gives null modifiers, so the gesture methods can pass the result straight on;
// NeedToResetParam() tests for that null before it indexes the array.
const bool* ModifiersOf(const zxZefraV9_7::PVM::ZCEventData* event)
{
    return event ? event->GetKeyModifiers() : nullptr;
}

// Parameter states run from 0 to 1000, so -5 becomes 0, 1200 becomes 1000 and 640 stays as it is.
double Clamp1000(double state)
{
    return state < 0 ? 0 : (state > 1000 ? 1000 : state);
}

} // namespace

// The GUI's algorithm wins over the registrations. Without one, the first registration that has an
// algorithm supplies it, and the result is null when none does. Chain() relies on this to find a
// host callback for a control that has no GUI.
cALGORITHM* cControl_X::AlgorithmOf() const
{
    if (m_GUI && m_GUI->GetAlgorithm())
        return m_GUI->GetAlgorithm();
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (registration.GetAlgorithm())
            return registration.GetAlgorithm();
    return nullptr;
}

// Joins two buffer chains and returns the joined one. Callers must store the result back in their
// own chain variable, and they start from null, so either argument may be null.
cControl_X::BUFFER_HEADER* cControl_X::Chain(BUFFER_HEADER* first, BUFFER_HEADER* second) const
{
    if (m_GUI)
        return m_GUI->ChainBuffers(first, second);
    // A control outside a GUI joins through the host itself.
    cALGORITHM* algorithm = AlgorithmOf();
    // The callback given at registration comes before the algorithm's own. With neither, the
    // callback is null, and without an algorithm the refcon is 0.
    ZTExecCallBack callback =
        m_ExecCallBack ? m_ExecCallBack : (algorithm ? algorithm->GetExecCallBack() : nullptr);
    return CStandardGUI_X::ChainThroughHost(callback, algorithm ? algorithm->GetExecRefcon() : 0, first,
                                            second);
}

// The offsets of a drag or wheel step, each (type, delta) in order, with the event's modifiers less
// Primary and the registration's own Primary set aside: the Primary key locks a drag to one axis and
// never keeps it from reaching a registration.
cControl_X::BUFFER_HEADER*
cControl_X::OffsetWithoutPrimary(ZTEvent* event, ZCParamRegistrationData& registration,
                                 std::initializer_list<std::pair<ERegisterType, double>> steps)
{
    // A null event leaves all four modifiers false, which reads as no key held.
    bool modifiers[4] = {false, false, false, false};
    if (event)
        event->GetAllKeyModifiers(modifiers);
    // Primary is cleared on both sides, in this copy of the event's keys and in the registration,
    // so that the two still agree on it whether or not the key is down.
    modifiers[eModPrimary] = false;
    const bool primary = registration.GetRegisterModifier(eModPrimary);
    registration.SetRegisterModifier(eModPrimary, false);
    BUFFER_HEADER* chain = nullptr;
    for (const std::pair<ERegisterType, double>& step : steps)
        chain = Chain(chain, registration.OffsetParamValue(step.second, step.first, modifiers));
    // The registration is a reference into the control's own list, so its Primary setting has to
    // be put back after the last step. Left cleared, it would change how later gestures match this
    // registration.
    registration.SetRegisterModifier(eModPrimary, primary);
    return chain;
}

// Touches the registrations whose modifiers fit the event and that are not display-only. It has to
// run before the parameter changes of a gesture. MouseWheel() and MouseDraw() call Release() at
// their end, while MouseDown() returns without doing so because the drag is still to come.
void cControl_X::TouchMatching(ZTEvent* event) const
{
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (registration.GetRegisterInfo().CompareParamModifiers(ModifiersOf(event)) &&
            !registration.GetRegisterFlag(eRegDisplayOnly))
            registration.Touch();
}

// Hover and cursor --------------------------------------------------------------------------------

cControl_X::BUFFER_HEADER* cControl_X::MouseOver(ZTEvent* event, bool inside, bool pointer)
{
    ChangeCursor(event, inside, pointer);
    if (inside)
        SetMouseHover();
    else
        ClearMouseHover();
    return MouseOverSelf(event, inside, pointer);
}

// Leaving the control resets the cursor whatever its flags are. Entering sets one only if the
// control has the cursor flag, a registration and a GUI.
void cControl_X::ChangeCursor(ZTEvent*, bool inside, bool)
{
    if (!inside)
    {
        zxZefraV9_7::Utils::ResetCursor();
        return;
    }
    if (!GetControlFlag(eDisplayCursor) || m_Registrations.empty() || !m_GUI)
        return;
    // The lead index can lie outside the list. The lead is then null, which counts as not vertical
    // and picks cursor 0; a vertical lead picks cursor 1.
    const ZCParamRegistrationData* lead =
        m_LeadRegistration < m_Registrations.size() ? &m_Registrations[m_LeadRegistration] : nullptr;
    const bool vertical = lead && lead->GetRegisterFlag(eRegMouseVertical);
    if (zxZefraV9_7::Utils::ZCCursorClass* cursor = m_GUI->GetCursor(vertical ? 1 : 0))
        zxZefraV9_7::Utils::SetCursor(cursor);
}

// Mouse gestures ---------------------------------------------------------------------------------

cControl_X::BUFFER_HEADER* cControl_X::MouseDown(ZTEvent* event, ZURect<double>* limits, bool& handled)
{
    SetMouseDownOnHover();
    const bool* modifiers = ModifiersOf(event);
    // Kept for the rest of the gesture; MouseUp() later shifts this point by the event's view
    // offset.
    if (event)
        m_MouseDownPoint = event->GetMouseLocation();
    TouchMatching(event);
    // The control's own handling comes first, so its buffers stand ahead of those from the resets
    // below.
    BUFFER_HEADER* chain = MouseDownSelf(event, limits, handled);
    for (ZCParamRegistrationData& registration : m_Registrations)
        if (NeedToResetParam(modifiers, registration))
            chain = Chain(chain, registration.Reset());
    // A double click on a control that takes text is reported as not handled, even if
    // MouseDownSelf() said otherwise. This comes last so that nothing overrides it.
    if (event && event->GetMouseClickCount() == 2 && GetControlFlag(eReciveTextEntery) &&
        !m_Registrations.empty())
        handled = false;
    return chain;
}

// Widens the caller's limits to take in the current values and changes no parameter, hence the
// null chain. Limits never shrink here: with top 300 and bottom 600, a value of 700 moves bottom
// to 700 and leaves top alone.
cControl_X::BUFFER_HEADER* cControl_X::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool&)
{
    if (!limits)
        return nullptr;
    const bool* modifiers = ModifiersOf(event);
    for (const ZCParamRegistrationData& registration : m_Registrations)
    {
        const double v = registration.GetValue();
        // Top and bottom follow vertical mouse registrations and horizontal draw ones. The test
        // below pairs them the other way round for left and right, and a registration that fits
        // both widens both axes.
        if (registration.IsRegisteredToType(eRegMouseVertical, modifiers) ||
            registration.IsRegisteredToType(eRegMouseDrawHorizontal, modifiers))
        {
            limits->top = std::min(limits->top, v);
            limits->bottom = std::max(limits->bottom, v);
        }
        if (registration.IsRegisteredToType(eRegMouseHorizontal, modifiers) ||
            registration.IsRegisteredToType(eRegMouseDrawVertical, modifiers))
        {
            limits->left = std::min(limits->left, v);
            limits->right = std::max(limits->right, v);
        }
    }
    return nullptr;
}

// Two ways lead to a reset: the option-reset flag with Alt held and neither Primary nor Shift, or
// a registration of the reset type that fits the modifiers. Null modifiers rule out the first way,
// but the second is still asked.
bool cControl_X::NeedToResetParam(const bool* modifiers, const ZCParamRegistrationData& registration) const
{
    if (registration.GetRegisterFlag(eRegOptionReset) && modifiers && modifiers[eModAlt] &&
        !modifiers[eModPrimary] && !modifiers[eModShift])
        return true;
    return registration.IsRegisteredToType(eRegReset, modifiers);
}

// Offers both deltas to every registration, vertical before horizontal, and then lets the control
// add its own changes. Nothing is touched or finished here: MouseDown() does the touching before
// the drag and MouseUp() the finishing after it.
cControl_X::BUFFER_HEADER* cControl_X::MouseDrag(ZTEvent* event, double dh, double dv, ZURect<double>* limits)
{
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : m_Registrations)
        chain = Chain(chain, OffsetWithoutPrimary(event, registration,
                                                  {{eRegMouseVertical, dv}, {eRegMouseHorizontal, dh}}));
    return Chain(chain, MouseDragSelf(event, dh, dv, limits));
}

cControl_X::BUFFER_HEADER* cControl_X::MouseUp(ZTEvent* event)
{
    SetMouseUpOnHover();
    // A single right click on a control that can attach to MIDI ends here, after the hover state
    // is updated. It skips MouseUpSelf(), the mouse-up offsets and FinishDragParam().
    if (CanAttachToMIDI() && event && event->GetMouseButtonPressed()[ZPAPI_1_Enums::eMouseButtonRight] &&
        event->GetMouseClickCount() == 1)
        return nullptr;
    BUFFER_HEADER* chain = MouseUpSelf(event);
    if (event)
    {
        // Moves the stored point by the view offset: a point at h 120 with an offset of 20 becomes
        // 100. The subtraction widens to a larger type, so the cast brings it back to the point's
        // short.
        m_MouseDownPoint.h = static_cast<short>(m_MouseDownPoint.h - event->viewOffset.h);
        m_MouseDownPoint.v = static_cast<short>(m_MouseDownPoint.v - event->viewOffset.v);
    }
    const bool* modifiers = ModifiersOf(event);
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        // The mouse-up step of 1 has to come before FinishDragParam(), so that it still belongs to
        // the drag being finished.
        chain = Chain(chain, registration.OffsetParamValue(1, eRegMouseUp, modifiers));
        chain = Chain(chain, registration.FinishDragParam());
    }
    return chain;
}

// A wheel event is a whole gesture in one call: it touches, offsets, finishes and releases, with
// no MouseUp() to follow.
cControl_X::BUFFER_HEADER* cControl_X::MouseWheel(ZTEvent* event, double dh, double dv,
                                                  ZURect<double>* limits)
{
    SetMouseDownOnHover();
    TouchMatching(event);
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        // Two deltas serve six types. The vertical one goes out as mouse vertical, scroll Y and
        // zoom Y, the horizontal one as their counterparts, so a registration of any of these
        // types can answer the wheel.
        chain = Chain(chain, OffsetWithoutPrimary(event, registration,
                                                  {{eRegMouseVertical, dv},
                                                   {eRegMouseHorizontal, dh},
                                                   {eRegScrollX, dh},
                                                   {eRegScrollY, dv},
                                                   {eRegZoomX, dh},
                                                   {eRegZoomY, dv}}));
        chain = Chain(chain, registration.FinishDragParam());
    }
    chain = Chain(chain, MouseWheelSelf(event, dh, dv, limits));
    // Release() waits until MouseWheelSelf() has run, so that the control's own changes also fall
    // between touch and release.
    Release();
    return chain;
}

// Sets absolute states where a drag adds offsets: h and v are positions on the 0 to 1000 scale,
// and a v of 1040 sets 1000. The modifiers go through unaltered, Primary included, unlike in
// MouseDrag(). MouseDrawSelf() gets h and v before clamping.
cControl_X::BUFFER_HEADER* cControl_X::MouseDraw(ZTEvent* event, double h, double v, ZURect<double>* limits)
{
    SetMouseDownOnHover();
    const bool* modifiers = ModifiersOf(event);
    TouchMatching(event);
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        chain = Chain(chain, registration.SetParamValue(Clamp1000(v), eRegMouseVertical, modifiers));
        chain = Chain(chain, registration.SetParamValue(Clamp1000(h), eRegMouseHorizontal, modifiers));
    }
    chain = Chain(chain, MouseDrawSelf(event, h, v, limits));
    Release();
    return chain;
}

cControl_X::BUFFER_HEADER* cControl_X::Key(ZTEvent* event, bool& handled)
{
    if (!event)
        return nullptr;
    const bool* modifiers = event->GetKeyModifiers();
    const int code = static_cast<int>(event->GetKeyCode());
    // This range test needs the four arrow codes to be consecutive, with Up first and Right last.
    const bool arrow = code >= ZPAPI_1_Enums::eKeyUpArrow && code <= ZPAPI_1_Enums::eKeyRightArrow;
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        const double current = registration.GetValue();
        double requested = current;
        // Registrations for mouse down and mouse up count as vertical too, so the Up and Down keys
        // also step controls that otherwise react to clicks.
        const bool vertical = registration.IsRegisteredToType(eRegMouseVertical, modifiers) ||
                              registration.IsRegisteredToType(eRegMouseDown, modifiers) ||
                              registration.IsRegisteredToType(eRegMouseUp, modifiers);
        const bool horizontal = registration.IsRegisteredToType(eRegMouseHorizontal, modifiers);
        // The offset is signed and relative to the current value. At 500, with the next different
        // state 250 higher, Up requests 750; Down adds the negative offset to the state below.
        if (code == ZPAPI_1_Enums::eKeyUpArrow && vertical)
            requested = current + registration.OffsetToNextDifferentState(1);
        else if (code == ZPAPI_1_Enums::eKeyDownArrow && vertical)
            requested = current + registration.OffsetToNextDifferentState(-1);
        else if (code == ZPAPI_1_Enums::eKeyLeftArrow && horizontal)
            requested = current + registration.OffsetToNextDifferentState(-1);
        else if (code == ZPAPI_1_Enums::eKeyRightArrow && horizontal)
            requested = current + registration.OffsetToNextDifferentState(1);
        // An arrow key counts as handled once the control has a registration, even if none moves,
        // such as Left on a purely vertical control. With no registrations the flag reaches
        // KeySelf() as the caller set it.
        if (arrow)
            handled = true;
        // Equal values mean that the key did not apply or that no further state exists, so nothing
        // is touched.
        if (requested != current)
        {
            registration.Touch();
            handled = true;
            SetKeyOnHover();
            // The key has already been matched to the registration's axis above, so the value is
            // set with no type and no modifiers.
            chain = Chain(chain, registration.SetParamValue(requested, eRegNone, nullptr));
        }
    }
    return Chain(chain, KeySelf(event, handled));
}

// Turns a pointer move into an accelerated delta: the distance is multiplied by its own size, up
// to a factor of 4. A move of 2 gives 4, 3 gives 9 and 10 gives 40, with the sign kept. Vertical
// is previous minus current, so moving up is positive.
void cControl_X::GetDelta(const ZCPoint2D<short>& current, const ZCPoint2D<short>& previous, double& dh,
                          double& dv) const
{
    const double h = static_cast<double>(current.h) - previous.h;
    const double v = static_cast<double>(previous.v) - current.v;
    dh = h * std::min(std::fabs(h), 4.0);
    dv = v * std::min(std::fabs(v), 4.0);
}

cControl_X::BUFFER_HEADER*
cControl_X::offsetParamIter(std::vector<ZCParamRegistrationData>::iterator registration, double steps)
{
    // The end test must come first, since the other tests dereference the iterator. Infinite or
    // NaN steps are refused because they would spoil the state computed below.
    if (registration == m_Registrations.end() || !registration->IsBound() || steps == 0 ||
        !std::isfinite(steps))
        return nullptr;
    const double start = registration->GetValue();
    // Each step goes to the next different state; a state's neighbours lie one state step apart.
    const double offset = registration->OffsetToNextDifferentState(steps > 0 ? 1 : -1);
    // Part steps round up to whole ones, so 0.3 moves one state. From 200 with states 100 apart,
    // -2.5 steps become three downward: 200 - 300 = -100, clamped to 0.
    const double state = Clamp1000(start + std::ceil(std::fabs(steps)) * offset);
    cALGORITHM* algorithm = registration->GetAlgorithm();
    const unsigned long param = registration->GetRegisteredParam();
    // A control already at the end of its range sends no update.
    if (state == start)
        return nullptr;
    return algorithm->UpdateParamRequestState(param, state);
}

// Text entry -------------------------------------------------------------------------------------

bool cControl_X::CanEnterText() const
{
    if (!GetControlFlag(eReciveTextEntery))
        return false;
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (registration.GetValueWin())
            return true;
    return false;
}

// Picks the first registration with a value window, in list order. The fallback is the lead index,
// which may be out of range when the list is empty, so callers must check it against the size as
// GetValueRect() does.
uint64_t cControl_X::WhichParamIndexCanEnterText() const
{
    for (size_t i = 0; i < m_Registrations.size(); ++i)
        if (m_Registrations[i].GetValueWin())
            return i;
    return m_LeadRegistration;
}

// Reports the first registration with a value window and looks no further. If that one is unbound,
// the text is emptied and the result is still true; false means no window was found and the text
// is untouched.
bool cControl_X::GetValueWinText(ZCFixedStringBase& text) const
{
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (registration.GetValueWin())
        {
            if (registration.IsBound())
                registration.GetAlgorithm()->GetParamValueString(registration.GetRegisteredParam(), text);
            else
                text.clear();
            return true;
        }
    return false;
}

ZURect<short> cControl_X::GetValueRect() const
{
    const uint64_t index = WhichParamIndexCanEnterText();
    ZURect<short> rect = GetDrawableRect();
    if (index < m_Registrations.size() && m_Registrations[index].GetValueWin())
        rect = m_Registrations[index].GetValueWin()->GetTextWinRect();
    // Runs after the window's rectangle has replaced the whole control's, so it works from the
    // rectangle chosen above.
    GetValueRectSelf(rect);
    return rect;
}

cControl_X::BUFFER_HEADER* cControl_X::EnterText(const ZCFixedStringBase& text, ETranslateTextRetType& result)
{
    // With nothing registered, result keeps the value the caller gave it.
    if (m_Registrations.empty())
        return nullptr;
    return EnterTextSelf(text, result);
}

// The same text goes to every bound registration that is not display-only, not just to the one
// whose value window is shown. Touch() and Release() enclose all the updates, so the control is
// touched once for the whole entry.
cControl_X::BUFFER_HEADER* cControl_X::EnterTextSelf(const ZCFixedStringBase& text,
                                                     ETranslateTextRetType& result)
{
    Touch();
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : m_Registrations)
        if (!registration.GetRegisterFlag(eRegDisplayOnly) && registration.IsBound())
            chain = Chain(chain, registration.GetAlgorithm()->UpdateParamFromText(
                                     registration.GetRegisteredParam(), text, result));
    Release();
    return chain;
}
