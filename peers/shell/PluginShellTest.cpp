// The plug-in shell's test control, outside the 129 entry points and found with dlsym: list the
// live instances, run a command on one (or process-wide with index -1), dump one's state.
#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/lv2/ShellLV2Instance.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>

#define SHELL_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{

// Copies the text (cut, NUL-terminated) and answers its full length.
int Out(const std::string& text, char* out, int size)
{
    if (out && size > 0)
    {
        const size_t n = text.size() < size_t(size - 1) ? text.size() : size_t(size - 1);
        std::memcpy(out, text.data(), n);
        out[n] = 0;
    }
    return int(text.size());
}

ZCShellChainer* At(int index)
{
    const std::vector<ZCShellChainer*> instances = ZCShellRegistry::Get().Instances();
    return index >= 0 && size_t(index) < instances.size() ? instances[size_t(index)] : nullptr;
}

// The process-wide commands: "fail ENTRY CODE" for every instance ("failonce ENTRY CODE": for the next
// answer only), "rescan ROOT", "lv2-times" (the LV2 instances made so far and the seconds it took:
// "ok MADE WHOLE INSTANTIATE ACTIVATE PRE-ROLL", the last three the plug-ins' own calls) and
// "lv2-times reset".
int ProcessCommand(const std::string& line, std::string& reply)
{
    std::istringstream in(line);
    std::string verb, name, extra;
    int code = 0;
    in >> verb;
    if ((verb == "fail" || verb == "failonce") && (in >> name >> code) && !(in >> extra))
    {
        ZCShellRegistry::Get().SetFailure(name, code, verb == "failonce" ? 1 : 0);
        reply = "ok";
        return 0;
    }
    if (verb == "rescan" && (in >> name) && !(in >> extra))
    {
        ZCShellRegistry::Get().Rescan(name);
        reply = "ok";
        return 0;
    }
    if (verb == "lv2-times" && !(in >> name))
    {
        const ShellLV2Instance::MakeTimes t = ShellLV2Instance::Times();
        char text[160];
        std::snprintf(text, sizeof text, "ok %ld %.9f %.9f %.9f %.9f", t.made, t.whole, t.instantiate,
                      t.activate, t.preRoll);
        reply = text;
        return 0;
    }
    if (verb == "lv2-times" && name == "reset" && !(in >> extra))
    {
        ShellLV2Instance::ResetTimes();
        reply = "ok";
        return 0;
    }
    reply = "error unknown process-wide command: " + line;
    return -50;
}

} // namespace

// One line per instance: "index subtype internal-channels-offset".
SHELL_EXPORT int PluginShellTest_ListInstances(char* out, int size)
{
    std::ostringstream text;
    const std::vector<ZCShellChainer*> instances = ZCShellRegistry::Get().Instances();
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const uint32_t s = instances[i]->Subtype();
        const char sub[5] = {char(s >> 24), char(s >> 16), char(s >> 8), char(s), 0};
        text << i << " " << sub << " " << instances[i]->InternalChannelsOffset() << "\n";
    }
    Out(text.str(), out, size);
    return int(instances.size());
}

SHELL_EXPORT int PluginShellTest_Command(int index, const char* command, char* reply, int size)
{
    std::string answer;
    int err = 0;
    if (!command)
    {
        answer = "error no command";
        err = -50;
    }
    else if (index == -1)
        err = ProcessCommand(command, answer);
    else if (ZCShellChainer* chainer = At(index))
    {
        std::lock_guard<std::recursive_mutex> lock(chainer->Lock());
        err = chainer->Command(command, answer);
    }
    else
    {
        answer = "error no instance " + std::to_string(index);
        err = -50;
    }
    Out(answer, reply, size);
    return err;
}

// The state as text; answers its full length, or -1 without such an instance.
SHELL_EXPORT int PluginShellTest_Dump(int index, char* out, int size)
{
    ZCShellChainer* chainer = At(index);
    if (!chainer)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(chainer->Lock());
    return Out(chainer->Dump(), out, size);
}
