// ZCRunCommandLine: runs a program and collects what it writes to its standard and error output.
// The program is started directly with an argument vector (never through a shell, so no text of an
// argument is ever interpreted), and it is killed when its time limit passes.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{

class ZCRunCommandLine
{
public:
    // Results of a run besides 0 and eTimeOut.
    enum
    {
        kStartFailed = -22, // the program could not be started (missing, not executable, no pipe)
        kWaitFailed = -23   // the program's end could not be waited for
    };
    static constexpr unsigned long kMaxOutput = 100000;
    // The time limit of a command run by RunAndForget.
    static constexpr unsigned kForgetTimeLimitMilliseconds = 30000;

    // No command, no output, return value -1.
    ZCRunCommandLine();
    virtual ~ZCRunCommandLine();
    ZCRunCommandLine(const ZCRunCommandLine&) = delete;
    ZCRunCommandLine& operator=(const ZCRunCommandLine&) = delete;

    // Runs the program with the arguments (null for none). The argument text is split at blanks and
    // tabs; each word is passed literally (quotes, $, `, ; and the like are plain characters). With
    // wait, as RunAndWaitForOutput with the time limit (0: no limit); otherwise as RunAndForget.
    // The flag has no effect.
    ZTErr RunWithOptions(const char* programPath, const char* arguments, unsigned timeLimitMilliseconds,
                         bool wait, bool flag = false);
    // The same with each argument given as it is, blanks included.
    ZTErr RunWithOptions(const char* programPath, const std::vector<std::string>& arguments,
                         unsigned timeLimitMilliseconds, bool wait, bool flag = false);

    // Appends the text between double quotes to out; 0.
    static ZTErr AdjustPathToAvoidSpaceProblems(const char* text, ZCFixedString<1023>& out);

    // Runs a command line and waits for it: the program is the leading text between double quotes (as
    // AdjustPathToAvoidSpaceProblems writes it) or else the first word, and every further blank- or
    // tab-separated word is one literal argument. The program's standard and error output go to one
    // pipe and are appended to the output, which keeps at most 100000 characters (the rest is read and
    // dropped); the output is not emptied first. When the time limit (milliseconds, 0 for none) passes,
    // the program and everything it started are killed: eTimeOut, the output read so far stays.
    // kStartFailed when it cannot start, kWaitFailed when its end cannot be waited for, else 0.
    // The flag has no effect.
    ZTErr RunAndWaitForOutput(const char* command, unsigned timeLimitMilliseconds, bool flag = false);
    // The same with the program and its arguments as a vector (element 0 the program).
    ZTErr RunAndWaitForOutput(const std::vector<std::string>& arguments, unsigned timeLimitMilliseconds);

    // Runs the command on a thread of its own with a time limit of 30 s and drops its output; returns
    // at once: 0, or -1 when the thread's record cannot be made or the thread cannot start.
    static ZTErr RunAndForget(const char* command, bool flag = false);
    static ZTErr RunAndForget(const std::vector<std::string>& arguments);
    // The thread function of RunAndForget: takes over and frees its SRunAppThreadInfo.
    static int RunAppThreadFunction(void* record);

    void GetOutput(std::string& out) const { out.assign(m_Output.c_str(), m_Output.length()); }
    // The exit status of the last program waited for (its exit code; 128 plus the signal for a program
    // ended by a signal); -1 before that.
    int GetReturnValue() const { return m_ReturnValue; }
    // The last command line run, for display.
    const ZCFixedStringBase& GetCommand() const { return m_Command; }

    // Splits a command line as RunAndWaitForOutput does.
    static std::vector<std::string> SplitCommandLine(const char* command);

private:
    ZCFixedString<1023> m_Command;
    int m_ReturnValue;
    ZCFixedString<kMaxOutput> m_Output;
};

} // namespace Utils
} // namespace zxZefraV9_7
