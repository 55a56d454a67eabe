// Breaking into the debugger (Carbon stand-in).
#pragma once

#include <Carbon/MacTypes.h>

CARBON_EXTERN_C_BEGIN

// Stops in the debugger when one is attached to the process; otherwise says so on stderr and goes on.
void Debugger(void);

CARBON_EXTERN_C_END
