// CStandardGUI_X: mouse and wheel gestures: selection by click and rectangle, value drags with the
// cursor hidden and wrapped at the screen edges, draw strokes across controls, hover, the wheel and
// toolbar-button clicks. Every gesture sends the buffers its controls produced once.
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "framework/gui/controls/cControl_X.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <algorithm>
#include <cmath>

using zxZefraV9_7::ZCFixedStringBase;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
namespace E = ZPAPI_1_Enums;

namespace
{

// The right and bottom edges are excluded, so two screens side by side never both claim a point: a
// width from 0 to 100 holds 0 and 99 but not 100.
bool Contains(const ZURect<short>& r, const ZCPoint2D<short>& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

bool Button0(const zxZefraV9_7::PVM::ZCEventData* event)
{
    return event->GetMouseButtonPressed()[E::eMouseButtonLeft];
}

bool AnyButton(const zxZefraV9_7::PVM::ZCEventData* event)
{
    const bool* b = event->GetMouseButtonPressed();
    return b[0] || b[1] || b[2];
}

// Selects one of the two limit rectangles in m_Limits: 1 while Option is held, otherwise 0.
int OptionIndex(const zxZefraV9_7::PVM::ZCEventData* event)
{
    return event->GetKeyModifiers()[E::eModifierOption] ? 1 : 0;
}

// True as soon as one registration carries at least one of the kinds; a control without
// registrations gives false.
bool HasKind(const cControl_X* control, std::initializer_list<ERegisterType> kinds)
{
    for (const ZCParamRegistrationData& registration : control->GetRegistrations())
        for (ERegisterType kind : kinds)
            if (registration.GetRegisterFlag(kind))
                return true;
    return false;
}

} // namespace

// The static makes the lock common to all instances of the GUI, not one per instance. True means
// that horizontal movement is suppressed, not that it is the only one allowed.
bool& CStandardGUI_X::AxisLockHorizontal()
{
    static bool locked = false;
    return locked;
}

// The counterpart for vertical movement. MouseDelta_RestrictToAxis sets at most one of the two.
bool& CStandardGUI_X::AxisLockVertical()
{
    static bool locked = false;
    return locked;
}

ZCPoint2D<short> CStandardGUI_X::ToGlobal(const ZCPoint2D<short>& local) const
{
    // A non-zero result means that the conversion failed. The point is then set back to the input,
    // in case the call has written to it.
    ZCPoint2D<short> global = local;
    // Without a view manager, view and screen coordinates are taken as one.
    if (!zxZefraV9_7::PVM::GetSpecificManager() ||
        zxZefraV9_7::PVM::PVMLocalToGlobal(static_cast<ZSPluginView*>(m_View), local, global) != 0)
        global = local;
    return global;
}

// Has the same fallback as ToGlobal, so without a view manager a point converted there and back
// stays unchanged.
ZCPoint2D<short> CStandardGUI_X::ToLocal(const ZCPoint2D<short>& global) const
{
    ZCPoint2D<short> local = global;
    if (!zxZefraV9_7::PVM::GetSpecificManager() ||
        zxZefraV9_7::PVM::PVMGlobalToLocal(static_cast<ZSPluginView*>(m_View), global, local) != 0)
        local = global;
    return local;
}

// Hit lists ---------------------------------------------------------------------------------------

int CStandardGUI_X::InsideWhichControl(const ZCPoint2D<short>& point)
{
    // The first hit is only remembered. The search goes on for a control that reports itself
    // automatable, and that one wins even if it comes later in the list. The result is an index
    // into m_Controls, or -1 if nothing was hit.
    int fallback = -1;
    for (size_t i = 0; i < m_Controls.size(); ++i)
    {
        cControl_X* control = m_Controls[i];
        int minimum = 0, maximum = 0;
        control->GetMinMax(&minimum, &maximum);
        // Disabled controls and those without a positive maximum are never reported, even with the
        // point inside them.
        if (!control->IsPointInsideSelf(point, nullptr) || control->IsDisabled() || maximum <= 0)
            continue;
        ControllerAutomationInfoVer9 info;
        info.PresetForQuery(static_cast<int32_t>(i));
        control->GetControlAutomationInfo(&info);
        if (info.fAutomatable)
            return static_cast<int>(i);
        if (fallback < 0)
            fallback = static_cast<int>(i);
    }
    return fallback;
}

// A pure test that leaves m_ActiveToolbarButton alone, unlike the event version below.
bool CStandardGUI_X::IsToolbarControlUnderPoint(const ZCPoint2D<short>& point)
{
    for (cControl_X* button : InputToolbarButtons())
        if (button->IsPointInsideSelf(point, nullptr))
            return true;
    return false;
}

// Besides answering, this makes the button found the active one and writes its class to name. On a
// miss both keep their former content, so callers must go by the result. DoMouseUp clears the
// active button again.
bool CStandardGUI_X::IsToolbarButtonUnderMouse(ZTEvent* event, ZCFixedStringBase& name)
{
    for (cControl_X* button : InputToolbarButtons())
        if (button->IsPointInsideSelf(event->GetMouseLocation(), event))
        {
            m_ActiveToolbarButton = button;
            name = button->GetControlClass().c_str();
            return true;
        }
    return false;
}

// Appends without clearing the list, which the wheel code relies on: it may put a control in front
// first. The order is that of m_Controls.
void CStandardGUI_X::CreateClickedList(ZTSelectableVec& list, const ZCPoint2D<short>& point, ZTEvent* event)
{
    for (cControl_X* control : m_Controls)
        if (control->IsPointInsideSelf(point, event))
            list.push_back(control);
}

// Mouse down -------------------------------------------------------------------------------------

int CStandardGUI_X::DoMouseDown(ZTEvent* event)
{
    if (!event)
        return 0;
    // Every press keeps the mouse until its release, so a control released outside itself still ends
    // its gesture (a repeating button stops).
    zxZefraV9_7::PVM::PVMSetCapture(static_cast<ZSPluginView*>(m_View));
    SetCaptureMouseEvent();
    bool hide = false;
    // m_MouseDownPoint stays for the whole gesture, while m_LastMousePoint moves along with the
    // drag. Both start at the press.
    m_MouseDownPoint = m_LastMousePoint = event->GetMouseLocation();
    m_ActiveControl = nullptr;
    // Parts of a discrete step left over from an earlier drag must not count towards this one.
    m_RemainderH = m_RemainderV = 0;
    // While a finger is down, a press takes the capture but reaches no control.
    if (!m_ActiveTouches.empty())
        return 0;
    ZTSelectableVec clicked;
    CreateClickedList(clicked, event->GetMouseLocation(), event);
    // hits keeps the controls under the point whatever AdjustSelectionToClick does with its list.
    // The branches below depend on what was hit, not on what ended up selected.
    const ZTSelectableVec hits = clicked;
    AdjustSelectionToClick(clicked, event->GetKeyModifiers());
    // Brings m_SelectedControls in line with the new selection before the code below works on it.
    PrepereCurrSelectedList();
    if (hits.empty())
        ModifyToolBarControlsOnMouseDown(event, hide);
    else if (!event->GetKeyModifiers()[E::eModifierShift])
    {
        MouseDelta_GetActiveControlParamDeltas();
        // This is only the default. ModifyControlsOnMouseDown receives hide by reference, and a
        // control or a pending text entry can still change it.
        if (!m_CursorHidden && Button0(event))
            hide = GetControlsDefaultHideMouse();
        ModifyControlsOnMouseDown(event, hide);
    }
    if (m_GUIFlags & eNoAlwaysDraw)
        for (CSelectable* hit : hits)
            if (static_cast<cControl_X*>(hit)->HasHoverText())
                CDrawable::SetRefresh();
    // The flag makes sure the cursor is hidden once per gesture, matched by the single ShowCursor
    // in ShowAndCenterCursor.
    if (hide && !m_CursorHidden)
    {
        zxZefraV9_7::Utils::HideCursor();
        m_CursorHidden = true;
    }
    // A selection rectangle begins with the home level, so the first control it catches can take
    // that over from the GUI.
    m_RectSelectionLevel = GetCurrentLevel();
    return 0;
}

// Runs when the press hit no control. A left press on a toolbar button goes to that button;
// otherwise the selection rectangle begins, unless eNoSelectRect forbids it. DoMouseMove and
// DoMouseUp later choose their path by the flag set here.
void CStandardGUI_X::ModifyToolBarControlsOnMouseDown(ZTEvent* event, bool& hide)
{
    zxZefraV9_7::ZCFixedString<63> name;
    if (IsToolbarButtonUnderMouse(event, name) && Button0(event))
    {
        ZTLimits limits;
        LimitsRect_Reset(limits);
        BUFFER_HEADER* chain = m_ActiveToolbarButton->MouseDownSelf(event, &limits, hide);
        ExecuteAndDisposeBuffer(&chain);
    }
    else if ((m_GUIFlags & eNoSelectRect) == 0)
        m_SelectRectGesture = true;
}

// Prepares everything a drag needs, that is the undo events, empty limits, free axes and the list
// of screens, and then presses the selected controls. A menu or a pending text entry cuts this
// short.
void CStandardGUI_X::ModifyControlsOnMouseDown(ZTEvent* event, bool& hide)
{
    AddUndoEventForSaveableSelectedControllers();
    LimitsRect_Reset(m_Limits[0]);
    LimitsRect_Reset(m_Limits[1]);
    AxisLockHorizontal() = AxisLockVertical() = false;

    // The screens, for the wrap of a drag with the cursor hidden.
    m_Screens.clear();
    m_ScreenCentres.clear();
    zxZefraV9_7::Utils::GetAllScreensRectsInPixels(m_Screens);
    for (ZURect<short>& screen : m_Screens)
    {
        // The centre is taken before the rectangle shrinks. A width from 0 to 1920 gives the
        // centre 960 and then becomes 2 to 1918, so a cursor stopped at 1919 already counts as
        // outside and triggers the wrap in the drag.
        m_ScreenCentres.emplace_back(static_cast<short>((screen.left + screen.right) / 2),
                                     static_cast<short>((screen.top + screen.bottom) / 2));
        screen = ZURect<short>(static_cast<short>(screen.top + 2), static_cast<short>(screen.left + 2),
                               static_cast<short>(screen.bottom - 2), static_cast<short>(screen.right - 2));
    }
    // -1 stands for no screen, and the drag then never moves the cursor. The loop stops at the
    // first screen that holds the press.
    m_DragScreen = -1;
    const ZCPoint2D<short> global = ToGlobal(event->GetMouseLocation());
    for (size_t i = 0; i < m_Screens.size() && m_DragScreen < 0; ++i)
        if (Contains(m_Screens[i], global))
            m_DragScreen = static_cast<int>(i);

    // A double click on a control that takes text only notes the wish. The box opens on release,
    // in ModifyControlsOnMouseUp, and the controls get no MouseDown for this press.
    if (event->GetMouseClickCount() == E::eClickDouble && m_ActiveControl &&
        m_ActiveControl->CanEnterText() && !m_ActiveControl->GetRegistrations().empty())
    {
        m_TextEntryPending = true;
        hide = false;
        return;
    }
    BUFFER_HEADER* chain = nullptr;
    // An old menu mark must go first, or the test after the first control would end the loop at
    // once.
    event->SetMenuRef(nullptr);
    const bool menuClick = event->GetMouseButtonPressed()[E::eMouseButtonRight] &&
                           event->GetMouseClickCount() == E::eClickSingle;
    // Iterates a copy, because a control's menu or MouseDown may change the selection.
    const ZTControls selected = m_SelectedControls;
    for (cControl_X* control : selected)
    {
        // A control that cannot attach to MIDI receives an ordinary MouseDown even for a menu
        // click.
        if ((menuClick || CustomDisplayMidiMenu(event)) && control->CanAttachToMIDI())
            control->DoControlPopupMenuSelf(event);
        else
            chain = ChainBuffers(chain, control->MouseDown(event, &m_Limits[OptionIndex(event)], hide));
        // A control that showed its menu marks the event (with its menu, gone by now): no further
        // control gets it, and the mark is not left behind in the host's record.
        if (event->GetMenu_Ref())
        {
            event->SetMenuRef(nullptr);
            break;
        }
    }
    ExecuteAndDisposeBuffer(&chain);
}

// Moves ------------------------------------------------------------------------------------------

int CStandardGUI_X::DoMouseMove(ZTEvent* event)
{
    // Moves are dropped while a text box is open or a finger is down, so neither is disturbed by
    // the mouse.
    if (!event || m_TextBoxOpen || !m_ActiveTouches.empty())
        return 0;
    // A drag needs the left button and a click count of one, so moving during a double click
    // changes nothing. Hover needs all three buttons up and no click.
    if (Button0(event) && event->GetMouseClickCount() == E::eClickSingle)
    {
        if (m_SelectRectGesture)
            UpdateSelectRect(event);
        else
            ModifyControlsOnMouseDrag(event);
    }
    else if (!AnyButton(event) && event->GetMouseClickCount() == E::eClickNone)
        ModifyControlsOnMouseHover(event);
    return 0;
}

// The vertical difference is turned round because view coordinates grow downwards while values
// grow upwards: from v 100 to v 90 gives +10.
ZCPoint2D<double> CStandardGUI_X::MouseDelta_Calculate(ZTEvent* event) const
{
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    return ZCPoint2D<double>(static_cast<double>(at.h) - m_LastMousePoint.h,
                             static_cast<double>(m_LastMousePoint.v) - at.v);
}

// Limits movement to the axis that dominates when the restriction begins and holds that choice
// until it is switched off. For a delta of h 3 and v 5 the horizontal part is dropped and stays
// dropped, even if later moves run sideways. A tie goes to vertical movement.
void CStandardGUI_X::MouseDelta_RestrictToAxis(ZCPoint2D<double>& delta, bool on)
{
    bool& lockH = AxisLockHorizontal();
    bool& lockV = AxisLockVertical();
    if (!on)
    {
        // Letting go of the modifier frees both axes, so pressing it again in the same drag makes
        // a new choice.
        lockH = lockV = false;
        return;
    }
    if (lockH)
        delta.h = 0;
    else if (lockV)
        delta.v = 0;
    else if (std::fabs(delta.v) >= std::fabs(delta.h))
    {
        lockH = true;
        delta.h = 0;
    }
    else
    {
        lockV = true;
        delta.v = 0;
    }
}

// Looks up which registration each drag axis controls: the first one with the matching mouse flag,
// or the lead registration if there is none. The conversion from pixels to parameter units uses
// these two indices.
void CStandardGUI_X::MouseDelta_GetActiveControlParamDeltas()
{
    if (!m_ActiveControl)
        return;
    m_HorizRegIndex = m_VertRegIndex = m_ActiveControl->GetLeadRegistrationIndex();
    const std::vector<ZCParamRegistrationData>& registrations = m_ActiveControl->GetRegistrations();
    bool h = false, v = false;
    for (size_t i = 0; i < registrations.size(); ++i)
    {
        if (!h && registrations[i].GetRegisterFlag(eRegMouseHorizontal))
        {
            m_HorizRegIndex = i;
            h = true;
        }
        if (!v && registrations[i].GetRegisterFlag(eRegMouseVertical))
        {
            m_VertRegIndex = i;
            v = true;
        }
    }
}

// One selected control that is dragged along an axis or by vertices is enough to ask for a hidden
// cursor.
bool CStandardGUI_X::GetControlsDefaultHideMouse() const
{
    for (const cControl_X* control : m_SelectedControls)
        if (HasKind(control, {eRegMouseVertical, eRegMouseHorizontal, eRegVertices}))
            return true;
    return false;
}

// Converts both axes, each with its own remainder and registration, since the two may drive
// parameters of different resolution. Without a registration the delta stays as it is.
void CStandardGUI_X::MouseDelta_ActiveControlChangeResolution(ZCPoint2D<double>& delta)
{
    if (!m_ActiveControl || m_ActiveControl->GetRegistrations().empty())
        return;
    delta.v =
        MouseDelta_ActiveControlChangeResolutionFromPixelsToParams(delta.v, m_RemainderV, m_VertRegIndex);
    delta.h =
        MouseDelta_ActiveControlChangeResolutionFromPixelsToParams(delta.h, m_RemainderH, m_HorizRegIndex);
}

double CStandardGUI_X::MouseDelta_ActiveControlChangeResolutionFromPixelsToParams(double d, double& remainder,
                                                                                  uint64_t index)
{
    // An index beyond the registrations yields no movement, which also covers an index kept from
    // another control.
    if (!m_ActiveControl || index >= m_ActiveControl->GetRegistrations().size())
        return 0;
    const ZCParamRegistrationData& registration = m_ActiveControl->GetRegistrations()[index];
    d = registration.UpdateMouseDeltaStep(d);
    double steps = d;
    if (registration.IsActiveControllerParameterDiscrete())
    {
        // A discrete parameter moves one state per 96 units; the rest waits for the next move.
        remainder += d;
        // Two moves of 50 show the effect: the first leaves 50 and gives no step, the second makes
        // 100, gives one step and leaves 4. trunc rounds towards zero, so downward movement
        // behaves the same way.
        steps = std::trunc(remainder / 96);
        remainder -= 96 * steps;
    }
    return steps * registration.GetActiveControllerParameterStateStep();
}

// Makes the rectangle empty by turning it inside out on the 0 to 1000 scale. The first value
// widened into it with min and max then becomes both of its edges.
void CStandardGUI_X::LimitsRect_Reset(ZTLimits& rect)
{
    rect.top = 1000;
    rect.left = 1000;
    rect.bottom = 0;
    rect.right = 0;
}

// Cuts the delta so that the outermost value stays within 0 to 1000, then moves the rectangle
// along. With values at 200 and 900, a delta of +150 becomes +100, so the two keep their distance.
// A freshly reset rectangle allows the full 1000 in either direction.
void CStandardGUI_X::LimitsRect_Update(ZCPoint2D<double>& delta, ZTLimits& rect)
{
    if (delta.h > 0)
        delta.h = std::min(delta.h, 1000 - rect.right);
    else
        delta.h = std::max(delta.h, -rect.left);
    if (delta.v > 0)
        delta.v = std::min(delta.v, 1000 - rect.bottom);
    else
        delta.v = std::max(delta.v, -rect.top);
    rect.left += delta.h;
    rect.right += delta.h;
    rect.top += delta.v;
    rect.bottom += delta.v;
}

// The order of the steps matters: pixels are restricted to an axis first, then converted to
// parameter units, and only then cut, because the limits are in parameter units.
void CStandardGUI_X::ModifyControlsOnMouseDrag(ZTEvent* event)
{
    ZCPoint2D<double> delta = MouseDelta_Calculate(event);
    MouseDelta_RestrictToAxis(delta, event->GetKeyModifiers()[E::eModifierControl]);
    MouseDelta_ActiveControlChangeResolution(delta);
    LimitsRect_Update(delta, m_Limits[OptionIndex(event)]);
    BUFFER_HEADER* chain = nullptr;
    if (m_ActiveToolbarButton)
    {
        // The last point stays: a toolbar button sees the distance from the mouse-down point.
        chain = m_ActiveToolbarButton->MouseDragSelf(event, delta.h, delta.v, nullptr);
        ExecuteAndDisposeBuffer(&chain);
        return;
    }
    // Drawing comes first because it may hand the selection to another control. The copy taken
    // next then holds the control now under the stroke.
    ModifyControlsOnMouseDraw(event);
    const ZTControls selected = m_SelectedControls;
    for (cControl_X* control : selected)
        chain =
            ChainBuffers(chain, control->MouseDrag(event, delta.h, delta.v, &m_Limits[OptionIndex(event)]));
    if (!m_CursorHidden)
        m_LastMousePoint = event->GetMouseLocation();
    else
    {
        const ZCPoint2D<short> global = ToGlobal(event->GetMouseLocation());
        bool inside = false;
        // Being on any one of the shrunken screens is enough, so a drag may cross from one screen
        // to another without a wrap.
        for (const ZURect<short>& screen : m_Screens)
            inside = inside || Contains(screen, global);
        // Without a screen to wrap to (none known, or the drag began outside them all) the point is
        // taken as it comes, as with the cursor shown; kept, every later move would count again
        // the whole way from the press.
        if (inside || m_DragScreen < 0 || static_cast<size_t>(m_DragScreen) >= m_ScreenCentres.size())
            m_LastMousePoint = event->GetMouseLocation();
        else
        {
            // Back to the centre of the screen where the drag started, so it never stops at an edge.
            const ZCPoint2D<short>& centre = m_ScreenCentres[static_cast<size_t>(m_DragScreen)];
            zxZefraV9_7::Utils::MoveCursor(ZCPoint2D<int>(centre.h, centre.v));
            // The real position is read back rather than assumed, so the next delta is measured
            // from where the cursor actually is and the jump itself does not count as movement.
            ZCPoint2D<int> now;
            zxZefraV9_7::Utils::GetCursorPos(now);
            // Mouse events carry view coordinates, so the screen position must be converted before
            // it can serve as the last point.
            m_LastMousePoint =
                ToLocal(ZCPoint2D<short>(static_cast<short>(now.h), static_cast<short>(now.v)));
        }
    }
    ExecuteAndDisposeBuffer(&chain);
}

// Draw strokes -----------------------------------------------------------------------------------

namespace
{

// The control's first registration of a draw kind; null for none.
const ZCParamRegistrationData* DrawRegistration(const cControl_X* control, bool* horizontal)
{
    for (const ZCParamRegistrationData& registration : control->GetRegistrations())
        if (registration.GetRegisterFlag(eRegMouseDrawVertical) ||
            registration.GetRegisterFlag(eRegMouseDrawHorizontal))
        {
            if (horizontal)
                *horizontal = registration.GetRegisterFlag(eRegMouseDrawHorizontal);
            // The pointer refers into the control's own registrations and is good only until they
            // change. ModifyControlsOnMouseDraw therefore copies the parameter out of it before
            // going on.
            return &registration;
        }
    return nullptr;
}

} // namespace

cControl_X* CStandardGUI_X::FindUpdatedControlForDraw(ZTEvent* event, unsigned long param, bool)
{
    if (!m_Algorithm)
        return nullptr;
    // A control takes part in the stroke if it has a draw registration and its lead parameter
    // matches the one being drawn, so a stroke does not spill into unrelated controls.
    auto takes = [this, param](cControl_X* control)
    {
        const long lead = control->GetLeadParamIndex();
        return lead >= 0 && DrawRegistration(control, nullptr) &&
               m_Algorithm->DoParamsMatch(param, static_cast<unsigned long>(lead), 0);
    };
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    for (cControl_X* control : m_Controls)
        if (!control->IsDisabled() && control->IsPointInsideSelf(at, event) && takes(control))
            return control;
    // If no control lies directly under the point, its horizontal position alone decides. A stroke
    // that runs above or below a row of controls therefore keeps drawing on the one in that
    // column.
    for (cControl_X* control : m_Controls)
    {
        const ZURect<short> bounds = control->GetBounds();
        if (!control->IsDisabled() && bounds.left <= at.h && at.h <= bounds.right && takes(control))
            return control;
    }
    return nullptr;
}

CStandardGUI_X::BUFFER_HEADER* CStandardGUI_X::InterpolateSkippedControlsForDraw(ZTEvent* event,
                                                                                 unsigned long param, bool)
{
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    const ZCPoint2D<short> last = m_LastMousePoint;
    // Movement of at most one pixel on both axes cannot have jumped over a control.
    if (std::abs(at.h - last.h) <= 1 && std::abs(at.v - last.v) <= 1)
        return nullptr;
    const int high = std::max(at.h, last.h), low = std::min(at.h, last.h);
    // The stroke is treated as a straight line from the last point. From h 10, v 100 to h 50, v 60
    // the slope is -1, so a control spanning 20 to 30 is drawn at its middle, 25, with v 85. A
    // purely vertical move would divide by zero and uses 0 instead.
    const double slope = at.h == last.h ? 0.0 : static_cast<double>(at.v - last.v) / (at.h - last.h);
    BUFFER_HEADER* chain = nullptr;
    for (cControl_X* control : m_Controls)
    {
        // The active control is left out because the caller draws it afterwards at the true mouse
        // position.
        if (control == m_ActiveControl || control->IsDisabled())
            continue;
        const ZURect<short> bounds = control->GetBounds();
        if (!(bounds.left < high && bounds.right > low))
            continue;
        for (const ZCParamRegistrationData& registration : control->GetRegistrations())
        {
            if (!(registration.GetRegisterFlag(eRegMouseDrawVertical) ||
                  registration.GetRegisterFlag(eRegMouseDrawHorizontal)) ||
                !registration.IsBound() || !m_Algorithm ||
                !m_Algorithm->DoParamsMatch(param, registration.GetRegisteredParam(), 0))
                continue;
            // The hold point of an earlier stroke is dropped, so this one does not continue from
            // it.
            control->ResetHoldPoint();
            const int h = (bounds.left + bounds.right) / 2;
            const double v = last.v + (h - last.h) * slope;
            chain = ChainBuffers(chain, control->MouseDraw(event, h, v, &m_Limits[OptionIndex(event)]));
        }
    }
    return chain;
}

// Carries a draw stroke from control to control. It works only with a single selected control that
// has a bound draw registration. When the mouse reaches another matching control, the selection
// moves there, the controls jumped over are filled in, and the new one is drawn.
void CStandardGUI_X::ModifyControlsOnMouseDraw(ZTEvent* event)
{
    if (m_SelectedControls.size() != 1 || !Button0(event))
        return;
    bool horizontal = false;
    const ZCParamRegistrationData* drawn = DrawRegistration(m_SelectedControls.front(), &horizontal);
    if (!drawn || !drawn->IsBound())
        return;
    const unsigned long param = drawn->GetRegisteredParam();
    BUFFER_HEADER* chain = nullptr;
    cControl_X* found = FindUpdatedControlForDraw(event, param, horizontal);
    if (found && found != m_ActiveControl)
    {
        AddUndoEventForSaveableSelectedControllers();
        // The leftover steps belong to the control being left and would otherwise count on the
        // next one.
        m_RemainderH = m_RemainderV = 0;
        ZTSelectableVec alone(1, found);
        // With no modifiers set, the change of selection acts like a plain click on the control
        // found.
        const bool none[4] = {false, false, false, false};
        AdjustSelectionToClick(alone, none);
        // This has to run before the interpolation, which skips m_ActiveControl and so needs it to
        // be the new control.
        PrepereCurrSelectedList();
        chain = ChainBuffers(chain, InterpolateSkippedControlsForDraw(event, param, horizontal));
        found->ResetHoldPoint();
    }
    if (m_ActiveControl)
        chain = ChainBuffers(chain, m_ActiveControl->MouseDraw(event, event->GetMouseLocation().h,
                                                               event->GetMouseLocation().v,
                                                               &m_Limits[OptionIndex(event)]));
    ExecuteAndDisposeBuffer(&chain);
}

// Hover ------------------------------------------------------------------------------------------

void CStandardGUI_X::ModifyControlsOnMouseHover(ZTEvent* event)
{
    // A hidden cursor belongs to a drag in progress, and hover effects would only disturb that.
    if (m_CursorHidden)
        return;
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    zxZefraV9_7::ZURect<int> bounds;
    // If the view manager gives no usable bounds, the GUI's own drawing rectangle takes their
    // place.
    if (!zxZefraV9_7::PVM::GetSpecificManager() ||
        zxZefraV9_7::PVM::GetViewBounds(static_cast<ZSPluginView*>(m_View), bounds) != 0 ||
        bounds.right - bounds.left <= 0 || bounds.bottom - bounds.top <= 0)
    {
        const ZURect<short>& view = GetDrawableRect();
        bounds = zxZefraV9_7::ZURect<int>(view.top, view.left, view.bottom, view.right);
    }
    // The point is relative to the view, so it is compared with the size and not with the edges:
    // bounds from 100 to 500 accept h from 0 to 399.
    const bool inView =
        at.h >= 0 && at.v >= 0 && at.h < bounds.right - bounds.left && at.v < bounds.bottom - bounds.top;
    if (!inView || m_Controls.empty())
    {
        zxZefraV9_7::Utils::ResetCursor();
        return;
    }
    BUFFER_HEADER* chain = nullptr;
    bool any = false;
    const bool* modifiers = event->GetKeyModifiers();
    const bool pointer = modifiers[0] || modifiers[1] || modifiers[2] || modifiers[3];
    std::vector<cControl_X*> hovered;
    for (cControl_X* control : m_Controls)
    {
        // m_Hovered holds the controls hovered at the previous move. Comparing with it shows which
        // ones the mouse has just left, and those get a MouseOver with false.
        const bool was = std::find(m_Hovered.begin(), m_Hovered.end(), control) != m_Hovered.end();
        const bool inside = control->IsPointInsideSelf(at, event);
        if (was && !inside)
            chain = ChainBuffers(chain, control->MouseOver(event, false, pointer));
        int minimum = 0, maximum = 0;
        control->GetMinMax(&minimum, &maximum);
        // A control under the mouse gets MouseOver on each move, not just on entry. One without a
        // positive range is left out of the hovered list and gets no such call.
        if (inside && maximum > 0)
        {
            hovered.push_back(control);
            chain = ChainBuffers(chain, control->MouseOver(event, true, pointer));
        }
        // Controls without a range count here as well, so the cursor is reset only where there is
        // no control at all.
        any = any || inside;
    }
    m_Hovered.swap(hovered);
    if (!any)
        zxZefraV9_7::Utils::ResetCursor();
    ExecuteAndDisposeBuffer(&chain);
}

// Mouse up ---------------------------------------------------------------------------------------

int CStandardGUI_X::DoMouseUp(ZTEvent* event)
{
    if (!event || !m_ActiveTouches.empty())
        return 0;
    // The rectangle is emptied on release whichever gesture was running, so none is left on the
    // screen.
    if (m_SelectRect.bottom > m_SelectRect.top || m_SelectRect.right > m_SelectRect.left)
        m_SelectRect = ZURect<short>();
    // A selection rectangle pressed no control, so there is nothing to release after it.
    if (!m_SelectRectGesture)
    {
        if (m_ActiveToolbarButton)
            ModifyToolBarControlsOnMouseUp(event);
        else
            ModifyControlsOnMouseUp(event);
    }
    // The cursor returns after the controls were released but before the selected list is rebuilt,
    // as its position is asked of the control that was active during the drag.
    if (m_CursorHidden)
        ShowAndCenterCursor();
    PrepereCurrSelectedList();
    // The gesture flags are cleared only now, because the steps above still read them: the branch
    // on the toolbar button, and the capture flag in ModifyControlsOnMouseUp.
    m_SelectRectGesture = false;
    m_MouseCaptured = false;
    m_ActiveToolbarButton = nullptr;
    zxZefraV9_7::PVM::PVMReleaseCapture();
    // The undo step is recorded last, when the buffers of the release have been sent, so it covers
    // the whole gesture.
    RecordUndo(static_cast<zxUndo::EInsertToStackType>(0), 2);
    if (m_GUIFlags & eNoAlwaysDraw)
        for (cControl_X* control : m_SelectedControls)
            if (control->HasHoverText())
                CDrawable::SetRefresh();
    return 0;
}

void CStandardGUI_X::ModifyToolBarControlsOnMouseUp(ZTEvent* event)
{
    if (!m_ActiveToolbarButton)
        return;
    BUFFER_HEADER* chain = m_ActiveToolbarButton->MouseUpSelf(event);
    ExecuteAndDisposeBuffer(&chain);
}

// Releases the selected controls, or opens the text box if the press was a double click on a
// control that takes text.
void CStandardGUI_X::ModifyControlsOnMouseUp(ZTEvent* event)
{
    if (m_TextEntryPending)
    {
        if (!m_TextBoxOpen)
            TrackTextInput(event, true);
        return;
    }
    if (!m_ActiveControl)
        return;
    // With the cursor shown and no capture, a release outside the active control is not its own.
    // Either a hidden cursor or the capture makes it count wherever it happens.
    if (!m_CursorHidden && !m_MouseCaptured && !m_ActiveControl->IsInside(event->GetMouseLocation()))
        return;
    BUFFER_HEADER* chain = nullptr;
    const ZTControls selected = m_SelectedControls;
    // MouseUp may still produce buffers, so it comes before Release for each control, and the
    // joined chain is sent once after the loop.
    for (cControl_X* control : selected)
    {
        chain = ChainBuffers(chain, control->MouseUp(event));
        control->Release();
    }
    ExecuteAndDisposeBuffer(&chain);
}

void CStandardGUI_X::ShowAndCenterCursor()
{
    // The active control names the place where the cursor should reappear; without one it goes
    // back to where the button was pressed.
    const ZCPoint2D<short> local =
        m_ActiveControl ? m_ActiveControl->GetCursorPosOnRelease() : m_MouseDownPoint;
    const ZCPoint2D<short> global = ToGlobal(local);
    // The cursor is moved while still hidden, so it does not flash up at the spot where the drag
    // left it.
    zxZefraV9_7::Utils::MoveCursor(ZCPoint2D<int>(global.h, global.v));
    zxZefraV9_7::Utils::ShowCursor();
    m_CursorHidden = false;
}

// Selection rectangle ----------------------------------------------------------------------------

void CStandardGUI_X::UpdateSelectRect(ZTEvent* event)
{
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    const ZURect<short>& view = GetDrawableRect();
    // Outside the view the rectangle keeps its last shape and the selection stays as it is.
    if (at.h < view.left || at.h >= view.right || at.v < view.top || at.v >= view.bottom)
        return;
    // Minimum and maximum keep the edges in order whichever way the mouse goes: a press at h 50, v
    // 80 dragged to h 20, v 30 gives left 20, top 30, right 50, bottom 80.
    const ZURect<short> rect(std::min(at.v, m_MouseDownPoint.v), std::min(at.h, m_MouseDownPoint.h),
                             std::max(at.v, m_MouseDownPoint.v), std::max(at.h, m_MouseDownPoint.h));
    if (rect == m_DrawnSelectRect)
        return;
    m_SelectRect = rect;
    UpdateControlsSelectionToSelectionRect(rect, event);
}

// Selects what the rectangle touches and deselects the rest. The home level passes from the GUI to
// the first control caught, and further ones get the secondary level. m_RectSelectionLevel holds
// the level the next control will receive and lasts from one move to the next.
void CStandardGUI_X::UpdateControlsSelectionToSelectionRect(const ZURect<short>& rect, ZTEvent* event)
{
    const int home = GetCurrentLevel(), secondary = GetSelectedLevel(), none = GetIdleLevel();
    for (cControl_X* control : m_Controls)
    {
        if (control->DoYouIntersect(rect, event))
        {
            // A control that already has this level or a higher one stays as it is, so repeated
            // moves do not shuffle the selection.
            if (control->GetSelection() < m_RectSelectionLevel)
            {
                if (m_RectSelectionLevel == home)
                {
                    if (CSelectable::CanSwapSelections(this, control))
                        CSelectable::SwapSelections(this, control);
                    else
                        control->SetSelection(m_RectSelectionLevel, true);
                    // The level drops to secondary only if the control really got the home level,
                    // which keeps a second one from claiming it.
                    if (control->GetSelection() == home)
                        m_RectSelectionLevel = secondary;
                }
                else
                    control->SetSelection(m_RectSelectionLevel, true);
            }
        }
        else if (control->GetSelection() == home)
        {
            // When the rectangle leaves the control at the home level, the swap returns that level
            // to the GUI. The next control caught can then take it again.
            CSelectable::SwapSelections(this, control);
            m_RectSelectionLevel = home;
        }
        else
            control->SetSelection(none, true);
    }
    PrepereCurrSelectedList();
}

// Wheel ------------------------------------------------------------------------------------------

int CStandardGUI_X::DoMouseWheel(ZTEvent* event)
{
    if (!event || m_TextBoxOpen || !m_ActiveTouches.empty())
        return 0;
    // Each wheel event is a complete gesture of its own: it selects, changes values and is
    // recorded at once, with no press or release around it.
    ModifyControlsOnMouseWheel(event);
    RecordUndo(static_cast<zxUndo::EInsertToStackType>(1), 3);
    return 0;
}

// Collects the present values of the selected controls that this wheel step will move and cuts the
// delta to the room they leave. delta itself stays untouched; the result goes to cut, and the
// rectangle stays in m_Limits for the MouseWheel calls.
void CStandardGUI_X::LimitsRectMouseWheel(ZTEvent* event, const ZCPoint2D<double>& delta, bool hasH,
                                          bool hasV, ZCPoint2D<double>& cut)
{
    LimitsRect_Reset(m_Limits[0]);
    LimitsRect_Reset(m_Limits[1]);
    ZTLimits& rect = m_Limits[OptionIndex(event)];
    const bool* modifiers = event->GetKeyModifiers();
    auto widenV = [&rect](double v)
    {
        rect.top = std::min(rect.top, v);
        rect.bottom = std::max(rect.bottom, v);
    };
    auto widenH = [&rect](double v)
    {
        rect.left = std::min(rect.left, v);
        rect.right = std::max(rect.right, v);
    };
    const bool axis0 = event->GetMouseWheelAxis() == E::eMouseWheelHorizontal;
    for (const cControl_X* control : m_SelectedControls)
        for (const ZCParamRegistrationData& registration : control->GetRegistrations())
        {
            // A registration meant for other modifier keys will not react to this step, so its
            // value must not narrow the limits.
            if (!registration.GetRegisterInfo().CompareParamModifiers(modifiers))
                continue;
            const bool horizontalKind = registration.GetRegisterFlag(eRegMouseHorizontal) ||
                                        registration.GetRegisterFlag(eRegZoomX) ||
                                        registration.GetRegisterFlag(eRegScrollX);
            const bool verticalKind = registration.GetRegisterFlag(eRegMouseVertical) ||
                                      registration.GetRegisterFlag(eRegZoomY) ||
                                      registration.GetRegisterFlag(eRegScrollY);
            if (axis0)
            {
                if (horizontalKind)
                {
                    widenH(registration.GetValue());
                    // On the horizontal wheel, the first fitting registration of a control settles
                    // it. The break leaves only the inner loop, and the next control follows.
                    break;
                }
                if (registration.GetRegisterFlag(eRegZoomY) || registration.GetRegisterFlag(eRegScrollY) ||
                    (!hasH && registration.GetRegisterFlag(eRegMouseVertical)))
                {
                    widenV(registration.GetValue());
                    break;
                }
            }
            else
            {
                if (verticalKind)
                    widenV(registration.GetValue());
                if (registration.GetRegisterFlag(eRegZoomX) || registration.GetRegisterFlag(eRegScrollX) ||
                    (!hasV && registration.GetRegisterFlag(eRegMouseHorizontal)))
                    widenH(registration.GetValue());
            }
        }
    cut = delta;
    LimitsRect_Update(cut, rect);
}

void CStandardGUI_X::ModifyControlsOnMouseWheel(ZTEvent* event)
{
    m_HorizRegIndex = m_VertRegIndex = 0;
    AddUndoEventForSaveableSelectedControllers();
    // Cleared so that a value after the selection below can only come from this wheel step and not
    // from an earlier click.
    m_ActiveControl = nullptr;
    m_RemainderH = m_RemainderV = 0;
    const ZCPoint2D<short>& at = event->GetMouseLocation();
    auto wheelable = [](const cControl_X* control)
    {
        return HasKind(control, {eRegMouseHorizontal, eRegZoomX, eRegScrollX, eRegMouseVertical, eRegZoomY,
                                 eRegScrollY});
    };
    // A control directly under the mouse has priority. Only if there is none does the second loop
    // accept one whose movement rectangle holds the point.
    cControl_X* wheel = nullptr;
    for (cControl_X* control : m_Controls)
        if (!control->IsDisabled() && control->IsPointInsideSelf(at, event) && wheelable(control))
        {
            wheel = control;
            break;
        }
    if (!wheel)
        for (cControl_X* control : m_Controls)
            if (!control->IsDisabled() && wheelable(control) && control->IsPointInsideMovementRect(at))
            {
                wheel = control;
                break;
            }
    ZTSelectableVec list;
    if (wheel)
    {
        // A control found through its movement rectangle is not under the point, so
        // CreateClickedList would miss it. It is added by hand, ahead of the others.
        if (!wheel->IsPointInsideSelf(at, event))
            list.push_back(wheel);
        CreateClickedList(list, at, event);
    }
    AdjustSelectionToClick(list, event->GetKeyModifiers());
    PrepereCurrSelectedList();
    cControl_X* active = m_ActiveControl;
    if (!active)
        return;
    const bool hasV = HasKind(active, {eRegMouseVertical, eRegZoomY, eRegScrollY});
    const bool hasH = HasKind(active, {eRegMouseHorizontal, eRegZoomX, eRegScrollX});
    // Both axes start from the lead registration; the loop below replaces the one the wheel really
    // drives.
    m_HorizRegIndex = m_VertRegIndex = active->GetLeadRegistrationIndex();
    ZCPoint2D<double> delta(0, 0);
    const std::vector<ZCParamRegistrationData>& registrations = active->GetRegistrations();
    // The size stands for nothing chosen yet and also ends the loop after the first match, so the
    // order of the registrations decides between several candidates.
    uint64_t chosen = registrations.size();
    for (size_t i = 0; i < registrations.size() && chosen == registrations.size(); ++i)
    {
        const ZCParamRegistrationData& r = registrations[i];
        const bool horizontalKind = r.GetRegisterFlag(eRegMouseHorizontal) || r.GetRegisterFlag(eRegZoomX) ||
                                    r.GetRegisterFlag(eRegScrollX);
        const bool verticalKind = r.GetRegisterFlag(eRegMouseVertical) || r.GetRegisterFlag(eRegZoomY) ||
                                  r.GetRegisterFlag(eRegScrollY);
        if (event->GetMouseWheelAxis() == E::eMouseWheelHorizontal)
        {
            // The wheel's own axis comes first. A horizontal wheel can also drive a vertical zoom
            // or scroll, but it moves an ordinary vertical value only if the control has no
            // horizontal kind at all. The vertical wheel mirrors this.
            if (horizontalKind)
            {
                m_HorizRegIndex = chosen = i;
                delta.h = event->GetMouseWheelDelta();
            }
            else if (r.GetRegisterFlag(eRegZoomY) || r.GetRegisterFlag(eRegScrollY) ||
                     (!hasH && r.GetRegisterFlag(eRegMouseVertical)))
            {
                m_VertRegIndex = chosen = i;
                delta.v = event->GetMouseWheelDelta();
            }
        }
        else if (event->GetMouseWheelAxis() == E::eMouseWheelVertical)
        {
            if (verticalKind)
            {
                m_VertRegIndex = chosen = i;
                delta.v = event->GetMouseWheelDelta();
            }
            else if (r.GetRegisterFlag(eRegZoomX) || r.GetRegisterFlag(eRegScrollX) ||
                     (!hasV && r.GetRegisterFlag(eRegMouseHorizontal)))
            {
                m_HorizRegIndex = chosen = i;
                delta.h = event->GetMouseWheelDelta();
            }
        }
    }
    MouseDelta_RestrictToAxis(delta, event->GetKeyModifiers()[E::eModifierControl]);
    // A discrete parameter does not go through the pixel conversion, so a wheel step need not add
    // up to 96 units before it has an effect.
    if (chosen < registrations.size() && registrations[chosen].IsActiveControllerParameterDiscrete())
    {
        if (delta.h != 0)
            delta.h = delta.h >= 1 ? 1 : -1;
        if (delta.v != 0)
            delta.v = delta.v >= 1 ? 1 : -1;
    }
    else
        MouseDelta_ActiveControlChangeResolution(delta);
    ZCPoint2D<double> cut;
    // The limits are rebuilt for each wheel step, since there is no press that could have prepared
    // them.
    LimitsRectMouseWheel(event, delta, hasH, hasV, cut);
    if (m_ActiveToolbarButton)
        return;
    BUFFER_HEADER* chain = nullptr;
    const ZTControls selected = m_SelectedControls;
    for (cControl_X* control : selected)
        chain = ChainBuffers(chain, control->MouseWheel(event, cut.h, cut.v, &m_Limits[OptionIndex(event)]));
    ExecuteAndDisposeBuffer(&chain);
}

// Undo -------------------------------------------------------------------------------------------

void CStandardGUI_X::AddUndoEventForSaveableSelectedControllers()
{
    // Without an undo manager no events are added, and callers need not check for one themselves.
    zxUndo::ZTUndoManagerType manager = InputUndoManager();
    if (!manager)
        return;
    // Controls whose parameters are not saved are left out, so changing them leaves no undo event.
    // Callers here run this before the change, while the list still names the controls about to be
    // modified.
    for (const cControl_X* control : m_SelectedControls)
        if (control->AreRegisterdParamsSavable())
            zxUndo::API::AddUndoEvent(manager, control->GetNamePtr());
}
