// A JACK server of a test: jackd on its dummy driver (48000 Hz, 256 frames unless set, 2 capture
// and 2 playback ports) under one of four fixed private names, reached by the test's clients through
// JACK_DEFAULT_SERVER, and ended by its pid. JACK keeps every server name it has seen in one
// registry of eight entries per machine and user and reclaims an entry only for a server of the
// same name: a fixed set of names, tried in turn (another test run may hold one), keeps runs from
// filling it.
#pragma once

#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <jack/jack.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdio.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tq_test
{

template <typename Condition> bool WaitFor(Condition condition, int seconds = 10)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class TQJackServer
{
public:
    static constexpr const char* kPath = "/usr/bin/jackd";

    // A test whose JACK calls never return (libjack waits on a lock of its shared state that a
    // killed client left behind) ends after kWatchdogSeconds with a message instead of hanging.
    static constexpr int kWatchdogSeconds = 180;

    TQJackServer(const std::string& prefix) : m_Prefix(prefix)
    {
        jack_set_error_function(Quiet);
        jack_set_info_function(Quiet);
        tq_coreaudio::SetEnvironmentVariable("JACK_NO_AUDIO_RESERVATION", "1");
        ClearStaleSharedState();
        Watch();
    }
    ~TQJackServer()
    {
        Stop();
        ++Watched();
    }
    TQJackServer(const TQJackServer&) = delete;
    TQJackServer& operator=(const TQJackServer&) = delete;

    // Starts the watchdog anew, for kWatchdogSeconds from now: a run longer than that calls it at
    // each of its steps. Each server object has a watchdog of its own, and one started before (by
    // this object or by an earlier one, of a test repeated in one process) ends at once.
    void Watch()
    {
        const unsigned watch = ++Watched();
        std::thread(
            [watch]
            {
                for (int s = 0; s < kWatchdogSeconds; ++s)
                {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    if (Watched().load() != watch)
                        return;
                }
                fprintf(stderr,
                        "JACK did not answer within %d s: is a lock of /dev/shm/jack_db-* held by a "
                        "process that is gone?\n",
                        kWatchdogSeconds);
                if (const pid_t server = Spawned().load())
                    kill(server, SIGKILL);
                _exit(1);
            })
            .detach();
    }

    static bool Installed() { return access(kPath, X_OK) == 0; }

    // libjack keeps its metadata in a database under /dev/shm/jack_db-<uid>, whose locks outlive a
    // client killed while holding one; every later client then waits forever. With no JACK server
    // running on the machine and no process mapping it nobody can be using it, so it is removed
    // (libjack makes it again); removed under a client that attaches it, it crashes that client.
    // The JACK test programs run one at a time (ctest's "jack" resource lock), so no test of ours
    // is between its first client and its server here.
    static void ClearStaleSharedState()
    {
        namespace fs = std::filesystem;
        std::error_code error;
        const std::string database = "/dev/shm/jack_db-" + std::to_string(getuid());
        bool serverRuns = false;
        bool inUse = false; // mapped by a client of another test program that runs now
        for (const fs::directory_entry& process : fs::directory_iterator("/proc", error))
        {
            if (!inUse && process.path().filename() != "self" &&
                atoi(process.path().filename().c_str()) != getpid())
            {
                std::ifstream maps(process.path() / "maps");
                for (std::string line; !inUse && std::getline(maps, line);)
                    inUse = line.find(database) != std::string::npos;
            }
            std::ifstream comm(process.path() / "comm");
            std::string name;
            if (!std::getline(comm, name) || (name != "jackd" && name != "jackdbus"))
                continue;
            // A test server whose test is gone (killed by a time-out) is ended first.
            std::ifstream stat(process.path() / "stat");
            std::string statLine;
            std::getline(stat, statLine);
            std::istringstream fields(statLine.substr(statLine.rfind(')') + 1));
            std::string state;
            int parent = 0;
            fields >> state >> parent;
            std::ifstream cmdline(process.path() / "cmdline");
            std::string arguments((std::istreambuf_iterator<char>(cmdline)),
                                  std::istreambuf_iterator<char>());
            const pid_t pid = static_cast<pid_t>(atoi(process.path().filename().c_str()));
            if (state != "Z" && parent == 1 && arguments.find("trelliq-") != std::string::npos &&
                arguments.find("-test-") != std::string::npos && pid > 0)
            {
                kill(pid, SIGKILL);
                continue;
            }
            if (state != "Z")
                serverRuns = true;
        }
        if (!serverRuns && !inUse)
            fs::remove_all(database, error);
    }

    // Picks a free name (setting JACK_DEFAULT_SERVER) and starts a server on it; false when none starts.
    bool StartOnFreeName()
    {
        for (int slot = 0; slot < 4 && !m_Server; ++slot)
        {
            m_Name = m_Prefix + std::to_string(slot);
            tq_coreaudio::SetEnvironmentVariable("JACK_DEFAULT_SERVER", m_Name.c_str());
            if (Answers()) // another run's server
                continue;
            if (!Start())
                Stop();
        }
        return m_Server != 0;
    }

    // The period of the servers started from now on (frames).
    void SetFrames(int frames) { m_Frames = frames; }

    // Starts a server on the name chosen before.
    bool Start()
    {
        // -S: clients run in the server's cycle, so a late one shows as late, never as a stale block.
        std::vector<std::string> args = {
            "jackd",           "--no-realtime",          "-S", "-n", m_Name, "-d", "dummy", "-r", "48000",
            std::string("-p"), std::to_string(m_Frames), "-C", "2",  "-P",   "2"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&m_Server, kPath, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        m_Reaped = false;
        if (spawned != 0)
        {
            m_Server = 0;
            return false;
        }
        Spawned().store(m_Server);
        // Ours answers once it runs; one that ended (a name in use, say) never will.
        return WaitFor(
                   [this]
                   {
                       int status;
                       if (!m_Reaped && waitpid(m_Server, &status, WNOHANG) == m_Server)
                           m_Reaped = true;
                       return m_Reaped || Answers();
                   },
                   10) &&
               !m_Reaped && Answers();
    }

    // Ends the server (by signal), and waits until the audio stand-in has closed its client of it: a client
    // that this process opens before then would make libjack close the stand-in's itself.
    void Stop(int signal = SIGTERM)
    {
        if (m_Server > 0 && !m_Reaped)
        {
            kill(m_Server, signal);
            int status;
            waitpid(m_Server, &status, 0);
            WaitFor([] { return !tq_coreaudio::HoldsJackClient(); }, 60);
        }
        Spawned().store(0);
        m_Server = 0;
        m_Reaped = false;
    }

    static bool Answers()
    {
        // On the process's thread for JACK opens and closes, as every client of a test's (see
        // platform/coreaudio/JackCallThread.h).
        jack_client_t* probe = tq_coreaudio::JackBridge::Get().OpenClient("tqprobe");
        if (probe)
            tq_coreaudio::JackBridge::Get().CloseClient(probe);
        return probe != nullptr;
    }

    bool Running() const { return m_Server != 0; }
    const std::string& Name() const { return m_Name; }

private:
    static void Quiet(const char*) {}
    static std::atomic<unsigned>& Watched() // the server object being watched
    {
        static std::atomic<unsigned> watched{0};
        return watched;
    }
    static std::atomic<pid_t>& Spawned() // the server of this process, for the watchdog
    {
        static std::atomic<pid_t> spawned{0};
        return spawned;
    }

    std::string m_Prefix;
    std::string m_Name;
    pid_t m_Server = 0;
    bool m_Reaped = false; // the server ended by itself and was waited for
    int m_Frames = 256;
};

} // namespace tq_test
