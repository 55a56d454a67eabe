// The fixture of the GUI tests that need the application but no main window: a plain frame of the
// suite's title, place and size, shown on screen for every test and destroyed after it.
#pragma once

#include "tests/app/TQAppBench.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

namespace tq_app_test
{

// The program's environment is ProgramEnvironment(), which the suite's main sets.
class TQPlainFrameTest : public ::testing::Test
{
protected:
    TQPlainFrameTest(const char* title, const wxPoint& place, const wxSize& size)
        : m_Title(title), m_Place(place), m_Size(size)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(ProgramEnvironment()->ok());
        m_pFrame = new wxFrame(nullptr, wxID_ANY, m_Title, m_Place, m_Size);
        m_pFrame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_pFrame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            m_pFrame->Destroy();
        m_pFrame = nullptr;
        Pump(20);
    }

    TrelliqApp& App() const { return ProgramEnvironment()->App(); }

    wxFrame* m_pFrame = nullptr;

private:
    const char* m_Title;
    wxPoint m_Place;
    wxSize m_Size;
};

} // namespace tq_app_test
