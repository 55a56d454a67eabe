// Running the engine library's run-loop timers from the toolkit's loop.
#include "app/shell/ZCRunLoopTimer.h"

#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"

namespace
{
const int kLongestDelay = 10;
}

void ZCRunLoopTimer::StartRunning()
{
    Arm(1);
}

int ZCRunLoopTimer::NextDelay(int msToNext)
{
    if (msToNext < 0 || msToNext > kLongestDelay)
        return kLongestDelay;
    // A timer already due runs at the next turn of the loop, not in a loop of its own.
    return msToNext < 1 ? 1 : msToNext;
}

void ZCRunLoopTimer::Arm(int milliseconds)
{
    if (milliseconds > m_nLongestDelay)
        m_nLongestDelay = milliseconds;
    StartOnce(milliseconds);
}

void ZCRunLoopTimer::Notify()
{
    void* engine = gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
    // Without an engine (closed at shut-down) the passes end for good.
    if (engine == nullptr)
        return;
    if (m_bRunning)
    {
        Arm(kLongestDelay);
        return;
    }
    m_bRunning = true;
    int msToNext = -1;
    ++m_nPasses;
    if (TQCRunTimers(engine, &msToNext) != 0)
        msToNext = -1;
    m_bRunning = false;
    Arm(NextDelay(msToNext));
}
