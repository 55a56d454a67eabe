// libTQInterposer.so: stands before the engine (linked first, or LD_PRELOAD) and forwards every TQC
// function to it, except what its script says (TQInterposerScript.h). The script comes from the file
// named by TQ_INTERPOSER_SCRIPT, or from TQInterposerSetScript; the calls of every function a rule
// names are recorded ("start <function> <n> <arguments>", "end <function> <n> <result>", integer and
// boolean arguments by value, others as -) into the file named by TQ_INTERPOSER_RECORD, and kept for
// TQInterposerRecord.
#pragma once

#include "engine/api/TQCApi.h"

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
template <class T> std::string Arg(const T&)
{
    return "-";
}

// Runs one intercepted call: the rules for it, and the engine when none answers.
int Run(const char* name, const std::vector<std::string>& args, const std::function<int()>& engine);

// TQCInit hands over the GUI's notification function; raises go through it.
void Capture(TQCNotificationFunction callback, void* context);
void CaptureEngine(void* engine);

} // namespace tq_interposer
