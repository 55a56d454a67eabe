// The engine's RPC link against peers that misbehave: a peer that holds a frame half sent or sends a
// byte a second, a notifier that takes calls and never answers, and a flood of calls. The engine runs
// in a child process that times its own idle passes; the test plays the peers.
#include "tests/engine/core/TQEngineFixture.h"
#include "tests/remote/rpc/TQRpcTestSupport.h"

#include <RCF/RCF.hpp>

#include "peers/rpcpeer/ZCRpcPeer.h"
#include "remote/rpc/I_ZCRPCHandler.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

using namespace tq_engine_test;

namespace
{

typedef std::chrono::steady_clock Clock;

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A connection that writes what it is given and never reads.
class HeldConnection
{
public:
    explicit HeldConnection(const std::string& path)
    {
        m_Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        m_Connected = ::connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~HeldConnection() { ::close(m_Fd); }
    bool Send(const std::string& bytes)
    {
        return m_Connected && ::send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == (ssize_t)bytes.size();
    }

private:
    int m_Fd = -1;
    bool m_Connected = false;
};

class EngineRpcPeers : public EngineTest
{
protected:
    struct Passes
    {
        int count = -1;
        long long longestMicroseconds = -1;
        size_t commands = 0; // remote commands the GUI was handed
    };

    void TearDown() override
    {
        EndChild();
        EngineTest::TearDown();
    }

    std::string HandlerPath() { return m_Folder / "rpc/com.zefra.LibToTrelilqPipe"; }
    std::string NotifierPath() { return m_Folder / "rpc/com.zefra.TrelilqToLibPipe"; }

    // The engine in a child process: it starts, says "ready", then runs an idle pass every 10 ms as
    // the GUI's pump does. "reset" forgets the passes so far, "report" tells them, "after N" tells them
    // after N more passes, "quit" releases the engine.
    bool StartEngineChild()
    {
        const std::string app = MakeApp();
        ::signal(SIGPIPE, SIG_IGN); // a child that ended is found by its pipe, not by a signal
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return false;
        m_Child = ::fork();
        if (m_Child == 0)
        {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::_exit(RunChild(app, toChild[0], fromChild[1]));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_To = ::fdopen(toChild[1], "w");
        m_From = ::fdopen(fromChild[0], "r");
        return m_Child > 0 && ReadLine() == "ready";
    }

    Passes Ask(const std::string& command)
    {
        std::fputs((command + "\n").c_str(), m_To);
        std::fflush(m_To);
        std::istringstream in(ReadLine());
        Passes passes;
        in >> passes.count >> passes.longestMicroseconds >> passes.commands;
        return passes;
    }

    void EndChild()
    {
        if (m_Child <= 0)
            return;
        std::fputs("quit\n", m_To);
        std::fflush(m_To);
        int status = 0;
        ::waitpid(m_Child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the engine's start or release failed";
        std::fclose(m_To);
        std::fclose(m_From);
        m_Child = -1;
    }

    size_t ChildThreads()
    {
        size_t n = 0;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator("/proc/" + std::to_string(m_Child) + "/task", ec))
            n += entry.is_directory(ec) ? 1 : 0;
        return n;
    }

    // Asks until the GUI has been handed that many remote commands; the last answer.
    Passes WaitForCommands(size_t commands)
    {
        Passes passes;
        for (int k = 0; k < 200; ++k)
        {
            passes = Ask("after 5");
            if (passes.commands >= commands)
                break;
        }
        return passes;
    }

    pid_t m_Child = -1;

private:
    std::string ReadLine() { return tq_test::TQRpcPeerProcess::ReadLineFrom(m_From); }

    int RunChild(const std::string& app, int in, int out)
    {
        FILE* to = ::fdopen(out, "w");
        if (Start(app) != 0)
        {
            std::fputs("failed\n", to);
            std::fflush(to);
            return 1;
        }
        std::fputs("ready\n", to);
        std::fflush(to);
        int passes = 0;
        long long longest = 0;
        int reportAfter = -1;
        std::string pending;
        const auto report = [&]
        {
            size_t commands = 0;
            {
                std::lock_guard<std::mutex> lock(m_GUI.callsMutex);
                for (const Call& call : m_GUI.calls)
                    commands += call.reason < 0 ? 1 : 0; // the top bit: a remote command
            }
            std::fprintf(to, "%d %lld %zu\n", passes, longest, commands);
            std::fflush(to);
        };
        for (;;)
        {
            pollfd p{in, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0)
            {
                char c = 0;
                if (::read(in, &c, 1) != 1)
                    break;
                if (c != '\n')
                {
                    pending += c;
                    continue;
                }
                const std::string command = pending;
                pending.clear();
                if (command == "quit")
                    break;
                if (command == "reset")
                {
                    passes = 0;
                    longest = 0;
                    report();
                }
                else if (command == "report")
                    report();
                else if (command.compare(0, 6, "after ") == 0)
                    reportAfter = passes + std::atoi(command.c_str() + 6);
                continue;
            }
            const Clock::time_point start = Clock::now();
            TQCDoIdle(m_Engine, nullptr, false);
            longest = std::max<long long>(
                longest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
            ++passes;
            if (passes == reportAfter)
            {
                reportAfter = -1;
                report();
            }
        }
        return Stop() == 0 ? 0 : 2;
    }

    FILE* m_To = nullptr;
    FILE* m_From = nullptr;
};

std::string RackNameRequest(long long requestId)
{
    return RCF::RequestFrame(I_ZCRPCHandler::RcfInterfaceName(), I_ZCRPCHandler::Id_GetRackName,
                             RCF::EncodeArgs(requestId, 0));
}

} // namespace

TEST_F(EngineRpcPeers, APeerThatHoldsOrCrawlsThroughAFrameDelaysNoOtherPeersCall)
{
    ASSERT_TRUE(StartEngineChild());
    const std::string frame = RackNameRequest(1);
    HeldConnection holder1(HandlerPath()), holder2(HandlerPath()), crawler(HandlerPath());
    ASSERT_TRUE(holder1.Send(frame.substr(0, 10)));
    ASSERT_TRUE(holder2.Send(frame.substr(0, 10)));
    std::mutex mutex;
    std::condition_variable stop;
    bool stopped = false;
    std::thread crawl(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            for (size_t k = 0; k < frame.size() && !stopped; ++k)
            {
                crawler.Send(frame.substr(k, 1));
                stop.wait_for(lock, std::chrono::seconds(1), [&] { return stopped; });
            }
        });

    RcfClient<I_ZCRPCHandler> good{RCF::UnixLocalEndpoint(HandlerPath())};
    for (long long id = 100; id < 200; ++id)
    {
        const Clock::time_point start = Clock::now();
        good.NewSession(id);
        EXPECT_LT(MillisecondsSince(start), 100) << "call " << id;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
    }
    stop.notify_one();
    crawl.join();
    EXPECT_GE(WaitForCommands(100).commands, 100u);
}

TEST_F(EngineRpcPeers, ANotifierThatNeverAnswersCostsOneTimeOutAndNoIdlePassWaitsForIt)
{
    tq_test::TQRpcPeerProcess mute(NotifierPath(), 0, true);
    ASSERT_TRUE(mute.ok());
    // The start-up's TrelliqRPCInitialized takes the call time-out; then the notifier counts as gone.
    ASSERT_TRUE(StartEngineChild());
    Ask("reset"); // the passes counted are those that run the requests
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(HandlerPath())};
    for (long long id = 1; id <= 5; ++id)
    {
        handler.GetRackName(id, 0);
        handler.GetSampleRate(10 + id);
    }
    const Passes passes = Ask("after 20");
    EXPECT_GE(passes.count, 20);
    EXPECT_LT(passes.longestMicroseconds, 150000);
    EXPECT_EQ(passes.commands, 10u) << "the commands ran; only their answers were lost";
}

TEST_F(EngineRpcPeers, TwoThousandCallsInASecondKeepTheThreadsFewAndEveryIdlePassShort)
{
    // The notifier serves from a thread of its own, so it comes after the fork, and asks to be called.
    ASSERT_TRUE(StartEngineChild());
    ZCRpcPeer notifier(NotifierPath());
    RcfClient<I_ZCRPCHandler> peer{RCF::UnixLocalEndpoint(HandlerPath())};
    peer.InitNotifier(0);
    std::atomic<bool> sampling{true};
    std::atomic<size_t> mostThreads{ChildThreads()};
    const size_t idleThreads = mostThreads;
    std::thread sampler(
        [&]
        {
            while (sampling)
            {
                mostThreads = std::max<size_t>(mostThreads, ChildThreads());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    Ask("reset");

    std::vector<long long> taken;
    size_t refused = 0;
    const Clock::time_point start = Clock::now();
    for (long long id = 1; id <= 2000; ++id)
    {
        std::this_thread::sleep_until(start + std::chrono::microseconds(500 * id));
        try
        {
            if (id % 2 == 0)
                peer.GetRackName(id, 0);
            else
                peer.NewSession(id);
            taken.push_back(id);
        }
        catch (const RCF::Exception& e)
        {
            EXPECT_EQ(e.getErrorId(), RCF::RcfError_ServerBusy) << e.what();
            ++refused;
        }
    }
    const Passes passes = WaitForCommands(taken.size());
    sampling = false;
    sampler.join();
    EXPECT_EQ(passes.commands, taken.size());
    EXPECT_LT(passes.longestMicroseconds, 150000);
    // No thread per request. The idle engine's own threads grow with the CPUs (a worker per CPU in
    // each processing group); where they leave room, the whole stays under 64.
    EXPECT_LE(mostThreads.load(), idleThreads + 2) << idleThreads << " threads when idle";
    if (idleThreads < 60)
    {
        EXPECT_LT(mostThreads.load(), 64u) << idleThreads << " threads when idle";
    }
    std::printf("threads idle %zu, at most %zu; longest idle pass %lld us; %zu calls taken, %zu refused\n",
                idleThreads, mostThreads.load(), passes.longestMicroseconds, taken.size(), refused);

    // Every request taken gets its final status exactly once.
    std::map<long long, int> finals;
    tq_test::WaitFor(
        [&]
        {
            finals.clear();
            for (const tq_test::TQNotice& n : tq_test::TQNoticeReader::Read(notifier.Calls()))
                if (n.methodId == I_ZCRPCNotifier::Id_UpdateStatus && n.status == 2)
                    ++finals[n.requestId];
            return finals.size() >= taken.size();
        },
        20000);
    for (long long id : taken)
        EXPECT_EQ(finals[id], 1) << id;
    EXPECT_EQ(finals.size(), taken.size());
}
