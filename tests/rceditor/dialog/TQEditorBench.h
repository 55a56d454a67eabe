// The GUI test bench of the mapping editor: a display of the program's own, the toolkit started with
// the editor's application object (its start-up not run) and an event loop, the editor's pictures,
// the loop pump, xdotool for real pointer and key events, and pixels read back from the X server.
#pragma once

#include <stdlib.h>

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rceditor/controls/TQRCCustomEvents.h"
#include "rceditor/dialog/TQRCEditorApp.h"
#include "rceditor/resources/TQRCEditorResources.h"
#include "tests/support/TQScreenPixels.h"
#include "tests/support/TQToolkitPump.h"
#include "tests/support/TQToolkitSession.h"
#include "tests/support/TQXdotool.h"

namespace tq_editor_test
{

class EditorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (m_Toolkit.Start(new TQRCEditorApp, "rceditor_guitest"))
        {
            TQRCSetDisplayScale(0.75f);
            TQRCRegisterPictures();
        }
    }
    void TearDown() override { m_Toolkit.Stop(); }
    bool ok() const { return m_Toolkit.ok(); }

private:
    tq_test::TQToolkitSession m_Toolkit;
};

using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;
using tq_gui_test::Shot;

// Runs xdotool with the arguments, split at their blanks (on this program's display); true when it
// succeeded. A window name with blanks goes as one argument of the vector form.
inline bool XDo(const std::string& words)
{
    return tq_test::XdotoolWords(words) == 0;
}
inline bool XDo(const std::vector<std::string>& arguments)
{
    return tq_test::Xdotool(arguments) == 0;
}

// A point of a window in screen coordinates, for xdotool.
inline std::string ScreenPoint(wxWindow* window, int x, int y)
{
    const wxPoint at = window->ClientToScreen(wxPoint(x, y));
    return std::to_string(at.x) + " " + std::to_string(at.y);
}

} // namespace tq_editor_test

#define TQ_EDITOR_GUITEST_MAIN(env)                                                                          \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        env = new tq_editor_test::EditorEnvironment;                                                         \
        ::testing::AddGlobalTestEnvironment(env);                                                            \
        return RUN_ALL_TESTS();                                                                              \
    }
