// Running the toolkit's loop from a GUI test: its pending events, the main context's sources (the
// toolkit paints from its frame clock, which the loop's pending test does not see), idle handling,
// and whatever a program's bench adds to every turn (the application's bench runs the engine's
// plug-in view timers there, at least every 10 ms).
#pragma once

#include <glib.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

namespace tq_gui_test
{

// Work run once every turn of the pump; empty unless a bench sets it.
inline std::function<void()>& PumpTurnHook()
{
    static std::function<void()> hook;
    return hook;
}

inline void Pump(int milliseconds = 50)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        for (int i = 0; i < 100 && loop && loop->Pending(); ++i)
            loop->Dispatch();
        for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i)
            g_main_context_iteration(nullptr, FALSE);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (PumpTurnHook())
            PumpTurnHook()();
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < end);
}

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    for (int waited = 0; waited < milliseconds && !done(); waited += 10)
        Pump(10);
    return done();
}

} // namespace tq_gui_test
