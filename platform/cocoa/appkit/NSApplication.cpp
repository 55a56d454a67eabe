// The application environment and its event loop on wxWidgets.
#include <AppKit/NSApplication.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <dlfcn.h>

#include <cstdlib>

class NSApplication::Loop : public wxGUIEventLoop
{
};

namespace
{

// Keeps the file that holds this code mapped for the rest of the process: the toolkit started here
// calls into it (and into the toolkit libraries it brought in) until the process ends, even after
// its bundle is unloaded.
void StayLoaded()
{
    Dl_info where;
    if (dladdr(reinterpret_cast<void*>(&NSApplicationLoad), &where) != 0 && where.dli_fname != nullptr)
        dlopen(where.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

bool NSApplicationLoad()
{
    static bool startedHere = false;
    static bool failedHere = false;
    if (startedHere)
        return true;
    // A toolkit that could not start once is not tried again: each attempt costs memory it keeps.
    if (failedHere)
        return false;
    wxAppConsole* app = wxApp::GetInstance();
    if (app != nullptr)
        return app->IsGUI();
    // Without a display named the toolkit cannot start; it is not asked to try.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
    {
        failedHere = true;
        return false;
    }
    static int argc = 1;
    static char name[] = "installer";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        // wxEntryStart leaves the application object behind when the toolkit cannot start.
        if (wxApp::GetInstance() != nullptr)
        {
            delete wxApp::GetInstance();
            wxApp::SetInstance(nullptr);
        }
        failedHere = true;
        return false;
    }
    if (!wxTheApp->CallOnInit())
    {
        wxEntryCleanup();
        failedHere = true;
        return false;
    }
    StayLoaded();
    startedHere = true;
    return true;
}

NSApplication* NSApplication::sharedApplication()
{
    static NSApplication* application = new NSApplication;
    return application;
}

void NSApplication::run()
{
    if (m_StopPending)
    {
        m_StopPending = false;
        return;
    }
    Loop loop;
    Loop* outer = m_Loop;
    m_Loop = &loop;
    {
        wxEventLoopActivator activate(&loop);
        loop.Run();
    }
    m_Loop = outer;
}

void NSApplication::stop()
{
    if (m_Loop != nullptr)
        m_Loop->ScheduleExit(0);
    else
        m_StopPending = true;
}

bool NSApplication::isRunning() const
{
    return m_Loop != nullptr;
}
