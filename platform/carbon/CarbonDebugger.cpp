// Debugger: a trap only when a debugger is attached (a trap without one would end the process).
#include <Carbon/Debugging.h>

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>

extern "C" void Debugger(void)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 10, "TracerPid:") == 0)
        {
            if (std::stol(line.substr(10)) != 0)
            {
                ::raise(SIGTRAP);
                return;
            }
            break;
        }
    std::fputs("Debugger() called without a debugger attached\n", stderr);
}
