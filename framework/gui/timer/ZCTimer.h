// ZCTimer: a repeating tick for a GUI object on the run loop of the thread that starts it; a derived
// class supplies YourCallbackFunc, Start and Stop switch the system timer on and off.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace Utils
{

class ZCTimer
{
public:
    // The interval in seconds, fixed for the timer's life; the timer does not start.
    explicit ZCTimer(double intervalSeconds);
    ZCTimer(const ZCTimer&) = delete;
    ZCTimer& operator=(const ZCTimer&) = delete;
    // Stops the timer when it runs.
    virtual ~ZCTimer();

    // Starts the repeating timer (first tick one interval from now); nothing when it runs. 0.
    ZTErr Start();
    // Stops and frees the timer; nothing when stopped. 0.
    ZTErr Stop();
    bool IsRunning() const { return m_TimerHandle != 0; }
    double GetInterval() const { return m_Interval; }

    // Called on every tick, on the run loop of the thread that called Start.
    virtual void YourCallbackFunc() = 0;

private:
    double m_Interval;
    long m_TimerHandle;
};

} // namespace Utils
} // namespace zxZefraV9_7
