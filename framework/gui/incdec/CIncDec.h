// CIncDec: the GUI tree's "IncDec": a push button that steps its parameters by a fixed amount when
// pressed and, held, again on every tick of its 0.1 s repeat timer from the seventh on (about 0.7 s
// after the press); it shows released while the pointer is off it, and stops repeating until it
// comes back. Drawn as the two-picture toggle.
#pragma once

#include "framework/gui/timer/ZCTimer.h"
#include "framework/gui/toggles/CToggle_X.h"

#include <cstdint>

class CIncDec : public CToggle_X, public zxZefraV9_7::Utils::ZCTimer
{
public:
    // The repeat interval in seconds, and the tick of the first repeat.
    static constexpr double kInterval = 0.1;
    static constexpr int32_t kFirstRepeatTick = 7;

    explicit CIncDec(CStandardGUI_X* gui);
    // The step, states and location; a stopped timer of its own.
    CIncDec(const CIncDec& other);
    // Stops the timer.
    ~CIncDec() override;

    cControl_X* Clone() const override { return new CIncDec(*this); }
    // The toggle's finish, released.
    int FinishCreateSelf() override;
    // "Constant" (the step), then the toggle's pictures.
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // With the left button: pushed, one step, the timer started; its buffers answered.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // Keeps the pointer's place for the ticks.
    BUFFER_HEADER* MouseDragSelf(ZTEvent* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;
    // The timer stopped, released.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    // One step of every registration by the step (to the next state whose value differs), chained.
    virtual BUFFER_HEADER* UpdateValue();
    // One tick (the timer's callback): pushed while the pointer is inside; from the seventh tick on a
    // step whose buffers go to the DSP at once.
    void YourCallbackFunc() override;

    double GetStep() const { return m_Step; }
    void SetStep(double step) { m_Step = step; }
    int32_t GetTickCount() const { return m_TickCount; }
    bool IsInsideNow() const { return m_InsideNow; }
    const zxZefraV9_7::ZCPoint2D<short>& GetLastLocation() const { return m_LastLocation; }

private:
    double m_Step;
    bool m_InsideBefore;
    bool m_InsideNow;
    int32_t m_TickCount;
    zxZefraV9_7::ZCPoint2D<short> m_LastLocation;
};
