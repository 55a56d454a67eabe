// An engine for the benchmarks with racks of the chainer stand-in: started on the built application
// bundle with the given notification function, 48 kHz and 256 frames on the default device with
// audio connected, and the stand-in's test control (commands to a chainer instance, the instance list);
// the show's racks of gains and their two states; the GUI's part when a session is opened.
#pragma once

#include "engineapi/TQCApi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
    int result =
        TQCInit(&out.engine, nullptr, const_cast<char*>(app.c_str()), &read, notify, context, version, false);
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
        out.command =
            reinterpret_cast<int (*)(int, const char*, char*, int)>(dlsym(shell, "PluginShellTest_Command"));
        out.list = reinterpret_cast<int (*)(char*, int)>(dlsym(shell, "PluginShellTest_ListInstances"));
    }
    if (result != 0 || out.command == nullptr || out.list == nullptr)
    {
        std::fprintf(stderr, "the engine or the chainer stand-in did not start: %d\n", result);
        return false;
    }
    return true;
}

// The show's racks: `count` active stereo racks on the first inputs and outputs, each with a gain in
// every one of `slots` slots; the racks and their stand-in instances appended. False when one fails.
inline bool MakeGainRacks(ShellEngine& e, int count, int slots, TQCNotificationFunction notify, void* context,
                          std::vector<void*>& racks, std::vector<int>& instances)
{
    static int view = 0; // a view that is no window
    char reply[512];
    for (int i = 0; i < count; ++i)
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(e.engine, &rack, &view, rect, 2, notify, context) != 0 || rack == nullptr)
            return false;
        TQCSetRackActive(rack, true, false, false);
        TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0);
        racks.push_back(rack);
        instances.push_back(e.list(nullptr, 0) - 1);
        for (int slot = 0; slot < slots; ++slot)
            if (e.command(instances.back(), ("insert " + std::to_string(slot) + " TGAN").c_str(), reply,
                          sizeof reply) != 0)
                return false;
    }
    return true;
}

// Enough idle passes for the engine's deferred writes (after edits, a recall or an open).
inline void RunIdlePasses(void* engine)
{
    for (int pass = 0; pass < 12; ++pass)
        TQCDoIdle(engine, nullptr, false);
}

// Every gain's first parameter at value + its slot, then enough idle passes for the deferred writes.
inline void SetGainState(ShellEngine& e, const std::vector<int>& instances, int slots, int value)
{
    char reply[512];
    for (int instance : instances)
        for (int slot = 0; slot < slots; ++slot)
        {
            const std::string line = "param " + std::to_string(slot) + " 0 " + std::to_string(value + slot);
            e.command(instance, line.c_str(), reply, sizeof reply);
        }
    RunIdlePasses(e.engine);
}

// Every live rack, as the GUI keeps its rack slots.
inline std::vector<void*>& GUIRacks()
{
    static std::vector<void*> racks;
    return racks;
}

inline int RackIndex(void* rack)
{
    ZCTQ_RACK_INFO info;
    TQCGetRackInfo(rack, &info);
    return info.rackIndex;
}

// The GUI's answer to the engine's notifications while a session opens or clears: reason 1 makes
// the rack the record describes (its notifications to `rackNotify`), 22 releases the rack named and
// moves the racks below it up one. 0 for every other reason.
inline unsigned AnswerAsGUI(void* engine, int reason, void* data, TQCNotificationFunction rackNotify,
                            void* context)
{
    static int view = 0; // a view that is no window
    std::vector<void*>& racks = GUIRacks();
    if (reason == 1)
    {
        const ZCTQ_RACK_INFO* info = static_cast<const ZCTQ_RACK_INFO*>(data);
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(engine, &rack, &view, rect, info->mode > 0 ? info->mode : 2, rackNotify, context) !=
                0 ||
            rack == nullptr)
            return 9999;
        TQCSetRackName(rack, info->name);
        TQCSetRackAudioDeviceChannels(rack, 0, info->inputChannel, 0, info->outputChannel);
        TQCSetRackActive(rack, info->active, false, false);
        racks.push_back(rack);
        return unsigned(RackIndex(rack));
    }
    if (reason == 22)
    {
        const int index = int(reinterpret_cast<intptr_t>(data));
        void* rack = nullptr;
        if (TQCGetRackByIndex(engine, index, &rack) == 0 && rack != nullptr)
        {
            TQCReleaseRack(engine, rack);
            racks.erase(std::find(racks.begin(), racks.end(), rack));
            for (void* other : racks)
                if (RackIndex(other) > index)
                    TQCSetRackIndex(other, RackIndex(other) - 1, false);
        }
    }
    return 0;
}

} // namespace tq_bench
