// MIDI remote control through the loopback PortMidi backend, three figures beside their floors:
// - latency: an event written into an input until the client's ExecuteCommand, with DoIdle every
//   42 ms as the engine's idle pass runs it; goal p99 under one idle period plus 1 ms, printed beside
//   the idle period measured in the same run;
// - delivery: 100 queued events, mapped and unmapped mixed, through DoIdle to ExecuteCommand, per
//   event, beside a plain ordered-map lookup of the same keys; goal under 20 us per event;
// - timer tick: one callback of the 1 ms timer with 16 active inputs and nothing waiting, beside an
//   empty callback of the same timer; goal under 20 us per tick.
#include <benchmark/benchmark.h>

#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

using Clock = std::chrono::steady_clock;
using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

namespace
{

// Stands in for the engine's client: it stamps the time at which each command reaches it and does
// no other work beyond adding up a number, so the figures hold the delivery path and little else.
class TimingClient : public ZCGenericRemoteControlClient
{
public:
    int RemoteControlActionReceived() override { return 0; }
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) override
    {
        arrivals.push_back(Clock::now());
        sum += command.commandData;
        return 0;
    }
    int GetProgressStatus() override { return 0; }
    bool IsSessionDirty() override { return false; }
    bool IsSnapshotDirty() override { return false; }
    // One entry per executed command, in order of execution. The vector has no lock, so commands
    // have to come in on the thread that calls DoIdle, which is also the one that reads and clears
    // it.
    std::vector<Clock::time_point> arrivals;
    intptr_t sum = 0;
};

// A mapping file with 64 continuous controllers on channel 0 (controllers 0 to 63), and snapshot
// recall on channel 3.
std::string MappingFile(const tq_test::TQTempFolder& folder)
{
    std::string text = "<TrelliqRemoteControl><FileVersion>1.0.0.0</FileVersion><Commands>";
    for (int i = 0; i < 64; ++i)
    {
        char number[8];
        // The controller numbers written are 64 to 127: i = 0 gives 0x40 and i = 63 gives 0x7F.
        // MixedEvents and the table in BM_FloorMapLookup count on this same range.
        snprintf(number, sizeof number, "0x%02X", i + 64);
        text += std::string("<Command><Name>Input Gain</Name><MIDI><MessageType>Control Change</MessageType>"
                            "<Channel>0x00</Channel><Number>") +
                number + "</Number><Param>-2</Param><BigNumber>0x00</BigNumber></MIDI></Command>";
    }
    text += "</Commands></TrelliqRemoteControl>";
    const std::string path = folder / "bench.tqrc";
    tq_test::WriteFile(path, text);
    return path;
}

// Sets up the loopback, a client, a settings block and the interface under test with the given
// number of active inputs, named "In 0" upwards. With 0 inputs, events can still be handed
// straight to the port manager.
struct FrontEnd
{
    explicit FrontEnd(int inputs)
    {
        TQPortMidiLoopback::Install();
        for (int i = 0; i < inputs; ++i)
            TQPortMidiLoopback::AddInput(("In " + std::to_string(i)).c_str());
        midi.reset(new ZCMIDIRemoteControlInterface(&client));
        // Has to come before the assignments below; whatever they do not set stays zero.
        memset(&settings, 0, sizeof settings);
        settings.MidiChannelForSnapshotRecall = 3;
        for (int32_t& g : settings.MidiCtrlMsgForSnapshotGroupNo)
            g = -1;
        // These names must match the ones given to AddInput above.
        for (int i = 0; i < inputs; ++i)
            snprintf(settings.MidiActivePortsToUse[i], 64, "In %d", i);
        settings.NumOfMidiActivePortsToUse = inputs;
        strncpy(settings.RemoteControlConfigFile, MappingFile(folder).c_str(), 511);
        midi->SetRemoteControlParams(&settings, nullptr);
    }
    ~FrontEnd()
    {
        // The interface goes while the loopback is still installed and the client it points to
        // still exists.
        midi.reset();
        TQPortMidiLoopback::Uninstall();
    }
    tq_test::TQTempFolder folder{"tq_midi_bench"};
    TimingClient client;
    std::unique_ptr<ZCMIDIRemoteControlInterface> midi;
    ZCTQ_REMOTECONTROL_PREFERENCES settings;
};

// Takes the nearest rank without interpolating. For 200 values, p = 0.99 gives 0.99 * 199 + 0.5 =
// 197.51, so index 197, and p = 1.0 gives index 199, the largest. The vector is passed by value,
// so sorting leaves the caller's order alone.
double Percentile(std::vector<double> v, double p)
{
    // Without this, size() - 1 would wrap round on an empty vector and the index below would be
    // out of range.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

void BM_IdleLatency(benchmark::State& state)
{
    const auto period = std::chrono::milliseconds(42);
    const int events = static_cast<int>(state.range(0));
    std::vector<double> latencyMs;
    std::vector<double> periodMs;
    int late = 0; // events not delivered by the first pass that began 2 ms (two ticks) after their write
    for (auto _ : state)
    {
        FrontEnd f(1);
        std::vector<Clock::time_point> written;
        std::atomic<bool> done{false};
        // The writer spreads the events over the idle period's phases.
        std::thread writer(
            [&]
            {
                for (int i = 0; i < events; ++i)
                {
                    // The pause runs from 42 ms (i % 11 = 0) to 121.19 ms (i % 11 = 10). As 7.919
                    // ms does not divide the 42 ms period, successive writes fall at different
                    // points between two passes.
                    std::this_thread::sleep_for(std::chrono::microseconds(42000 + 7919 * (i % 11)));
                    // Stamped before the write, so the latency includes the write itself. The main
                    // thread reads this vector only after the join.
                    written.push_back(Clock::now());
                    // 0xC3 is a program change on channel 3, the channel FrontEnd sets for
                    // snapshot recall. Programs wrap at 128, so event 128 sends program 0 again.
                    TQPortMidiLoopback::WriteShort(0, 0xC3, static_cast<unsigned char>(i & 0x7F), 0);
                }
                done = true;
            });
        auto next = Clock::now();
        auto last = next;
        std::vector<Clock::time_point> passes;
        // Both conditions are needed: the writer can be done while its last event still waits for
        // a pass.
        while (!done || f.client.arrivals.size() < static_cast<size_t>(events))
        {
            // The schedule is absolute, so time spent in DoIdle does not add to the period and the
            // passes do not drift.
            next += period;
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            periodMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            passes.push_back(Clock::now());
            f.midi->DoIdle();
            if (done && Clock::now() - next > std::chrono::seconds(2))
                break;
        }
        writer.join();
        // Arrivals carry no identity, so the i-th arrival is paired with the i-th write. That
        // holds only while events keep their order and none is lost in between.
        for (size_t i = 0; i < written.size() && i < f.client.arrivals.size(); ++i)
        {
            latencyMs.push_back(
                std::chrono::duration<double, std::milli>(f.client.arrivals[i] - written[i]).count());
            // With passes at 42, 84 and 126 ms, an event written at 50 ms looks for a pass from 52
            // ms on and finds 84. Arriving at 85 is in time; arriving at 127, after the pass at
            // 126 began, counts as late.
            auto pass =
                std::lower_bound(passes.begin(), passes.end(), written[i] + std::chrono::milliseconds(2));
            if (pass == passes.end() || (pass + 1 != passes.end() && f.client.arrivals[i] > *(pass + 1)))
                ++late;
        }
        // Events that never arrived count as late too.
        late += events - static_cast<int>(f.client.arrivals.size());
    }
    state.counters["latency_p50_ms"] = Percentile(latencyMs, 0.5);
    state.counters["latency_p99_ms"] = Percentile(latencyMs, 0.99);
    state.counters["latency_max_ms"] = Percentile(latencyMs, 1.0);
    state.counters["floor_idle_period_p50_ms"] = Percentile(periodMs, 0.5);
    state.counters["floor_idle_period_p99_ms"] = Percentile(periodMs, 0.99);
    // The goal follows the median period measured in this run, not the nominal 42 ms, so a machine
    // that oversleeps moves goal and latency together.
    state.counters["goal_p99_ms"] = Percentile(periodMs, 0.5) + 1.0;
    state.counters["events_after_their_first_pass"] = late;
}
BENCHMARK(BM_IdleLatency)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Events 0 to 99: controllers 0 to 127 on channel 0; 64 to 127 are mapped, the others not.
std::vector<ZefraMidiEvent> MixedEvents()
{
    std::vector<ZefraMidiEvent> events;
    for (int i = 0; i < 100; ++i)
    {
        // 37 is odd, so the 100 controller numbers are all different: 0, 37, 74, 111, 20 and so
        // on. Of these, 49 are 64 or above and so mapped, and 51 are not.
        const unsigned char bytes[4] = {0xB0, static_cast<unsigned char>((i * 37) & 0x7F), 0x40, 0};
        events.emplace_back(1, 0, zxZefraV9_7::zxMIDI::eMidiControlChange, 0, bytes, nullptr);
    }
    return events;
}

void BM_DeliverQueued(benchmark::State& state)
{
    FrontEnd f(0);
    const std::vector<ZefraMidiEvent> events = MixedEvents();
    for (auto _ : state)
    {
        // Queueing the events is kept out of the timing; only DoIdle is measured.
        state.PauseTiming();
        for (const ZefraMidiEvent& e : events)
            f.midi->PortManager()->SendMIDIEventToClient(nullptr, e);
        // clear() keeps the capacity, so later iterations need not grow the vector inside the
        // timed part.
        f.client.arrivals.clear();
        state.ResumeTiming();
        f.midi->DoIdle();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    // The inverted rate gives seconds per event: 1000 iterations in 0.5 s are 0.5 / 100000 = 5 us.
    // The goal beside it is a plain number of microseconds.
    state.counters["time_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_us_per_event"] = 20;
}
BENCHMARK(BM_DeliverQueued)->UseRealTime();

void BM_FloorMapLookup(benchmark::State& state)
{
    std::map<uint32_t, ZCTQ_REMOTECONTROL_COMMAND> table;
    ZCTQ_REMOTECONTROL_COMMAND t;
    memset(&t, 0, sizeof t);
    for (uint32_t n = 0; n < 128; ++n)
        table[(0xB3u << 8) | n] = t; // the generated snapshot entries' share of the table
    for (uint32_t n = 64; n < 128; ++n)
        table[(0xB0u << 8) | n] = t;
    const std::vector<ZefraMidiEvent> events = MixedEvents();
    intptr_t sum = 0;
    for (auto _ : state)
    {
        for (const ZefraMidiEvent& e : events)
        {
            // The key is the status byte above the controller number: controller 74 gives 0xB04A,
            // which is in the table, and controller 37 gives 0xB025, which is not.
            auto it = table.find((static_cast<uint32_t>(e.m_message[0]) << 8) | e.m_message[1]);
            if (it != table.end())
                sum += it->second.commandData + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["time_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorMapLookup);

// A call table that is the loopback's, but times every timer callback it runs.
struct TickTimer
{
    static PtCallback* callback;
    static void* user;
    // Atomic because the benchmark thread only sleeps while the ticks are being counted on another
    // thread.
    static std::atomic<uint64_t> ticks;
    static std::atomic<uint64_t> nanoseconds;
    static void Timed(PtTimestamp t, void* u)
    {
        const auto start = Clock::now();
        if (callback != nullptr)
            callback(t, u);
        nanoseconds += static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
        ++ticks;
    }
    static PtError Start(int resolution, PtCallback* cb, void* u)
    {
        // Stored before the timer starts, so that the first tick already finds the callback to
        // run.
        callback = cb;
        user = u;
        return TQPortMidiLoopback::Calls().Pt_Start(resolution, &Timed, u);
    }
};
PtCallback* TickTimer::callback = nullptr;
void* TickTimer::user = nullptr;
std::atomic<uint64_t> TickTimer::ticks{0};
std::atomic<uint64_t> TickTimer::nanoseconds{0};

void Empty(PtTimestamp, void*) {}

void MeasureTicks(benchmark::State& state)
{
    // Drops the ticks that ran during setup, so only those within the loop below count.
    TickTimer::ticks = 0;
    TickTimer::nanoseconds = 0;
    // The loop merely lets time pass; the result is in the counters, not in the time per
    // iteration.
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double ticks = static_cast<double>(TickTimer::ticks.load());
    // 2000 ticks taking 6,000,000 ns in total give 3 us. If no tick ran, the figure is 0 rather
    // than a division by zero.
    state.counters["us_per_tick"] = ticks > 0 ? TickTimer::nanoseconds.load() / ticks / 1000.0 : 0;
    state.counters["ticks"] = ticks;
}

void BM_TimerTick16Inputs(benchmark::State& state)
{
    TQPortMidiCalls timed = TQPortMidiLoopback::Calls();
    timed.Pt_Start = &TickTimer::Start;
    {
        FrontEnd f(0); // the loopback installed, then our timing table over it
        // Switched after FrontEnd has set up its own interface, so only the interface created
        // below starts its timer through TickTimer.
        TQPortMidiUse(&timed);
        for (int i = 0; i < 16; ++i)
            TQPortMidiLoopback::AddInput(("In " + std::to_string(i)).c_str());
        tq_test::TQTempFolder folder("tq_tick_bench");
        std::unique_ptr<ZCMIDIRemoteControlInterface> midi(new ZCMIDIRemoteControlInterface(&f.client));
        // The copy brings along the mapping file and recall channel; just the list of active
        // inputs is replaced.
        ZCTQ_REMOTECONTROL_PREFERENCES s = f.settings;
        for (int i = 0; i < 16; ++i)
            snprintf(s.MidiActivePortsToUse[i], 64, "In %d", i);
        s.NumOfMidiActivePortsToUse = 16;
        if (midi->SetRemoteControlParams(&s, nullptr) != 0)
            state.SkipWithError("the 16 inputs did not open");
        MeasureTicks(state);
        state.counters["goal_us_per_tick"] = 20;
        // The interface is torn down under the table it was started with; only then does the
        // loopback's own table return, before FrontEnd's destructor runs.
        midi.reset();
        TQPortMidiUse(&TQPortMidiLoopback::Calls());
    }
}
BENCHMARK(BM_TimerTick16Inputs)->Iterations(2000)->UseRealTime();

void BM_FloorEmptyTick(benchmark::State& state)
{
    TQPortMidiLoopback::Install();
    // Goes through the same Timed wrapper as the real callback, so this floor contains the cost of
    // the clock reads and the indirect call.
    TickTimer::Start(1, &Empty, nullptr);
    MeasureTicks(state);
    TQPortMidiLoopback::Calls().Pt_Stop();
    TQPortMidiLoopback::Uninstall();
}
BENCHMARK(BM_FloorEmptyTick)->Iterations(2000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
