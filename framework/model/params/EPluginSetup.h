// EPluginSetup: which of a plug-in's two setups an operation means.
#pragma once

namespace zxZefraV9_7
{

enum EPluginSetup
{
    kActiveSetup = -1,
    kSetupA = 0,
    kSetupB = 1
};

} // namespace zxZefraV9_7
