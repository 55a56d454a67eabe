// ZCRunCommandLine: programs started with posix_spawn, their output read through one pipe.
#include "foundation/system/runner/ZCRunCommandLine.h"

#include "foundation/system/runner/SRunAppThreadInfo.h"
#include "foundation/threads/ZUThread.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <new>

// Runs programs without a shell and gathers their output. Command texts are split into argument
// vectors, and every run ends in the vector form of RunAndWaitForOutput, which starts the program,
// reads the pipe until it closes or time runs out, and then waits for the program's end.
// RunAndForget takes the same path on a new thread, using a separate runner and a heap record that
// the thread function frees. The command, output and return value stay on the runner, and a
// further run adds to the output already there.
extern char** environ;

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// Runs of blanks give no empty words: "-a  b" becomes "-a" and "b". Quotes have no meaning here,
// so a quoted argument with a blank is still split.
void AppendWords(const char* text, std::vector<std::string>& out)
{
    if (text == nullptr)
        return;
    std::string word;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == ' ' || *c == '\t' || *c == '\n')
        {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        }
        else
            word += *c;
    }
    // The last word has no blank after it to push it.
    if (!word.empty())
        out.push_back(word);
}

// The display form of an argument vector: the program between double quotes, then the arguments.
ZCFixedString<1023> CommandText(const std::vector<std::string>& arguments)
{
    // Argument boundaries are lost in this form: a program "/opt/my app" with the one argument "x
    // y" reads "/opt/my app" x y, which would split into two arguments.
    ZCFixedString<1023> text;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (i == 0)
            ZCRunCommandLine::AdjustPathToAvoidSpaceProblems(arguments[0].c_str(), text);
        else
            text << " " << arguments[i];
    }
    return text;
}

// Exit code 3 gives 3; a program ended by SIGKILL (9) gives 137.
int DecodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return status;
}

// Kills the program and everything it started (they share its process group).
void KillGroup(pid_t pid)
{
    // A negative pid addresses the process group. This relies on the program having been started
    // as leader of its own group, whose id is then its pid.
    if (::kill(-pid, SIGKILL) != 0)
        ::kill(pid, SIGKILL);
}

} // namespace

ZCRunCommandLine::ZCRunCommandLine() : m_ReturnValue(-1) {}

ZCRunCommandLine::~ZCRunCommandLine() = default;

ZTErr ZCRunCommandLine::AdjustPathToAvoidSpaceProblems(const char* text, ZCFixedString<1023>& out)
{
    out << "\"" << (text != nullptr ? text : "") << "\"";
    return eNoErr;
}

std::vector<std::string> ZCRunCommandLine::SplitCommandLine(const char* command)
{
    std::vector<std::string> out;
    if (command == nullptr)
        return out;
    const char* rest = command;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    if (*rest == '"')
    {
        // Without a closing quote, the whole remaining text becomes the program. An empty pair of
        // quotes gives an empty program, which RunAndWaitForOutput refuses.
        const char* end = rest + 1;
        while (*end != '\0' && *end != '"')
            ++end;
        out.emplace_back(rest + 1, end);
        rest = *end == '"' ? end + 1 : end;
    }
    AppendWords(rest, out);
    return out;
}

ZTErr ZCRunCommandLine::RunWithOptions(const char* programPath, const char* arguments,
                                       unsigned timeLimitMilliseconds, bool wait, bool flag)
{
    std::vector<std::string> words;
    AppendWords(arguments, words);
    (void)flag;
    return RunWithOptions(programPath, words, timeLimitMilliseconds, wait);
}

ZTErr ZCRunCommandLine::RunWithOptions(const char* programPath, const std::vector<std::string>& arguments,
                                       unsigned timeLimitMilliseconds, bool wait, bool)
{
    std::vector<std::string> all;
    all.emplace_back(programPath != nullptr ? programPath : "");
    all.insert(all.end(), arguments.begin(), arguments.end());
    // Without wait the caller's time limit is not used, and this object's output, command and
    // return value stay as they were, because another runner does the work.
    return wait ? RunAndWaitForOutput(all, timeLimitMilliseconds) : RunAndForget(all);
}

ZTErr ZCRunCommandLine::RunAndWaitForOutput(const char* command, unsigned timeLimitMilliseconds, bool)
{
    return RunAndWaitForOutput(SplitCommandLine(command), timeLimitMilliseconds);
}

ZTErr ZCRunCommandLine::RunAndWaitForOutput(const std::vector<std::string>& arguments,
                                            unsigned timeLimitMilliseconds)
{
    // Set before the checks, so GetCommand also shows a command that failed to start.
    m_Command = CommandText(arguments);
    if (arguments.empty() || arguments[0].empty())
        return kStartFailed;

    // The pointers lead into the strings of arguments, which must stay unchanged until the spawn
    // call returns.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of started programs. A stray copy of the
    // write end in another program would hold back the end of file. The copies made as 1 and 2
    // below do not carry the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return kStartFailed;

    // The program writes both outputs to the pipe, reads nothing (a program waiting for input would
    // otherwise wait for ever), starts in a process group of its own so that a time-out can end all it
    // started, and gets the default handling of the signals this process may ignore.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGCHLD);
    // Blocked signals survive exec, so the calling thread's mask would otherwise reach the
    // program.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Each attribute set above takes effect only when its flag is given here.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno. A program name without a slash is
    // searched for in PATH.
    int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0)
    {
        ::close(fds[0]);
        return kStartFailed;
    }

    typedef std::chrono::steady_clock Clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMilliseconds);
    // Gives the time left in the form poll expects: -1 waits without limit, and 0 means the time
    // is up. Fractions are cut off, so 0.4 ms left already counts as 0.
    auto remaining = [&]() -> int
    {
        if (timeLimitMilliseconds == 0)
            return -1;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    };

    ZTErr result = eNoErr;
    char buffer[4096];
    for (;;)
    {
        // Testing the deadline before each read also stops a program that writes without pause.
        int wait = remaining();
        if (wait == 0)
        {
            result = eTimeOut;
            break;
        }
        struct pollfd entry = {fds[0], POLLIN, 0};
        int ready = ::poll(&entry, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        // A failed poll ends only the reading; the program is still waited for below.
        if (ready < 0)
            break;
        if (ready == 0)
            continue; // the deadline is tested on the next turn
        ssize_t count = ::read(fds[0], buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of file can be seen because this process closed its own write end after the spawn. A
        // background child that inherited the pipe keeps it open, and the reading going, even
        // after the program has ended.
        if (count <= 0)
            break; // every writer has closed the pipe
        // Reading goes on once the output is full, since a program facing a full pipe would block.
        if (m_Output.length() < kMaxOutput)
            m_Output += std::string(buffer, static_cast<size_t>(count));
    }
    ::close(fds[0]);

    // The pipe is closed, but the program may still be running: it is waited for within the time
    // limit too.
    int status = 0;
    for (;;)
    {
        // Both time-outs arrive here, the one from reading and the one set further down in this
        // loop. After the kill a blocking wait is enough, because SIGKILL cannot be caught or
        // ignored.
        if (result == eTimeOut)
        {
            KillGroup(pid);
            pid_t done;
            while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR)
            {
            }
            if (done == pid)
                m_ReturnValue = DecodeStatus(status);
            return eTimeOut;
        }
        // With a time limit the wait must return at once so that the deadline can be tested;
        // without one it simply blocks.
        pid_t done = ::waitpid(pid, &status, timeLimitMilliseconds == 0 ? 0 : WNOHANG);
        if (done == pid)
            break;
        // The return value keeps what it held before this run.
        if (done < 0 && errno != EINTR)
            return kWaitFailed;
        if (done == 0)
        {
            // Reached only with a time limit, so 0 here means that it has passed; the kill follows
            // on the next turn.
            if (remaining() == 0)
                result = eTimeOut;
            else
                zxThread::sleep_milliseconds(2);
        }
    }
    m_ReturnValue = DecodeStatus(status);
    return result;
}

ZTErr ZCRunCommandLine::RunAndForget(const char* command, bool)
{
    SRunAppThreadInfo* record = new (std::nothrow) SRunAppThreadInfo;
    if (record == nullptr)
        return eGenericErr;
    record->m_Command = command != nullptr ? command : "";
    record->m_TimeLimitMilliseconds = kForgetTimeLimitMilliseconds;
    // Once the thread has started, the record belongs to it and may already be freed, so it must
    // not be touched here. Only a failed start leaves it to be deleted by this method.
    if (zxThread::StartThread(&RunAppThreadFunction, record, zxThread::ThreadPriority_Default) ==
        zxThread::ThreadHandle::Invalid)
    {
        delete record;
        return eGenericErr;
    }
    return eNoErr;
}

ZTErr ZCRunCommandLine::RunAndForget(const std::vector<std::string>& arguments)
{
    SRunAppThreadInfo* record = new (std::nothrow) SRunAppThreadInfo;
    if (record == nullptr)
        return eGenericErr;
    // Copying the strings can run out of memory; the record is then freed and the failure returned
    // as an error.
    try
    {
        record->m_Arguments = arguments;
    }
    catch (...)
    {
        delete record;
        return eGenericErr;
    }
    // The thread function uses the vector whenever it has elements, so this text is not split
    // again. For an empty vector the text is empty too, and the run fails on the thread after the
    // caller has received 0.
    record->m_Command = CommandText(arguments);
    record->m_TimeLimitMilliseconds = kForgetTimeLimitMilliseconds;
    if (zxThread::StartThread(&RunAppThreadFunction, record, zxThread::ThreadPriority_Default) ==
        zxThread::ThreadHandle::Invalid)
    {
        delete record;
        return eGenericErr;
    }
    return eNoErr;
}

int ZCRunCommandLine::RunAppThreadFunction(void* argument)
{
    SRunAppThreadInfo* record = static_cast<SRunAppThreadInfo*>(argument);
    if (record == nullptr)
        return eMemNullPointer;
    // This value is returned when an exception cuts the run short.
    int result = eMemNewFailed;
    try
    {
        // The runner holds 100 KB of output: it lives on the heap, not on this thread's stack.
        ZCRunCommandLine* runner = new ZCRunCommandLine;
        result = record->m_Arguments.empty()
                     ? runner->RunAndWaitForOutput(record->m_Command.c_str(), record->m_TimeLimitMilliseconds)
                     : runner->RunAndWaitForOutput(record->m_Arguments, record->m_TimeLimitMilliseconds);
        delete runner;
    }
    catch (...)
    {
    }
    // Placed after the catch so that the record is freed whether or not the run threw.
    delete record;
    return result;
}

} // namespace Utils
} // namespace zxZefraV9_7
