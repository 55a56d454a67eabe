// ZCTimer: Start and Stop over the run-loop timers of the utilities.
#include "framework/gui/timer/ZCTimer.h"

#include "foundation/system/ZUTimers.h"

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// The value a timer was registered with is the address of its object.
void TimerCallbackProc(long value)
{
    reinterpret_cast<ZCTimer*>(value)->YourCallbackFunc();
}

} // namespace

ZCTimer::ZCTimer(double intervalSeconds) : m_Interval(intervalSeconds), m_TimerHandle(0) {}

ZCTimer::~ZCTimer()
{
    Stop();
}

ZTErr ZCTimer::Start()
{
    if (m_TimerHandle == 0)
        return StartTimer(m_Interval, &TimerCallbackProc, reinterpret_cast<long>(this), m_TimerHandle);
    return eNoErr;
}

ZTErr ZCTimer::Stop()
{
    if (m_TimerHandle != 0)
        StopTimer(m_TimerHandle);
    return eNoErr;
}

} // namespace Utils
} // namespace zxZefraV9_7
