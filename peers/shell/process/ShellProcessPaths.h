// Where this build put the modules the shell's processing loads and its test plug-ins' bundles.
#pragma once

#include <string>

namespace ShellProcessPaths
{

std::string ChainerModule(); // nativeTrelliqChainer
std::string TestDSP();       // ShellTestDSP
std::string TestPlugIns();   // a "Plug-Ins" folder with the TGAN, TDLY and TCMP bundles
std::string StockPlugIns();  // the "Plug-Ins" folder of the stock installation in the shell bundle

} // namespace ShellProcessPaths
