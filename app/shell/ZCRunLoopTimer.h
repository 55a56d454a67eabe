// ZCRunLoopTimer: runs the engine library's run-loop timers (the plug-in views' idle timers and the
// repeat timers of the plug-in GUIs it hosts) from the toolkit's loop, which alone runs on the GUI
// thread: a one-shot timer re-armed for the engine's next due time, at most 10 ms away. Toolkit
// timers fire inside modal loops too, so plug-in views go on drawing while a dialog is up.
#pragma once

#include <wx/timer.h>

class ZCRunLoopTimer : public wxTimer
{
public:
    ZCRunLoopTimer() = default;

    // Arms the first pass at once; the passes go on while the application holds an engine.
    void StartRunning();
    // The delay before the next pass for the engine's answer: msToNext, kept within 1 to 10 ms;
    // 10 ms when no timer is pending (-1).
    static int NextDelay(int msToNext);

    void Notify() override;

    // Passes made so far, and the longest delay the timer was armed with.
    unsigned long m_nPasses = 0;
    int m_nLongestDelay = 0;

private:
    void Arm(int milliseconds);

    // Set while a pass runs: a pass that starts inside one (a modal loop of a plug-in's timer) only
    // re-arms the timer.
    bool m_bRunning = false;
};
