// The fixture of the engine's GUI tests: an engine fixture (EngineTest's own set-up, which starts the
// engine without a display) with the display given back afterwards, and a host frame holding one
// shown view of the suite's size on the program's own Xvfb display. Without a display every test is
// skipped. A suite's own SetUp calls this one first and returns when it skipped or failed fatally;
// its own TearDown ends with this one, which destroys the frame before the engine fixture's end.
#pragma once

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tq_engine_test
{

template <class EngineFixture> class TQEngineGuiTest : public EngineFixture
{
public:
    // The program's display and toolkit; its main makes it and adds it as a global environment.
    static tq_gui_test::GuiEnvironment*& Environment()
    {
        static tq_gui_test::GuiEnvironment* environment = nullptr;
        return environment;
    }

protected:
    TQEngineGuiTest(int width, int height) : m_Width(width), m_Height(height) {}

    void SetUp() override
    {
        if (Environment() == nullptr || !Environment()->ok())
            GTEST_SKIP() << "no display";
        // The engine's fixture starts it without a display; the window and xdotool need it back.
        const char* display = std::getenv("DISPLAY");
        const std::string kept = display != nullptr ? display : "";
        EngineFixture::SetUp();
        if (!kept.empty())
            tq_coreaudio::SetEnvironmentVariable("DISPLAY", kept.c_str());
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        m_Frame = tq_gui_test::MakeHostFrame(m_Width, m_Height);
        m_View = new wxPanel(m_Frame, wxID_ANY, wxPoint(0, 0), wxSize(m_Width, m_Height));
        m_View->Show();
        tq_gui_test::Pump(100);
    }
    void TearDown() override
    {
        if (m_Frame != nullptr)
        {
            m_Frame->Destroy();
            tq_gui_test::Pump(50);
        }
        EngineFixture::TearDown();
    }

    wxFrame* m_Frame = nullptr;
    // The view the test's windows go into.
    wxPanel* m_View = nullptr;

private:
    int m_Width;
    int m_Height;
};

} // namespace tq_engine_test
