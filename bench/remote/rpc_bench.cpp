// The RPC link, its figures beside their floors:
// - call: a two-way handler call (NewSession: a command made, queued and handed to the status
//   reporter) request to reply on an idle engine, 1000 calls, p50 and p99, beside a bare round trip
//   of the same bytes over a UNIX socket pair in the same run; goal p99 under 1 ms, and the same while
//   the main thread is blocked in a 1 s command;
// - held frames: the same call while two other peers each hold 10 bytes of a frame, beside the same
//   call with no other peer, in the same run; goal p50 and p99 within 2x of it;
// - idle pass: 100 queued commands whose GUI call returns at once, made and run through DoIdle until
//   the peer has every final status, per command, beside starting and joining one bare thread (what
//   each command cost on top when it had a status thread of its own); goal under 100 us per command.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <RCF/RCF.hpp>

#include "platform/rcf/LocalSocket.h"
#include "peers/rpcpeer/ZCRpcPeer.h"
#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "tests/support/TQTempFolder.h"

using Clock = std::chrono::steady_clock;

namespace
{

bool g_HoldFailed = false;

class IdleClient : public ZCGenericRemoteControlClient
{
public:
    int RemoteControlActionReceived() override { return 0; }
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND&) override
    {
        const int ms = blockMs.exchange(0);
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 0;
    }
    int GetProgressStatus() override { return 0; }
    bool IsSessionDirty() override { return false; }
    bool IsSnapshotDirty() override { return false; }
    std::atomic<int> blockMs{0};
};

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

struct Link
{
    Link()
    {
        ::setenv("TQ_RPC_SOCKET_FOLDER", folder.path().c_str(), 1);
        peer.reset(new ZCRpcPeer(folder / "com.zefra.TrelilqToLibPipe"));
        link.reset(new ZCRPCRemoteControlInterface(&client));
    }
    ~Link()
    {
        link.reset();
        ::unsetenv("TQ_RPC_SOCKET_FOLDER");
    }
    tq_test::TQTempFolder folder{"tq_rpc_bench"};
    IdleClient client;
    std::unique_ptr<ZCRpcPeer> peer;
    std::unique_ptr<ZCRPCRemoteControlInterface> link;
};

// The bare floor: the same request bytes over a socket pair to a thread that answers the same reply.
std::vector<double> BareRoundTrips(const std::string& request, int calls)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return {};
    const std::string reply = RCF::Frame(RCF::EncodeReply(0, std::string()));
    std::thread echo(
        [&]
        {
            std::string body;
            while (RCF::LocalSocket::ReadFrame(pair[1], body, 1 << 20, RCF::LocalSocket::NowMs() + 5000) ==
                   RCF::LocalSocket::Read_Ok)
                RCF::LocalSocket::SendAll(pair[1], reply, RCF::LocalSocket::NowMs() + 5000);
        });
    std::vector<double> us;
    std::string body;
    for (int k = 0; k < calls; ++k)
    {
        const auto start = Clock::now();
        RCF::LocalSocket::SendAll(pair[0], request, RCF::LocalSocket::NowMs() + 5000);
        RCF::LocalSocket::ReadFrame(pair[0], body, 1 << 20, RCF::LocalSocket::NowMs() + 5000);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ::shutdown(pair[0], SHUT_RDWR);
    echo.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return us;
}

// The main thread of an idle engine: an idle pass every 10 ms.
class MainThread
{
public:
    explicit MainThread(ZCRPCRemoteControlInterface& link)
        : m_Thread(
              [this, &link]
              {
                  while (!m_Stop)
                  {
                      link.DoIdle();
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  }
              })
    {
    }
    ~MainThread()
    {
        m_Stop = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// Microseconds of each of that many calls, request ids from first on.
std::vector<double> TimeCalls(RcfClient<I_ZCRPCHandler>& handler, int calls, long long first)
{
    std::vector<double> us;
    for (long long k = first; k < first + calls; ++k)
    {
        const auto start = Clock::now();
        handler.NewSession(k);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return us;
}

std::string NewSessionFrame()
{
    return RCF::RequestFrame(I_ZCRPCHandler::RcfInterfaceName(), I_ZCRPCHandler::Id_NewSession,
                             RCF::EncodeArgs(1LL));
}

void BM_HandlerCall(benchmark::State& state)
{
    const bool blocked = state.range(0) != 0;
    const int calls = 1000;
    std::vector<double> us;
    for (auto _ : state)
    {
        Link link;
        // The main thread: idle passes every 10 ms, the first one blocked for 1 s when asked.
        if (blocked)
            link.client.blockMs = 1000;
        RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(link.link->ServerSocketPath())};
        handler.NewSession(0); // connects; with blocking, this one holds the main thread
        MainThread main(*link.link);
        if (blocked)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        us = TimeCalls(handler, calls, 1);
    }
    const std::vector<double> bare = BareRoundTrips(NewSessionFrame(), calls);
    state.counters["call_p50_us"] = Percentile(us, 0.5);
    state.counters["call_p99_us"] = Percentile(us, 0.99);
    state.counters["floor_bare_p50_us"] = Percentile(bare, 0.5);
    state.counters["floor_bare_p99_us"] = Percentile(bare, 0.99);
    state.counters["goal_p99_us"] = 1000;
}
BENCHMARK(BM_HandlerCall)
    ->ArgName("main_thread_blocked")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A connection that sends the first bytes of a frame and then nothing.
int HoldFrame(const std::string& path, const std::string& bytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        g_HoldFailed = true;
    return fd;
}

void BM_CallWhileTwoPeersHoldFrames(benchmark::State& state)
{
    const int calls = 1000;
    std::vector<double> alone;
    std::vector<double> held;
    for (auto _ : state)
    {
        Link link;
        RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(link.link->ServerSocketPath())};
        handler.NewSession(0);
        MainThread main(*link.link);
        alone = TimeCalls(handler, calls, 1);
        const std::string part = NewSessionFrame().substr(0, 10);
        const int first = HoldFrame(link.link->ServerSocketPath(), part);
        const int second = HoldFrame(link.link->ServerSocketPath(), part);
        held = TimeCalls(handler, calls, 1 + calls);
        ::close(first);
        ::close(second);
    }
    if (g_HoldFailed)
        state.SkipWithError("a holding peer could not connect");
    state.counters["held_p50_us"] = Percentile(held, 0.5);
    state.counters["held_p99_us"] = Percentile(held, 0.99);
    state.counters["floor_alone_p50_us"] = Percentile(alone, 0.5);
    state.counters["floor_alone_p99_us"] = Percentile(alone, 0.99);
    state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_CallWhileTwoPeersHoldFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdlePass(benchmark::State& state)
{
    Link link;
    const int commands = 100;
    for (auto _ : state)
    {
        for (int k = 0; k < commands; ++k)
            link.link->NewSession(k);
        while (!link.link->IsRemoteCommandQueueEmpty())
            link.link->DoIdle();
        // Until each command's final status has gone to the peer.
        while (link.link->StatusReporter().WaitingFinalCount() > 0)
            std::this_thread::yield();
    }
    state.counters["time_per_command"] =
        benchmark::Counter(static_cast<double>(state.iterations() * commands),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_us_per_command"] = 100;
}
BENCHMARK(BM_IdlePass)->Unit(benchmark::kMillisecond)->UseRealTime();

int NoWork(void*)
{
    return 0;
}

void BM_FloorBareThread(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::thread t([] { benchmark::DoNotOptimize(NoWork(nullptr)); });
        t.join();
    }
}
BENCHMARK(BM_FloorBareThread)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
