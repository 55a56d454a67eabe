// CStandardGUI_X: keys (the selection ring, direct typing, arrow steps to the controls), the inline
// text box with its Tab moves, and touches turned into gestures, one track per finger.
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/system/ZUSystemUtils.h"
#include "foundation/system/desktop/ZUCursors.h"
#include "framework/gui/controls/cControl_X.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"
#include "pluginapi/ZCTouchEventData.h"

#include <algorithm>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
namespace E = ZPAPI_1_Enums;
namespace PVM = zxZefraV9_7::PVM;

// Keys -------------------------------------------------------------------------------------------

bool CStandardGUI_X::DoKey(ZTEvent* event, bool& handled)
{
    handled = false;
    // A null event leaves handled at false, so the caller can pass the key on.
    if (!event)
        return false;
    // The selected controls see the key before direct typing does. A control that uses digits
    // itself sets handled, and the text box below then stays closed.
    ModifyControlsOnKey(event, handled);
    CSelectable* top = CurrMaxSelected();
    // The GUI is itself a CSelectable and takes part in the selection ring. When it is the top
    // selection, no control is selected, and Return, Escape and Clear stay unhandled.
    const bool selected = top != nullptr && top != static_cast<CSelectable*>(this);
    const unsigned char c = event->GetKeyChar();
    if (m_DirectText && !handled && ((c >= '0' && c <= '9') || c == '-' || c == '.'))
    {
        PVM::PVMSetCapture(static_cast<ZSPluginView*>(m_View));
        // m_TextBoxOpen keeps a second box from opening when a key arrives while one is up.
        // Control plus a digit is left alone, so it can still serve as a shortcut.
        if (selected && !event->GetKeyModifiers()[E::eModifierControl] && !m_TextBoxOpen)
        {
            // Passing false starts the box with the typed character instead of the control's
            // present value.
            TrackTextInput(event, false);
            handled = true;
            RecordUndo(static_cast<zxUndo::EInsertToStackType>(0), 1);
        }
    }
    switch (event->GetKeyCode())
    {
    case E::eKeyEscape:
    case E::eKeyReturn:
    case E::eKeyClear:
        if (selected)
        {
            GoHome(true);
            PrepereCurrSelectedList();
            handled = true;
        }
        break;
    case E::eKeyTab:
        // DoTab moves the selection from whatever is on top, the GUI included, so Tab also works
        // with no control selected. The selected list must be rebuilt after it, because
        // m_SelectedControls does not follow the ring by itself.
        if (CSelectable* from = CurrMaxSelected())
            from->DoTab(DirectionFromTabModifiers(event->GetKeyModifiers()));
        PrepereCurrSelectedList();
        handled = true;
        break;
    case E::eKeyHelp:
        LaunchHelpFileFromKey();
        handled = true;
        break;
    default:
        break;
    }
    return handled;
}

// Offers the key to the GUI first and, if that does not handle it, to the selected controls. Their
// buffers are joined into one chain and sent together. A non-empty chain counts as handled, even
// if no control set the flag.
void CStandardGUI_X::ModifyControlsOnKey(ZTEvent* event, bool& handled)
{
    // The undo events are added before any control sees the key, so they precede the change they
    // belong to.
    AddUndoEventForSaveableSelectedControllers();
    BUFFER_HEADER* chain = ModifyControlsOnKeySelf(event, handled);
    if (!handled)
    {
        // The loop runs over a copy, so a Key call that changes the selection cannot invalidate
        // the iteration.
        const ZTControls selected = m_SelectedControls;
        for (cControl_X* control : selected)
        {
            // handled is not tested inside the loop. With several controls selected, one that
            // takes the key does not stop the others from stepping too.
            chain = ChainBuffers(chain, control->Key(event, handled));
            control->Release();
        }
    }
    if (chain)
    {
        ExecuteAndDisposeBuffer(&chain);
        handled = true;
        // Repeated key steps merge into one undo step.
        RecordUndo(static_cast<zxUndo::EInsertToStackType>(1), 1);
    }
}

// The inline text box ----------------------------------------------------------------------------

bool CStandardGUI_X::TrackTextInput(ZTEvent* event, bool startWithValue)
{
    // With a null event the copy stays default-constructed, and the typed character and the view
    // offset are then read from that default.
    ZTEvent copy;
    if (event)
        copy = *event;
    cControl_X* control = nullptr;
    const CSelectable* top = CurrMaxSelected();
    // Finds the control behind the top selection. If the top is null or the GUI itself, nothing
    // matches, control stays null and no box opens.
    for (cControl_X* candidate : m_Controls)
        if (static_cast<const CSelectable*>(candidate) == top)
            control = candidate;
    zxZefraV9_7::Utils::ResetCursor();
    // The text box is the view manager's; without one there is nothing to type into.
    if (control && control->CanEnterText() && PVM::GetSpecificManager())
    {
        ZCFixedString<255> text;
        // An existing value opens selected, so typing replaces it. A typed first character opens
        // unselected, so the next one is added after it: 1 followed by 2 gives 12.
        bool selectAll = startWithValue;
        if (startWithValue)
            control->GetValueWinText(text);
        else
        {
            // The second element is the terminator that turns the single character into a C
            // string.
            const char typed[2] = {static_cast<char>(copy.GetKeyChar()), 0};
            text = typed;
        }
        // Each turn shows one box. Setting control to the next one moves the box there, leaving it
        // unchanged reopens the same box, and null ends the loop.
        while (control)
        {
            const ZURect<short> rect = control->GetValueRect();
            // The control's rectangle is shifted by the view offset: a left edge of 140 with an
            // offset of 100 puts the box at 40.
            const ZCPoint2D<short> corner(static_cast<short>(rect.left - copy.viewOffset.h),
                                          static_cast<short>(rect.top - copy.viewOffset.v));
            const ZCPoint2D<short> size(static_cast<short>(rect.right - rect.left),
                                        static_cast<short>(rect.bottom - rect.top));
            // The key starts as none, so if the call does not set it, the default case below runs
            // and nothing is applied.
            PVM::ZefraTextDismissalKey key = PVM::eTextDismissNone;
            // The flag covers just the call. While it is set, DoMouseMove and DoMouseWheel return
            // early and DoKey opens no further box, so events that arrive meanwhile do not drive
            // controls under the open box.
            m_TextBoxOpen = true;
            PVM::ActivateTextBox(static_cast<ZSPluginView*>(m_View), corner, size, text, &key, selectAll,
                                 control->GetAcceptableCharactersForTextEntry().c_str(), 152);
            m_TextBoxOpen = false;
            // A negative direction means stay. The test further down relies on the ENeighbors
            // values used here not being negative.
            int direction = -1;
            switch (key)
            {
            case PVM::eTextDismissReturn:
            case PVM::eTextDismissEnter:
                break;
            case PVM::eTextDismissTab:
                direction = eRight;
                break;
            case PVM::eTextDismissBackTab:
                direction = eLeft;
                break;
            case PVM::eTextDismissUp:
                direction = eTop;
                break;
            case PVM::eTextDismissDown:
                direction = eBottom;
                break;
            default:
                // Escape or a click outside the box: nothing is applied.
                control = nullptr;
                // Inside the switch, continue belongs to the while loop. Its test fails on the
                // null control, so the code that enters the text and moves on is skipped.
                continue;
            }
            BUFFER_HEADER* chain = nullptr;
            // Empty text is not an error: the value stays as it was, no beep sounds, and a Tab
            // still moves to the next control.
            if (!text.empty())
            {
                ETranslateTextRetType result = eTextNotTranslated;
                chain = control->EnterText(text, result);
                // The entry is refused only if the text was not translated and no buffer came back
                // either. The beep is then followed by another box on the same control, still
                // holding the refused text for correction.
                if (result != eTextTranslated && !chain)
                {
                    zxZefraV9_7::Utils::DefaultSystemBeep();
                    continue;
                }
            }
            // The new value is sent before the lead parameter is announced below, so the
            // notification follows the change.
            ExecuteAndDisposeBuffer(&chain);
            const long lead = control->GetLeadParamIndex();
            // A negative index means that the control has no lead parameter, and there is nothing
            // to announce.
            if (lead >= 0 && m_Algorithm)
            {
                // Touch and Release enclose the notification as a pair; without the Release the
                // parameter would stay marked as touched.
                m_Algorithm->Touch(static_cast<unsigned long>(lead));
                m_Algorithm->NotifyParamValue(static_cast<unsigned long>(lead));
                m_Algorithm->Release(static_cast<unsigned long>(lead));
            }
            if (direction < 0)
            {
                // Return gives the selection back through GoHome, while Enter leaves the control
                // selected. Both close the box for good.
                if (key == PVM::eTextDismissReturn)
                {
                    GoHome(true);
                    PrepereCurrSelectedList();
                }
                break;
            }
            // The next control in that direction that takes text gives the box its value.
            cControl_X* next = nullptr;
            cControl_X* from = control;
            // The step count is bounded by the number of controls, so a ring in which no other
            // control takes text ends the search instead of circling forever.
            for (size_t step = 0; step < m_Controls.size() && from; ++step)
            {
                // DoTab really moves the selection; it is not a mere lookup. Controls passed over
                // on the way have been selected for a moment.
                CSelectable* reached = from->DoTab(static_cast<ENeighbors>(direction));
                // The reached selectable is mapped back to a control. If it is not in m_Controls,
                // as with the GUI itself, from stays null and the search stops without a next
                // control.
                from = nullptr;
                for (cControl_X* candidate : m_Controls)
                    if (static_cast<CSelectable*>(candidate) == reached)
                        from = candidate;
                m_ActiveControl = from;
                // GetValueWinText does two jobs here: its result tells whether the control has a
                // value to show, and it fills text for the next box.
                if (from && from->CanEnterText() && from->GetValueWinText(text))
                {
                    next = from;
                    break;
                }
            }
            // The order matters: the finished entry is recorded first, then the list is rebuilt
            // for the control just reached, and only then are undo events added for it. Otherwise
            // they would be added for the old selection.
            RecordUndo(static_cast<zxUndo::EInsertToStackType>(0), 1);
            PrepereCurrSelectedList();
            AddUndoEventForSaveableSelectedControllers();
            selectAll = true;
            control = next;
        }
    }
    // Cleared even if no box was shown, so a double click that led nowhere does not make the next
    // release try again.
    m_TextEntryPending = false;
    CDrawable::SetRefresh();
    return true;
}

// Touch ------------------------------------------------------------------------------------------

void CStandardGUI_X::ModifyToolBarControlsOnTouchDown(ZTEvent* event, ZPAPI_1::ZCTouch& touch, bool& hide)
{
    zxZefraV9_7::ZCFixedString<63> name;
    // The lookup also stores the button in m_ActiveToolbarButton, which is why that member can be
    // used at once below.
    if ((touch.fFlags & E::eTouchDown) && IsToolbarButtonUnderMouse(event, name))
    {
        ZTLimits limits;
        LimitsRect_Reset(limits);
        BUFFER_HEADER* chain = m_ActiveToolbarButton->MouseDownSelf(event, &limits, hide);
        ExecuteAndDisposeBuffer(&chain);
        // Marking the touch as handled keeps DoTouch from pressing the controls that lie under the
        // button.
        touch.fHandled = 1;
    }
    else if ((m_GUIFlags & eNoSelectRect) == 0)
        m_SelectRectGesture = true;
}

// Gives the end of a touch to the toolbar button under its last point. DoTouch still closes the
// finger's track afterwards, whether or not a button took the end.
void CStandardGUI_X::ModifyToolBarControlsOnTouchUp(ZTEvent* event, ZPAPI_1::ZCTouch& touch)
{
    zxZefraV9_7::ZCFixedString<63> name;
    if ((touch.fFlags & E::eTouchUp) && IsToolbarButtonUnderMouse(event, name))
    {
        BUFFER_HEADER* chain = m_ActiveToolbarButton->MouseUpSelf(event);
        ExecuteAndDisposeBuffer(&chain);
        touch.fHandled = 1;
    }
}

// Ends the gesture for the controls one finger held. The caller has already taken the track out of
// m_ActiveTouches and sends the chain later, together with that of the other touches.
void CStandardGUI_X::ReleaseTouchControls(ZTEvent* event, CTrackTouch& track, const ZCPoint2D<short>& p,
                                          ZPAPI_1::ZCTouch& touch, BUFFER_HEADER*& chain)
{
    for (cControl_X* control : track.m_Controls)
    {
        // A control may have left m_Controls while the finger was down. The stored pointer is
        // compared here before it is used, so a control that is gone is skipped and not called.
        if (std::find(m_Controls.begin(), m_Controls.end(), control) == m_Controls.end())
            continue;
        if (control->IsPointInsideSelf(p, event))
            touch.fHandled = 1;
        // MouseUp is sent even if the finger ended outside the control, since a control that got a
        // press needs its release. The position only decides whether the touch counts as handled.
        chain = ChainBuffers(chain, control->MouseUp(event));
        control->MinSelect();
        control->SetRefresh();
        control->Release();
    }
}

// Turns a touch packet into mouse-like calls on the controls. m_ActiveTouches maps a finger's ID
// to its held controls and last point, so several fingers can drag different controls at once. The
// return value is always 0; the outcome is in handled and in the fHandled marks.
int CStandardGUI_X::DoTouch(ZPAPI_1::ZCTouchEventData* touches, bool& handled)
{
    if (!touches)
        return 0;
    // The count comes from the host and is held between 0 and kMaxTouches: -3 becomes 0, and a
    // larger count cannot run past the array.
    const int count =
        std::min<int>(std::max<int>(touches->fNumTouches, 0), ZPAPI_1::ZCTouchEventData::kMaxTouches);
    BUFFER_HEADER* chain = nullptr;
    // One event record serves all touches in turn, so its position, delta and button state must be
    // set again for each of them.
    ZTEvent& record = m_TouchEvent;
    for (int i = 0; i < count; ++i)
    {
        ZPAPI_1::ZCTouch& touch = touches->fTouches[i];
        if (touch.fHandled)
            continue;
        const ZCPoint2D<short> p(touch.fH, touch.fV);
        auto known = m_ActiveTouches.find(touch.fID);
        // A finger without a track has no earlier point, so previous equals p and the delta is
        // zero.
        ZCPoint2D<short> previous = p;
        ZCPoint2D<short> delta(0, 0);
        if (known != m_ActiveTouches.end())
        {
            previous = known->second.m_LastPoint;
            delta =
                ZCPoint2D<short>(static_cast<short>(p.h - previous.h), static_cast<short>(p.v - previous.v));
            // The track moves on to the new point here, while previous keeps the old one for
            // GetDelta in the move branch below.
            known->second.m_LastPoint = p;
        }
        record.mouseLocation = p;
        record.mouseDelta = delta;
        record.spare0 = touch.fExtra1;
        record.spare1 = touch.fExtra2;
        m_TouchAnalyzer.SubmitEvent(touches);
        record.ResetMouseButtonState();
        if (m_TouchAnalyzer.IsCurrentTouchIsDoubleTouchEvent())
            record.SetMouseClickCount(static_cast<E::ZEClickCount>(5));
        else
        {
            record.SetMouseClickCount(static_cast<E::ZEClickCount>(4));
            record.SetMouseButtonPressed(E::eMouseButtonLeft, true);
        }

        if (touch.fFlags & E::eTouchDown)
        {
            // A new finger drops the selection left by earlier input, and the controls are redrawn
            // in their unselected state.
            if (!m_SelectedControls.empty())
            {
                for (cControl_X* control : m_SelectedControls)
                {
                    control->MinSelect();
                    control->SetRefresh();
                }
                m_SelectedControls.clear();
                m_ActiveControl = nullptr;
                m_RectSelectionLevel = 0;
            }
            m_MouseDownPoint = p;
            bool hide = false;
            ModifyToolBarControlsOnTouchDown(&record, touch, hide);
            if (!touch.fHandled)
            {
                DoTouch_Self(&record);
                std::vector<cControl_X*> held;
                for (cControl_X* control : m_Controls)
                {
                    int minimum = 0, maximum = 0;
                    control->GetMinMax(&minimum, &maximum);
                    // A control whose maximum is not above zero has no range to change and is
                    // passed over.
                    if (maximum <= 0 || !control->IsPointInsideSelf(p, &record))
                        continue;
                    touch.fHandled = 1;
                    zxUndo::ZTUndoManagerType manager = InputUndoManager();
                    // The undo event has to come before MouseDown, which may already change the
                    // value.
                    if (manager && control->AreRegisterdParamsSavable())
                        zxUndo::API::AddUndoEvent(manager, control->GetNamePtr());
                    ZTLimits zero;
                    chain = ChainBuffers(chain, control->MouseDown(&record, &zero, hide));
                    handled = true;
                    if (touch.fFlags & E::eTouchAddToSelection)
                        control->MaxSelect();
                    else
                        control->SetSelection(2, true);
                    control->SetRefresh();
                    // There is no break after a hit: where controls overlap, the finger presses
                    // and holds all those under the point.
                    held.push_back(control);
                }
                // The track is stored even if nothing was hit. While the map is not empty the
                // mouse handlers ignore input, so a finger on an empty area blocks them as well. A
                // second down with the same ID adds its controls to the existing track.
                known = m_ActiveTouches.find(touch.fID);
                if (known == m_ActiveTouches.end())
                    m_ActiveTouches[touch.fID] = CTrackTouch{held, p};
                else
                    known->second.m_Controls.insert(known->second.m_Controls.end(), held.begin(), held.end());
            }
        }
        if (touch.fFlags & E::eTouchUp)
        {
            record.SetMouseButtonPressed(E::eMouseButtonLeft, true);
            ModifyToolBarControlsOnTouchUp(&record, touch);
            // Every ended touch leaves the map, also when a toolbar button took its end: a track left
            // behind would keep its controls touched and the mouse ignored for good.
            known = m_ActiveTouches.find(touch.fID);
            if (known != m_ActiveTouches.end())
            {
                // The track is copied and erased before the release runs, so code called from
                // MouseUp already finds this finger gone.
                CTrackTouch track = known->second;
                m_ActiveTouches.erase(known);
                ReleaseTouchControls(&record, track, p, touch, chain);
                handled = true;
            }
        }
        // The flags are tested one by one, as a touch may carry several. If it also ended in this
        // packet, its track is gone by now and the move is ignored.
        if (touch.fFlags & E::eTouchMoved)
        {
            known = m_ActiveTouches.find(touch.fID);
            if (known != m_ActiveTouches.end())
            {
                // A copy, so that a change to the track during MouseDrag cannot upset the loop.
                const std::vector<cControl_X*> controls = known->second.m_Controls;
                for (cControl_X* control : controls)
                {
                    if (std::find(m_Controls.begin(), m_Controls.end(), control) == m_Controls.end())
                        continue;
                    if (control->IsPointInsideSelf(p, &record))
                        touch.fHandled = 1;
                    double dh = 0, dv = 0;
                    control->GetDelta(p, previous, dh, dv);
                    ZTLimits zero;
                    chain = ChainBuffers(chain, control->MouseDrag(&record, dh, dv, &zero));
                }
                handled = true;
            }
        }
    }
    // What the touches of this packet produced goes out in one call, after the last of them was
    // processed.
    if (chain)
    {
        ExecuteAndDisposeBuffer(&chain);
        handled = true;
    }
    m_TouchAnalyzer.SubmitEvent(touches);
    return 0;
}
