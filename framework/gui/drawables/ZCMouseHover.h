// ZCMouseHover: when a control's value text that shows only on hover becomes visible (after the
// pointer rested on the control for more than a second, or at once) and when it hides again.
#pragma once

class ZCMouseHover
{
public:
    // 0 nothing shown, 1 pending, 2 shown on hover, 3 shown for a while after a key or value change.
    enum : int
    {
        eNothing = 0,
        ePending = 1,
        eShown = 2,
        eShownForAWhile = 3
    };
    static constexpr double kDelaySeconds = 1.0;

    explicit ZCMouseHover(bool showAtOnce = false) : m_ShowAtOnce(showAtOnce) {}
    virtual ~ZCMouseHover();

    virtual void SetMouseHover();
    virtual void ClearMouseHover();
    virtual void SetKeyOnHover();
    virtual void SetMouseDownOnHover();
    virtual void SetMouseUpOnHover();

    // A shown text has just gone: its pixels must be repainted.
    bool IsHoverToBeCleaned() const;
    // Advances the state by the clock; whether the text is to be shown.
    bool GetHoverVisibility();

    double GetState() const { return m_State; }
    double GetPreviousState() const { return m_PreviousState; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    void MoveTo(double state, bool start);

    double m_LastStart = 0;
    double m_State = eNothing;
    double m_PreviousState = eNothing;
    bool m_Enabled = true;
    bool m_ShowAtOnce;
};
