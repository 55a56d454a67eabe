// The RPC link, two figures beside their floors:
// - call: a two-way handler call (NewSession: a command made, its status thread started, queued)
//   request to reply on an idle engine, 1000 calls, p50 and p99, beside a bare round trip of the same
//   bytes over a UNIX socket pair in the same run; goal p99 under 1 ms, and the same while the main
//   thread is blocked in a 1 s command;
// - idle pass: 100 queued commands whose GUI call returns at once, made and run through DoIdle, per
//   command with its status thread's start and end, beside starting and joining one bare thread;
//   goal under 100 us per command.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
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
#include "platform/rpcpeer/ZCRpcPeer.h"
#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "tests/support/TQTempFolder.h"

using Clock = std::chrono::steady_clock;

namespace
{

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

void BM_HandlerCall(benchmark::State& state)
{
    const bool blocked = state.range(0) != 0;
    const int calls = 1000;
    std::vector<double> us;
    for (auto _ : state)
    {
        Link link;
        // The main thread: idle passes every 10 ms, the first one blocked for 1 s when asked.
        std::atomic<bool> stop{false};
        if (blocked)
            link.client.blockMs = 1000;
        RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(link.link->ServerSocketPath())};
        handler.NewSession(0); // connects; with blocking, this one holds the main thread
        std::thread main(
            [&]
            {
                while (!stop)
                {
                    link.link->DoIdle();
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
        if (blocked)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        us.clear();
        for (int k = 1; k <= calls; ++k)
        {
            const auto start = Clock::now();
            handler.NewSession(k);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        stop = true;
        main.join();
    }
    const std::vector<double> bare =
        BareRoundTrips(RCF::RequestFrame(I_ZCRPCHandler::RcfInterfaceName(), I_ZCRPCHandler::Id_NewSession,
                                         RCF::EncodeArgs(1LL)),
                       calls);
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
