// The Carbon stand-in: memory handles, file references, the classic resource manager, the process
// manager, Launch Services, Debugger.
#pragma once

#include <Carbon/Debugging.h>
#include <Carbon/Files.h>
#include <Carbon/LaunchServices.h>
#include <Carbon/MacMemory.h>
#include <Carbon/MacTypes.h>
#include <Carbon/Processes.h>
#include <Carbon/Resources.h>
