// The idle period under load: the main window with the real engine and the chainer stand-in holding
// 64 racks (the engine's most) of 8 slot plug-ins each, a repaint asked every 10 ms and a MIDI note
// through the loopback port every 5 ms; the interposer time-stamps every TQCDoIdle of the idle pump.
// Reported: the mean and p99 of the gap from one call's end to the next call's start, and beside them,
// as the floor, the same of a bare one-shot 42 ms wxTimer re-armed in its handler in the same run, and
// the goal: mean under 46 ms, p99 under 60 ms. No timer of the loop fires while the window paints, so
// beside them stand the paint passes of the window (their mean and longest, and the share of the run
// they took): a timer due during one waits for its end, which is what puts the floor above 42 ms.
#include "bench/app/TQAppBenchmarks.h"

#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"
#include "engineapi/TQTestApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/support/TQDialogSeam.h"

#include <benchmark/benchmark.h>

#include <wx/evtloop.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

tq_app_test::AppEnvironment* gEnv = nullptr;
int gMidiInput = -1;

// Gaps in milliseconds between the end of one event and the start of the next.
struct Gaps
{
    std::vector<double> ms;
    Clock::time_point lastEnd, lastStart;
    bool haveEnd = false;
    double busy = 0; // the events' own time, summed
    double longest = 0;
    int events = 0;

    void Start(Clock::time_point now)
    {
        if (haveEnd)
            ms.push_back(std::chrono::duration<double, std::milli>(now - lastEnd).count());
        lastStart = now;
    }
    void End(Clock::time_point now)
    {
        const double took = std::chrono::duration<double, std::milli>(now - lastStart).count();
        busy += took;
        longest = std::max(longest, took);
        ++events;
        lastEnd = now;
        haveEnd = true;
    }
    double Mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
    double P99()
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
};

void IdleStarted(const char*, long, void* context)
{
    static_cast<Gaps*>(context)->Start(Clock::now());
}

void IdleEnded(const char*, long, void* context)
{
    static_cast<Gaps*>(context)->End(Clock::now());
}

// The window's paint passes, from the frame clock's paint phase to its end.
struct PaintPasses
{
    Gaps gaps;

    static void Before(GdkFrameClock*, gpointer self)
    {
        static_cast<PaintPasses*>(self)->gaps.Start(Clock::now());
    }
    static void After(GdkFrameClock*, gpointer self)
    {
        static_cast<PaintPasses*>(self)->gaps.End(Clock::now());
    }
    double Mean() const { return gaps.events > 0 ? gaps.busy / gaps.events : 0; }
    double Longest() const { return gaps.longest; }
};

// The floor: a one-shot 42 ms timer re-armed at the end of its handler, as the pump is.
class BareTimer : public wxTimer
{
public:
    void Notify() override
    {
        m_Gaps.Start(Clock::now());
        m_Gaps.End(Clock::now());
        StartOnce(42);
    }
    Gaps m_Gaps;
};

void BM_IdlePeriodUnderLoad(benchmark::State& state)
{
    auto frame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    void* engine = gEnv->App().m_pCore;
    TQDialogSeam seam;
    seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
    int slotPlugins = 0;
    for (int rack = 0; rack < 64; ++rack)
    {
        if (frame->Container().AddRack(1, nullptr) != 0)
            break;
        for (int slot = 0; slot < 8; ++slot)
            slotPlugins +=
                tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TGAN")
                    .rfind("ok", 0) == 0;
    }
    // The remote control listens on the loopback port.
    const std::string mapping = gEnv->Folder() / "bench.tqrc";
    tq_test::WriteFile(mapping, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                                "<FileVersion>1.0.0.0</FileVersion><TrelliqVersion>1.2.0</TrelliqVersion>"
                                "<Commands><NumberOfCommands>0</NumberOfCommands></Commands>"
                                "</TrelliqRemoteControl>\n");
    ZCTQ_REMOTECONTROL_PREFERENCES settings = tq_test::RemoteSettings(mapping);
    tq_test::AddInputPort(settings, "Bench In");
    ZCTQ_RC_FAILED_PARAMS midi, keyboard;
    std::memset(&midi, 0, sizeof midi);
    std::memset(&keyboard, 0, sizeof keyboard);
    TQCSetAndValidateRemoteControlParams(engine, &settings, &midi, &keyboard);
    tq_app_test::Pump(200);

    for (auto _ : state)
    {
        Gaps idle;
        TQInterposerSetScript("TQCDoIdle * delay 0\n");
        TQInterposerSetHook(&IdleStarted, &idle);
        TQInterposerSetEndHook(&IdleEnded, &idle);
        BareTimer bare;
        bare.StartOnce(42);
        wxTimer repaint;
        int repaints = 0;
        repaint.Bind(wxEVT_TIMER,
                     [&](wxTimerEvent&)
                     {
                         ++repaints;
                         frame->Frame().Refresh(true, nullptr);
                     });
        repaint.Start(10);
        std::atomic<bool> playing{true};
        std::thread player(
            [&]
            {
                for (int note = 0; playing; note = (note + 1) % 128)
                {
                    const unsigned char on[3] = {0x90, static_cast<unsigned char>(note), 100};
                    TQTestMidiPut(gMidiInput, on, sizeof on);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        PaintPasses paints;
        GdkFrameClock* clock = gtk_widget_get_frame_clock(frame->Frame().GetHandle());
        const gulong before = clock != nullptr ? g_signal_connect(clock, "before-paint",
                                                                  G_CALLBACK(&PaintPasses::Before), &paints)
                                               : 0;
        const gulong after = clock != nullptr ? g_signal_connect(clock, "after-paint",
                                                                 G_CALLBACK(&PaintPasses::After), &paints)
                                              : 0;
        // The toolkit's own loop, as the program runs it, until both have enough gaps (or a minute).
        wxGUIEventLoop loop;
        wxTimer check;
        const auto until = Clock::now() + std::chrono::minutes(1);
        check.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       if ((idle.ms.size() >= 400 && bare.m_Gaps.ms.size() >= 400) || Clock::now() > until)
                           loop.Exit();
                   });
        check.Start(250);
        const auto started = Clock::now();
        loop.Run();
        check.Stop();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        playing = false;
        player.join();
        repaint.Stop();
        bare.Stop();
        TQInterposerSetHook(nullptr, nullptr);
        TQInterposerSetEndHook(nullptr, nullptr);
        if (before != 0)
            g_signal_handler_disconnect(clock, before);
        if (after != 0)
            g_signal_handler_disconnect(clock, after);
        state.counters["idle_mean_ms"] = idle.Mean();
        state.counters["idle_p99_ms"] = idle.P99();
        state.counters["bare_mean_ms"] = bare.m_Gaps.Mean();
        state.counters["bare_p99_ms"] = bare.m_Gaps.P99();
        state.counters["goal_mean_ms"] = 46;
        state.counters["goal_p99_ms"] = 60;
        state.counters["paint_mean_ms"] = paints.Mean();
        state.counters["paint_longest_ms"] = paints.Longest();
        state.counters["paint_share"] = paints.gaps.busy / (seconds * 1000);
        state.counters["gaps"] = double(idle.ms.size());
        state.counters["idle_pass_mean_ms"] = idle.events > 0 ? idle.busy / idle.events : 0;
        state.counters["repaints_per_s"] = repaints / seconds;
    }
    state.counters["racks"] = frame->Container().m_pTrelliqView->GetSlotCount() - 1;
    state.counters["slot_plugins"] = slotPlugins;
    TQInterposerSetScript("");
    frame.reset();
    tq_app_test::Pump(50);
}

BENCHMARK(BM_IdlePeriodUnderLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv,
                                          []
                                          {
                                              // The loopback MIDI table before the engine starts.
                                              TQTestMidiInstall();
                                              gMidiInput = TQTestMidiAddInput("Bench In");
                                              benchmark::RunSpecifiedBenchmarks();
                                          });
}
