// A test program's display and toolkit, around its tests.
#include "tests/support/TQDialogSeamMain.h"

#include "tests/support/TQPrivateDisplay.h"

#include <wx/app.h>
#include <wx/init.h>

#include <gtest/gtest.h>

namespace
{

bool g_Ready = false;

} // namespace

bool tq_test::ToolkitReady()
{
    return g_Ready;
}

int tq_test::RunTestsWithToolkit(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    static char name[] = "gui_test";
    static char* args[] = {name, nullptr};
    int count = 1;
    // Set before wxEntryStart, which then uses this object instead of looking for an application
    // factory.
    wxApp::SetInstance(new wxApp);
    // Stops at the first failure, so wxWidgets is not started without a display; the tests run
    // either way and can ask ToolkitReady().
    g_Ready = display.ok() && wxEntryStart(count, args) && wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    if (g_Ready)
    {
        g_Ready = false;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}
