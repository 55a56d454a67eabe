// ZCTouchEventCorrelationAnalyzer: the snapshots of the touches and the double-touch test.
#include "framework/gui/touch/ZCTouchEventCorrelationAnalyzer.h"

#include "pluginapi/ZCTouchEventData.h"

namespace zxZefraV9_7
{

// Keeps three snapshots of touches, each stamped on arrival by the given clock or the system time.
// SubmitEvent shifts the current snapshot to the previous one and saves it as the last release if
// it was one; the double-touch test then compares the current release with that saved one. Events
// must be submitted in the order they happen, and the test asked after the release is submitted.
ZCTouchEventCorrelationAnalyzer::ZCTouchEventCorrelationAnalyzer(ZTClock clock, void* clockContext)
    : m_Clock(clock), m_ClockContext(clockContext)
{
    const UMicroseconds now = Now();
    m_Previous.time = now;
    m_LastUp.time = now;
    m_Current.time = now;
}

UMicroseconds ZCTouchEventCorrelationAnalyzer::Now() const
{
    if (m_Clock != nullptr)
        return UMicroseconds(m_Clock(m_ClockContext));
    UMicroseconds now;
    now.ReadTime();
    return now;
}

void ZCTouchEventCorrelationAnalyzer::SubmitEvent(const ZPAPI_1::ZCTouchEventData* event)
{
    if (event == nullptr)
        return;
    m_Previous = m_Current;
    // The first entry of the list, whatever the event's count says.
    const ZPAPI_1::ZCTouch& touch = event->fTouches[0];
    m_Current.x = touch.fH;
    m_Current.y = touch.fV;
    m_Current.moved = (touch.fFlags & ZPAPI_1_Enums::eTouchMoved) != 0;
    m_Current.down = (touch.fFlags & ZPAPI_1_Enums::eTouchDown) != 0;
    m_Current.up = (touch.fFlags & ZPAPI_1_Enums::eTouchUp) != 0;
    m_Current.flag8 = (touch.fFlags & ZPAPI_1_Enums::eTouchFlag8) != 0;
    m_Current.flag16 = (touch.fFlags & ZPAPI_1_Enums::eTouchAddToSelection) != 0;
    m_Current.time = Now();
    // Looks at the previous touch, not the current one, so a release is never compared with
    // itself. For down, up, down, up, the second down stores the first up here, and the second up
    // is then measured against it.
    if (m_Previous.up)
        m_LastUp = m_Previous;
}

namespace
{

int16_t Distance(int16_t a, int16_t b)
{
    // The difference is cut to 16 bits. A result of -32768 has no positive counterpart and stays
    // negative, but the caller's unsigned cast reads it as 32768, far over the distance limit.
    const int16_t d = static_cast<int16_t>(a - b);
    return static_cast<int16_t>(d < 0 ? -d : d);
}

} // namespace

bool ZCTouchEventCorrelationAnalyzer::IsCurrentTouchIsDoubleTouchEvent() const
{
    if (!m_Current.up)
        return false;
    const uint64_t elapsed =
        static_cast<uint64_t>(m_Current.time.GetValue()) - static_cast<uint64_t>(m_LastUp.time.GetValue());
    // Whole milliseconds, rounded down: 500999 microseconds count as 500 and still pass, 501000 do
    // not.
    const uint32_t milliseconds = static_cast<uint32_t>(elapsed / 1000u);
    if (milliseconds > kMaxDoubleTouchMilliseconds)
        return false;
    // The 16-bit absolute difference, as the GUI's coordinates are short.
    const uint16_t dx = static_cast<uint16_t>(Distance(m_Current.x, m_LastUp.x));
    const uint16_t dy = static_cast<uint16_t>(Distance(m_Current.y, m_LastUp.y));
    return dx <= kMaxDoubleTouchDistance && dy <= kMaxDoubleTouchDistance;
}

bool ZCTouchEventCorrelationAnalyzer::IsFlagOn(const ZPAPI_1::ZCTouchEventData* event,
                                               ZPAPI_1_Enums::ZETouchFlags flags)
{
    return event != nullptr && (event->fTouches[0].fFlags & flags) != 0;
}

} // namespace zxZefraV9_7
