// The Carbon stand-in: memory handles, file references, the classic resource manager, the process
// manager, Debugger.
#pragma once

#include <Carbon/Debugging.h>
#include <Carbon/Files.h>
#include <Carbon/MacMemory.h>
#include <Carbon/MacTypes.h>
#include <Carbon/Processes.h>
#include <Carbon/Resources.h>
