// libTQInterposer.so: stands before the engine (linked first, or LD_PRELOAD) and forwards every TQC
// function to it, except what its script says (TQInterposerScript.h). The script comes from the file
// named by TQ_INTERPOSER_SCRIPT, or from TQInterposerSetScript; the calls of every function a rule
// names are recorded ("start <function> <n> <arguments>", "end <function> <n> <result>", integer and
// boolean arguments by value, texts (const char*) in double quotes with \", \\ and \n escaped, or
// null, audio parameters as {"<device>" <rate> <size> <left> <right> <recovery>} or null, a window
// pointer (a void* parameter named ...Window) as its address in decimal, a list of ints followed by its
// count as [n n ...], others as -), what the call left behind its int, bool, float and double pointers
// and its rack and group records ("out <function> <n> <values>", written before its end line: numbers
// and flags by value, a record as {<field> <value> ...}, null as null), and for every raised
// notification "raised <reason> <answer>", into the file named by TQ_INTERPOSER_RECORD, and kept for
// TQInterposerRecord.
#pragma once

#include "engineapi/TQCApi.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C"
{
    // Replaces the script and starts the call counts and the record afresh; 0, or -1 for a bad
    // script (whose error TQInterposerRecord then returns).
    TQC_EXPORT int TQInterposerSetScript(const char* text);
    // The record so far, NUL-terminated and cut to the buffer; the length it needs.
    TQC_EXPORT int TQInterposerRecord(char* out, int size);
    // Called on the caller's thread at the start of every recorded call, after its start line and
    // before any rule or the engine runs (null: none); a test holds the caller there.
    typedef void (*TQInterposerHook)(const char* function, long call, void* context);
    TQC_EXPORT void TQInterposerSetHook(TQInterposerHook hook, void* context);
    // The same, called on the caller's thread at the end of every recorded call, after its end line
    // (a bench time-stamps the calls with the two).
    TQC_EXPORT void TQInterposerSetEndHook(TQInterposerHook hook, void* context);
    // Called on the caller's thread once the call has its answer (from a rule or the engine), before
    // its end line, with the addresses of the call's arguments in order (arguments[i] points to the
    // i-th parameter) and of the answer: a test changes there what the caller gets back.
    typedef void (*TQInterposerOutHook)(const char* function, long call, void* const* arguments, int count,
                                        int* result, void* context);
    TQC_EXPORT void TQInterposerSetOutHook(TQInterposerOutHook hook, void* context);
}

namespace tq_interposer
{

// The engine's own function of that name.
void* Next(const char* name);

// One argument as the record shows it.
inline std::string Arg(int v)
{
    return std::to_string(v);
}
inline std::string Arg(unsigned v)
{
    return std::to_string(v);
}
inline std::string Arg(long v)
{
    return std::to_string(v);
}
inline std::string Arg(bool v)
{
    return v ? "true" : "false";
}
inline std::string Arg(float v)
{
    return std::to_string(v);
}
inline std::string Arg(const char* text)
{
    if (text == nullptr)
        return "null";
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == '"' || *c == '\\')
            out += '\\';
        if (*c == '\n')
            out += "\\n";
        else
            out += *c;
    }
    return out + "\"";
}
inline std::string Arg(ZCTQ_AUDIO_PARAMS* params)
{
    if (params == nullptr)
        return "null";
    char name[sizeof params->DeviceName + 1];
    std::memcpy(name, params->DeviceName, sizeof params->DeviceName);
    name[sizeof params->DeviceName] = '\0';
    return "{" + Arg(static_cast<const char*>(name)) + " " + Arg(int(params->SamplingRate)) + " " +
           Arg(int(params->BufferSize)) + " " + Arg(int(params->LeftMonitor)) + " " +
           Arg(int(params->RightMonitor)) + " " + Arg(int(params->RecoveryType)) + "}";
}
// A window handed to the engine, by its address.
inline std::string ArgWindow(const void* window)
{
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}
// A list of ints with its count, as [2 5 9]; null for none, at most the first 1,000 entries.
inline std::string ArgList(const int* list, int count)
{
    if (list == nullptr)
        return "null";
    std::string out = "[";
    for (int i = 0; i < count && i < 1000; ++i)
        out += (i == 0 ? "" : " ") + std::to_string(list[i]);
    return out + "]";
}
template <class T> std::string Arg(const T&)
{
    return "-";
}

// What a call left behind one of its pointers, as the record's out line shows it.
template <class T> std::string Out(const T* value)
{
    return value == nullptr ? std::string("null") : Arg(*value);
}
inline std::string Out(const bool* value)
{
    // The byte as it is: a flag left unset need not hold 0 or 1.
    if (value == nullptr)
        return "null";
    unsigned char byte = 0;
    std::memcpy(&byte, value, 1);
    return byte == 0 ? "false" : byte == 1 ? "true" : std::to_string(int(byte));
}
inline std::string Out(const double* value)
{
    return value == nullptr ? std::string("null") : std::to_string(*value);
}
// The fields of an engine text, cut at its end when it has no NUL.
template <size_t N> std::string Field(const char (&text)[N])
{
    return Arg(std::string(text, strnlen(text, N)).c_str());
}
inline std::string Out(const ZCTQ_RACK_INFO* rack)
{
    if (rack == nullptr)
        return "null";
    const ZCTQ_RACK_INFO& r = *rack;
    return "{name " + Field(r.name) + " index " + Arg(int(r.rackIndex)) + " group " + Arg(int(r.group)) +
           " mode " + Arg(int(r.mode)) + " input " + Arg(int(r.inputChannel)) + " output " +
           Arg(int(r.outputChannel)) + " active " + Out(&r.active) + " bypass " + Out(&r.bypass) + " mute " +
           Out(&r.mute) + " monitor " + Arg(int(r.monitor)) + " recallSafe " + Out(&r.recallSafe) +
           " latency " + Arg(int(r.latency)) + " sideChain " + Arg(int(r.sideChainChannel)) +
           " sideChainMono " + Out(&r.sideChainMono) + " sideChainListen " + Out(&r.sideChainListen) + "}";
}
inline std::string Out(const ZCTQ_GROUP_INFO* group)
{
    if (group == nullptr)
        return "null";
    const ZCTQ_GROUP_INFO& g = *group;
    return "{name " + Field(g.name) + " colour " + Arg(int(g.colour)) + " type " + Arg(int(g.latencyType)) +
           " unit " + Arg(int(g.latencyUnit)) + " value " + Arg(int(g.latencyValue)) + "}";
}

// Runs one intercepted call: the rules for it, and the engine when none answers.
// arguments: the addresses of the call's arguments, for the out hook; outs: what the call left behind
// its pointers, read once the out hook has run (none: no out line).
int Run(const char* name, const std::vector<std::string>& args, const std::function<int()>& engine,
        const std::vector<void*>& arguments = {},
        const std::function<std::vector<std::string>()>& outs = nullptr);

// TQCInit hands over the GUI's notification function; raises go through it.
void Capture(TQCNotificationFunction callback, void* context);
void CaptureEngine(void* engine);

// The record as a text.
inline std::string RecordText()
{
    std::string text(size_t(TQInterposerRecord(nullptr, 0)), '\0');
    const int n = TQInterposerRecord(&text[0], int(text.size()));
    text.resize(n > 0 && size_t(n) <= text.size() ? size_t(n) - 1 : 0);
    return text;
}

// How many calls of the function the record shows.
inline int Calls(const std::string& function)
{
    const std::string record = RecordText();
    const std::string start = "start " + function + " ";
    int n = 0;
    for (size_t at = record.find(start); at != std::string::npos; at = record.find(start, at + 1))
        n += at == 0 || record[at - 1] == '\n';
    return n;
}

// The texts given to TQCLogString so far (while a rule names it), each as "<level> <text>", the
// text's escapes undone.
inline std::vector<std::string> LoggedTexts()
{
    std::vector<std::string> texts;
    const std::string record = RecordText();
    const std::string start = "start TQCLogString ";
    for (size_t at = record.find(start); at != std::string::npos; at = record.find(start, at + 1))
    {
        if (at != 0 && record[at - 1] != '\n')
            continue;
        // start TQCLogString <n> - <level> "<text>" ...
        const size_t level = record.find(" - ", at);
        const size_t open = record.find(" \"", level);
        if (level == std::string::npos || open == std::string::npos)
            continue;
        std::string text = record.substr(level + 3, open - level - 3) + " ";
        for (size_t i = open + 2; i < record.size() && record[i] != '"' && record[i] != '\n'; ++i)
        {
            if (record[i] == '\\' && i + 1 < record.size())
            {
                ++i;
                text += record[i] == 'n' ? '\n' : record[i];
            }
            else
                text += record[i];
        }
        texts.push_back(text);
    }
    return texts;
}

} // namespace tq_interposer
