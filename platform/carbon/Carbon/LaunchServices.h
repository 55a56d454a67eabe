// Carbon stand-in: starting an application bundle through Launch Services.
#pragma once

#include <Carbon/Files.h>
#include <Carbon/MacTypes.h>
#include <Carbon/Processes.h>

#include <CoreFoundation/CFArray.h>

CARBON_EXTERN_C_BEGIN

typedef UInt32 LSLaunchFlags;

enum
{
    kLSLaunchDefaults = 0x00000001,
    kLSApplicationNotFoundErr = -10814,
    kLSLaunchInProgressErr = -10818
};

typedef struct LSApplicationParameters
{
    CFIndex version; // 0
    LSLaunchFlags flags;
    const FSRef* application;
    void* asyncLaunchRefCon;
    const void* environment; // unused: the program inherits this process's environment
    CFArrayRef argv;         // CFStrings, passed as they are after the program's own path
    void* initialEvent;
} LSApplicationParameters;

// Starts the executable that the bundle's information file names (CFBundleExecutable, under
// Contents/MacOS) with posix_spawn: no shell, the arguments as given, not waited for; the child is
// reaped when it ends. paramErr for a bad record; kLSApplicationNotFoundErr when the reference names
// no bundle with an executable; kLSLaunchInProgressErr when the program cannot be started. outPSN
// (may be null) receives the child's process.
OSStatus LSOpenApplication(const LSApplicationParameters* appParams, ProcessSerialNumber* outPSN);

CARBON_EXTERN_C_END
