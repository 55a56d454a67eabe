// The RPC test peer as a separate process (tq_rpcpeer): started with pipes on its standard input and
// output, driven one line at a time, ended with "quit" (or killed) when the object goes.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "peers/rpcpeer/ZCRpcPeer.h"

// Runs the peer as a child process and talks to it in lock-step over two pipes: one text line out,
// one line back. The constructor spawns it and blocks until it answers "ready"; after that Command
// writes a line and reads the answer, and the calls built on it only put the line together and
// parse what comes back. Calls alone reads several lines for one command. Nothing here is locked
// and reads block, so one thread at a time has to drive an object. Stop ends the child, closes
// both pipes and may run more than once.
extern char** environ;

namespace tq_test
{

class TQRpcPeerProcess
{
public:
    struct Reply
    {
        std::string kind; // "reply", "closed" or "timeout"
        int code = 0;
        std::string text;
    };

    // servePath empty: the peer serves nothing and only calls.
    explicit TQRpcPeerProcess(const std::string& servePath = std::string(), int replyDelayMs = 0,
                              bool mute = false)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        std::vector<std::string> args{TQ_RPCPEER_PATH};
        if (!servePath.empty())
            args.insert(args.end(), {"--serve", servePath});
        if (replyDelayMs > 0)
            args.insert(args.end(), {"--delay", std::to_string(replyDelayMs)});
        if (mute)
            args.push_back("--mute");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // Without this the child would hold the write end of its own input and never see end of
        // file when the parent closes it.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const int spawned = posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ);
        // The parent then drops its copies of the child's ends; with fromChild[1] still open here,
        // a read would hang instead of ending when the peer dies.
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_In = ::fdopen(toChild[1], "w");
        m_Out = ::fdopen(fromChild[0], "r");
        // After a failed spawn the pid is unspecified; -1 keeps Stop from waiting for it or
        // signalling it.
        if (spawned != 0)
            m_Pid = -1;
        m_Ready = m_Pid > 0 && ReadLine() == "ready";
    }
    ~TQRpcPeerProcess() { Stop(); }
    TQRpcPeerProcess(const TQRpcPeerProcess&) = delete;
    TQRpcPeerProcess& operator=(const TQRpcPeerProcess&) = delete;

    // Tells how the start went; Stop and Kill don't reset it.
    bool ok() const { return m_Ready; }

    // Kills the peer at once, mid-call if need be.
    void Kill()
    {
        // kill with -1 would signal every process this user may signal.
        if (m_Pid > 0)
            ::kill(m_Pid, SIGKILL);
        Stop();
    }

    // Ends the peer (its sockets go with it).
    void Stop()
    {
        if (m_Pid > 0)
        {
            ::signal(SIGPIPE, SIG_IGN);
            ::fputs("quit\n", m_In);
            ::fflush(m_In);
            int status = 0;
            for (int k = 0; k < 200 && ::waitpid(m_Pid, &status, WNOHANG) == 0; ++k)
                ::usleep(10000);
            // The loop gives the child about 2 s (200 times 10 ms). If it was reaped there, this
            // waitpid returns -1, not 0, and the kill is skipped.
            if (::waitpid(m_Pid, &status, WNOHANG) == 0)
            {
                ::kill(m_Pid, SIGKILL);
                ::waitpid(m_Pid, &status, 0);
            }
            // Cleared so that a second Stop, as from the destructor after Kill, does nothing.
            m_Pid = -1;
        }
        if (m_In != nullptr)
            ::fclose(m_In);
        if (m_Out != nullptr)
            ::fclose(m_Out);
        m_In = nullptr;
        m_Out = nullptr;
    }

    std::string Command(const std::string& line)
    {
        if (m_In == nullptr)
            return std::string();
        ::fputs((line + "\n").c_str(), m_In);
        ::fflush(m_In);
        return ReadLine();
    }
    bool Open(int connection, const std::string& path)
    {
        return Command("open " + std::to_string(connection) + " " + path) == "ok";
    }
    // Writes the bytes and reads one reply.
    Reply Send(int connection, const std::string& bytes)
    {
        return ParseReply(Command("send " + std::to_string(connection) + " " + Hex(bytes)));
    }
    bool Push(int connection, const std::string& bytes)
    {
        return Command("push " + std::to_string(connection) + " " + Hex(bytes)) == "ok";
    }
    Reply Wait(int connection, int milliseconds)
    {
        return ParseReply(Command("wait " + std::to_string(connection) + " " + std::to_string(milliseconds)));
    }
    // The answer is read although nobody looks at it; left in the pipe, it would be taken for the
    // next command's.
    void Close(int connection) { Command("close " + std::to_string(connection)); }

    // What the peer's notifier server received so far.
    std::vector<ZSRpcPeerCall> Calls()
    {
        std::vector<ZSRpcPeerCall> calls;
        // An empty line also ends the loop, so a dead or stopped peer gives the calls read so far.
        for (std::string line = Command("calls"); !line.empty() && line != "end"; line = ReadLine())
        {
            std::istringstream in(line);
            std::string word, hex;
            ZSRpcPeerCall call{};
            in >> word >> call.arrivalMicroseconds >> call.methodId >> hex;
            call.arguments = Unhex(hex);
            calls.push_back(call);
        }
        return calls;
    }

    // One line of a pipe without its newline; empty at the end.
    static std::string ReadLineFrom(FILE* from)
    {
        if (from == nullptr)
            return std::string();
        char* line = nullptr;
        size_t size = 0;
        const ssize_t n = ::getline(&line, &size, from);
        std::string text = n > 0 ? std::string(line, static_cast<size_t>(n)) : std::string();
        ::free(line);
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    static std::string Hex(const std::string& bytes) { return ZURpcPeerHex(bytes); }
    static std::string Unhex(const std::string& hex) { return ZURpcPeerUnhex(hex); }

private:
    std::string ReadLine() { return ReadLineFrom(m_Out); }
    // Fields missing from the line keep their defaults: "timeout" alone gives code 0 and no text,
    // and an empty line gives an empty kind.
    static Reply ParseReply(const std::string& line)
    {
        Reply reply;
        std::istringstream in(line);
        std::string hex;
        in >> reply.kind >> reply.code >> hex;
        reply.text = Unhex(hex);
        return reply;
    }

    pid_t m_Pid = -1;
    FILE* m_In = nullptr;
    FILE* m_Out = nullptr;
    bool m_Ready = false;
};

} // namespace tq_test
