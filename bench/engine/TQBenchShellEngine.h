// An engine for the benchmarks with racks of the chainer stand-in: started on the built application
// bundle with the given notification function, 48 kHz and 256 frames on the default device with
// audio connected, and the stand-in's test control (commands to a chainer instance, the instance list).
#pragma once

#include "engine/api/TQCApi.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace tq_bench
{

struct ShellEngine
{
    void* engine = nullptr;
    int (*command)(int instance, const char* line, char* reply, int size) = nullptr;
    int (*list)(char* text, int size) = nullptr;
};

// False (said on stderr) when the engine, its audio or the stand-in's control did not start.
inline bool StartShellEngine(TQCNotificationFunction notify, void* context, ShellEngine& out)
{
    bool read = false;
    char version[512];
    const std::string app = TQ_APP_BUNDLE;
    int result = TQCInit(&out.engine, nullptr, const_cast<char*>(app.c_str()), &read, notify, context, version, false);
    ZCTQ_AUDIO_PARAMS params = {};
    params.SamplingRate = 48000;
    params.BufferSize = 256;
    params.LeftMonitor = 1;
    params.RightMonitor = 2;
    if (result == 0)
        result = TQCSetAudioParams(out.engine, &params);
    if (result == 0)
        result = TQCConnectAudio(out.engine);
    void* shell = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
    if (shell != nullptr)
    {
        out.command = reinterpret_cast<int (*)(int, const char*, char*, int)>(dlsym(shell, "PluginShellTest_Command"));
        out.list = reinterpret_cast<int (*)(char*, int)>(dlsym(shell, "PluginShellTest_ListInstances"));
    }
    if (result != 0 || out.command == nullptr || out.list == nullptr)
    {
        std::fprintf(stderr, "the engine or the chainer stand-in did not start: %d\n", result);
        return false;
    }
    return true;
}

} // namespace tq_bench
