// TQCRunTimers as the application's loop calls it, on an engine linked only as TrelliqCore: with 64
// racks whose chainer views are shown in a window (an Xvfb display of the program's own) and no timer
// due, beside its floor, the same export on the same engine before any view is shown (an empty run
// loop). Calls that find a timer due are run untimed. Goal: under 20 us a call with 64 views.
#include "tests/engine/core/api/TQProgramEngine.h"
#include "tests/support/TQPrivateDisplay.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace tq_program_test;

namespace
{

constexpr int kRacks = 64;

void* g_Engine = nullptr;
ProgramGUI* g_RackGUI = nullptr;
wxPanel* g_View = nullptr;
wxGUIEventLoop* g_Loop = nullptr;
std::vector<void*> g_Racks;

void PumpToolkit()
{
    while (g_Loop->Pending())
        g_Loop->Dispatch();
}

// Runs every due timer (untimed), so that the timed call finds none due.
void RunWhileDue(benchmark::State& state, int next)
{
    if (next != 0)
        return;
    state.PauseTiming();
    while (next == 0)
        TQCRunTimers(g_Engine, &next);
    PumpToolkit();
    state.ResumeTiming();
}

void BM_RunTimersFloorNoView(benchmark::State& state)
{
    int next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TQCRunTimers(g_Engine, &next));
    state.SetLabel(next == -1 ? "no timer" : "a timer is set");
}

void BM_RunTimers64Views(benchmark::State& state)
{
    if (g_Racks.empty())
    {
        const ZCTQ_RECT rect = {0, 0, 640, 96};
        g_RackGUI->shown = true;
        for (int i = 0; i < kRacks; ++i)
        {
            void* rack = nullptr;
            if (TQCCreateRack(g_Engine, &rack, g_View, rect, 2, &ProgramGUI::Notify, g_RackGUI) != 0)
            {
                state.SkipWithError("a rack could not be made");
                return;
            }
            g_Racks.push_back(rack);
            TQCDoIdle(g_Engine, rack, false); // its viewer opens and starts its idle timer
        }
        PumpToolkit();
    }
    int next = 0;
    TQCRunTimers(g_Engine, &next);
    if (next < 0)
    {
        state.SkipWithError("no view's idle timer runs");
        return;
    }
    RunWhileDue(state, next);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(TQCRunTimers(g_Engine, &next));
        RunWhileDue(state, next);
    }
    state.SetLabel("goal < 20 us");
}

BENCHMARK(BM_RunTimersFloorNoView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunTimers64Views)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    tq_test::TQTempFolder folder("tq_run_timers_bench");
    UseFreshUserFolders(folder / "user");
    TQPrivateDisplay display;
    if (!display.ok())
    {
        std::fprintf(stderr, "no Xvfb display\n");
        return 1;
    }
    static int wxArgc = 1;
    static char name[] = "run_timers_bench";
    static char* wxArgv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "wxWidgets did not start\n");
        return 1;
    }
    int result = 1;
    {
        wxGUIEventLoop loop;
        wxEventLoopBase::SetActive(&loop);
        g_Loop = &loop;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(800, 600);
        g_View = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
        for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
        {
            PumpToolkit();
            wxMilliSleep(10);
        }
        ProgramGUI gui, rackGUI;
        g_RackGUI = &rackGUI;
        result = StartEngine(g_Engine, gui);
        if (result == 0)
        {
            benchmark::RunSpecifiedBenchmarks();
            for (void* rack : g_Racks)
                TQCReleaseRack(g_Engine, rack);
            g_Racks.clear();
            TQCRelease(g_Engine);
        }
        else
            std::fprintf(stderr, "TQCInit failed: %d\n", result);
        frame->Destroy();
        PumpToolkit();
        wxEventLoopBase::SetActive(nullptr);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return result == 0 ? 0 : 1;
}
