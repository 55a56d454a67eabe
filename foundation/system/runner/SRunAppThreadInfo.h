// SRunAppThreadInfo: what the thread of ZCRunCommandLine::RunAndForget is handed: the command (or an
// argument vector) and the time limit the command is allowed.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{

struct SRunAppThreadInfo
{
    // A command line, parsed as ZCRunCommandLine::RunAndWaitForOutput parses it; used when arguments is
    // empty.
    ZCFixedString<1023> m_Command;
    // The program then its arguments, each passed as it is.
    std::vector<std::string> m_Arguments;
    unsigned m_TimeLimitMilliseconds = 30000;
};

} // namespace Utils
} // namespace zxZefraV9_7
