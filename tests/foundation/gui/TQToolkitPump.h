// Running the toolkit's loop from a GUI test: its pending events, the main context's sources (the
// toolkit paints from its frame clock, which the loop's pending test does not see), idle handling,
// and the engine's plug-in view timers at least every 10 ms when the program has them.
#pragma once

#include <dlfcn.h>
#include <glib.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

namespace tq_gui_test
{

inline void Pump(int milliseconds = 50)
{
    typedef int (*RunTimers)(void);
    static const auto runTimers = reinterpret_cast<RunTimers>(::dlsym(RTLD_DEFAULT, "TQCRunTimers"));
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
        if (runTimers != nullptr)
            runTimers();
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
