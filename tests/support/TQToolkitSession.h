// The toolkit on a display of the test program's own: an Xvfb display, wxWidgets started on it with
// the application object a GUI test environment gives, and an event loop made the active one; taken
// down in the reverse order.
#pragma once

#include "tests/support/TQPrivateDisplay.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <memory>

namespace tq_test
{

class TQToolkitSession
{
public:
    TQToolkitSession() = default;
    TQToolkitSession(const TQToolkitSession&) = delete;
    TQToolkitSession& operator=(const TQToolkitSession&) = delete;
    ~TQToolkitSession() { Stop(); }

    // Starts the display and the toolkit with the application object (which the toolkit takes over),
    // the program named as given (a literal: the toolkit keeps the pointer); withOnInit: the
    // application's OnInit runs too, and its OnExit before the toolkit ends. False when the display
    // or the toolkit did not start; nothing is then taken down but the display.
    bool Start(wxApp* app, const char* name, bool withOnInit = false)
    {
        m_Display = std::make_unique<TQPrivateDisplay>();
        static int argc = 1;
        static char* argv[] = {nullptr, nullptr};
        argv[0] = const_cast<char*>(name);
        wxApp::SetInstance(app);
        m_WithOnInit = withOnInit;
        m_Ok = m_Display->ok() && wxEntryStart(argc, argv) && (!withOnInit || wxTheApp->CallOnInit());
        if (m_Ok)
        {
            m_Loop = std::make_unique<wxGUIEventLoop>();
            wxEventLoopBase::SetActive(m_Loop.get());
        }
        return m_Ok;
    }

    void Stop()
    {
        if (m_Ok)
        {
            wxEventLoopBase::SetActive(nullptr);
            m_Loop.reset();
            if (m_WithOnInit)
                wxTheApp->OnExit();
            wxEntryCleanup();
            m_Ok = false;
        }
        m_Display.reset();
    }

    bool ok() const { return m_Ok; }

private:
    std::unique_ptr<TQPrivateDisplay> m_Display;
    std::unique_ptr<wxGUIEventLoop> m_Loop;
    bool m_WithOnInit = false;
    bool m_Ok = false;
};

} // namespace tq_test
