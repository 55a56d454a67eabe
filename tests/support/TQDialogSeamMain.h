// The main() of a GoogleTest program whose tests show windows and dialogs (and answer them through
// the dialog seam): an Xvfb display of the program's own with wxWidgets started on it. Tests skip
// themselves when ToolkitReady() is false.
#pragma once

namespace tq_test
{

// Starts the display and the toolkit, runs every test, then cleans the toolkit up.
int RunTestsWithToolkit(int argc, char** argv);
// True while the toolkit runs on the program's display.
bool ToolkitReady();

} // namespace tq_test

#define TQ_MAIN_WITH_TOOLKIT()                                                                               \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return tq_test::RunTestsWithToolkit(argc, argv);                                                     \
    }
