// The application environment: wxWidgets brought up inside a process that did not start it (an
// installer, a plug-in host), and the application event loop, run until it is told to stop.
#pragma once

// Makes sure the toolkit is running: true when the process has a GUI application object already,
// or one of the stand-in's own could be started now (it then lasts as long as the process, and the
// code that started it stays loaded). False without a display, then and on every later call.
bool NSApplicationLoad();

class NSApplication
{
public:
    // The one object of the process.
    static NSApplication* sharedApplication();

    // Runs the toolkit's event loop until stop() (from a handler inside it); returns at once when
    // stop() came while no loop was running. The environment must be loaded.
    void run();
    // Ends the innermost run() once the current event is handled.
    void stop();
    bool isRunning() const;

private:
    NSApplication() = default;
    class Loop;
    Loop* m_Loop = nullptr;
    bool m_StopPending = false;
};
