// ShellProcessPaths: the paths the build gave.
#include "peers/shell/process/ShellProcessPaths.h"

// Returns four paths that are fixed as macros when the code is compiled, so nothing is looked up
// at run time.
std::string ShellProcessPaths::ChainerModule()
{
    return TQ_SHELL_CHAINER_MODULE;
}

std::string ShellProcessPaths::TestDSP()
{
    return TQ_SHELL_TEST_DSP;
}

std::string ShellProcessPaths::TestPlugIns()
{
    return TQ_SHELL_TEST_PLUGINS;
}

std::string ShellProcessPaths::StockPlugIns()
{
    return TQ_SHELL_STOCK_PLUGINS;
}
