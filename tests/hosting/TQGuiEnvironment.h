// The hosting GUI tests' environment: an Xvfb display of the program's own, wxWidgets started on it
// with an event loop, the pump that runs that loop and the run-loop timers, and a host frame.
#pragma once

#include "tests/support/TQToolkitSession.h"

#include <CoreFoundation/CFRunLoop.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace tq_gui_test
{

class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_Toolkit.Start(new wxApp, "hosting_gui", true); }
    void TearDown() override { m_Toolkit.Stop(); }
    bool ok() const { return m_Toolkit.ok(); }

private:
    tq_test::TQToolkitSession m_Toolkit;
};

// Runs the toolkit's loop and this thread's run loop (the idle timers) for a while.
inline void Pump(int milliseconds = 50)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (loop && loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessIdle();
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    } while (std::chrono::steady_clock::now() < end);
}

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    for (int waited = 0; waited < milliseconds && !done(); waited += 20)
        Pump(20);
    return done();
}

// A shown host frame with a client area of the size.
inline wxFrame* MakeHostFrame(int width = 400, int height = 300)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(width, height);
    frame->Show();
    PumpUntil([frame] { return frame->IsShownOnScreen(); });
    Pump(100);
    return frame;
}

// The colour of one screen pixel, read back from the display.
inline wxColour PixelAt(const wxPoint& screenPoint)
{
    wxScreenDC screen;
    wxBitmap shot(1, 1);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, 1, 1, &screen, screenPoint.x, screenPoint.y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = shot.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

} // namespace tq_gui_test

#define TQ_MAIN_WITH_GUI_ENVIRONMENT(env)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        env = new tq_gui_test::GuiEnvironment;                                                               \
        ::testing::AddGlobalTestEnvironment(env);                                                            \
        return RUN_ALL_TESTS();                                                                              \
    }
