// ZCTouchEventCorrelationAnalyzer: remembers the last touches submitted to a plug-in GUI, so that a
// double touch (two taps released at nearly the same place in quick succession) is told from a
// single one.
#pragma once

#include "foundation/text/time/UMicroseconds.h"
#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstdint>

namespace ZPAPI_1
{
struct ZCTouchEventData;
}

namespace zxZefraV9_7
{

class ZCTouchEventCorrelationAnalyzer
{
public:
    // Releases at most this far apart in time (ms) and in each direction (points) make a double touch.
    static constexpr uint32_t kMaxDoubleTouchMilliseconds = 500;
    static constexpr int kMaxDoubleTouchDistance = 29;

    // The present time in microseconds; the time of day unless another clock is given.
    typedef int64_t (*ZTClock)(void* context);

    explicit ZCTouchEventCorrelationAnalyzer(ZTClock clock = nullptr, void* clockContext = nullptr);

    // Records the event's first touch as the current one; an event that is null records nothing.
    void SubmitEvent(const ZPAPI_1::ZCTouchEventData* event);
    bool IsCurrentTouchIsDoubleTouchEvent() const;
    // Whether the flag word of the event's first touch has any of the bits.
    static bool IsFlagOn(const ZPAPI_1::ZCTouchEventData* event, ZPAPI_1_Enums::ZETouchFlags flags);

    struct ZSTouchSnapshot
    {
        int16_t x = 0;
        int16_t y = 0;
        bool up = false;
        bool down = false;
        bool moved = false;
        bool flag8 = false;
        bool flag16 = false;
        UMicroseconds time;
    };
    const ZSTouchSnapshot& GetPrevious() const { return m_Previous; }
    const ZSTouchSnapshot& GetLastUp() const { return m_LastUp; }
    const ZSTouchSnapshot& GetCurrent() const { return m_Current; }

private:
    UMicroseconds Now() const;

    ZSTouchSnapshot m_Previous;
    ZSTouchSnapshot m_LastUp;
    ZSTouchSnapshot m_Current;
    ZTClock m_Clock;
    void* m_ClockContext;
};

} // namespace zxZefraV9_7
