// The hover state.
#include "framework/gui/drawables/ZCMouseHover.h"

#include "framework/gui/clock/ZUGuiClock.h"

// Keeps a small state machine for the hover text. Pointer, button and key calls change the state
// through MoveTo, which also remembers the state before it and, for timed states, the start time.
// GetHoverVisibility has to be called repeatedly, because it is what ends the timed states.
ZCMouseHover::~ZCMouseHover() = default;

void ZCMouseHover::MoveTo(double state, bool start)
{
    m_PreviousState = m_State;
    m_State = state;
    if (start)
        m_LastStart = zxZefraV9_7::Utils::GetGuiSecondsCount();
}

void ZCMouseHover::SetMouseHover()
{
    // With m_Enabled false the text skips the pending state and its delay.
    if (m_State == eNothing)
        m_Enabled ? MoveTo(ePending, true) : MoveTo(eShown, false);
    else if (m_State == eShownForAWhile)
        MoveTo(eShown, false);
}

void ZCMouseHover::ClearMouseHover()
{
    if (m_State == ePending || m_State == eShown)
        MoveTo(eNothing, false);
}

void ZCMouseHover::SetKeyOnHover()
{
    // A key during the wait shows the text as a hover would; otherwise it starts or restarts the
    // timed display.
    if (m_State == ePending)
        MoveTo(eShown, false);
    else if (m_State == eNothing || m_State == eShownForAWhile)
        MoveTo(eShownForAWhile, true);
}

void ZCMouseHover::SetMouseDownOnHover()
{
    if (m_State == eNothing || m_State == ePending)
        MoveTo(eShown, false);
}

void ZCMouseHover::SetMouseUpOnHover()
{
    // Only a text that went straight from nothing to shown gets the timed ending; one that came
    // through pending stays until the hover is cleared.
    if (m_State == eShown && m_PreviousState == eNothing)
        MoveTo(eShownForAWhile, true);
}

bool ZCMouseHover::IsHoverToBeCleaned() const
{
    // Stays true until the next state change, since asking doesn't reset m_PreviousState.
    return m_State == eNothing && (m_PreviousState == eShown || m_PreviousState == eShownForAWhile);
}

bool ZCMouseHover::GetHoverVisibility()
{
    if (m_Enabled && (m_State == ePending || m_State == eShownForAWhile))
    {
        // The comparison is strict: with a start at 10.0, a call at 11.0 still waits and one at
        // 11.5 is due.
        const bool due =
            m_ShowAtOnce || zxZefraV9_7::Utils::GetGuiSecondsCount() - m_LastStart > kDelaySeconds;
        if (due)
        {
            if (m_State == ePending)
                MoveTo(eShown, false);
            else
            {
                // ClearMouseHover as defined in this class ignores state 3, so the two assignments
                // below make the move and leave 3 as the previous state for IsHoverToBeCleaned.
                ClearMouseHover();
                m_PreviousState = m_State;
                m_State = eNothing;
            }
        }
    }
    return m_State == eShown || m_State == eShownForAWhile;
}
