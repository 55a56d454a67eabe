// The add-rack flow for 64 stereo racks in one batch, the dialog answered by the seam, in the main
// window's stand-in with the real engine and the chainer stand-in; beside it, as the floor, the 64
// bare TQCCreateRack and TQCSetRackActive calls of the same engine in the same window. The GUI's
// share is the difference; the goal is under one second.
#include "tests/app/TQAppBench.h"

#include "app/base/TQGuiUtilities.h"
#include "app/workspace/CAddRackDlg.h"
#include "app/workspace/CAddRackRowCtrl.h"
#include "app/workspace/CRackChainerPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/support/TQDialogSeam.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

tq_app_test::AppEnvironment* gEnv = nullptr;

unsigned NoAnswer(void*, void*, int, void*)
{
    return 0;
}

void BM_AddRackDialog64Stereo(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto frame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
        tq_app_test::Pump(50);
        TQDialogSeam seam;
        seam.Answer("Add Rack", wxID_OK,
                    [](wxDialog& dialog)
                    {
                        auto& add = dynamic_cast<CAddRackDlg&>(dialog);
                        add.GetRowControl(0)->SetNumberOfRacks(64);
                        add.GetRowControl(0)->SetRackType(2);
                        add.UpdateDataValuesFromControls();
                    });
        state.ResumeTiming();
        TQWxSendCustomEvent(&frame->Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
        state.PauseTiming();
        if (frame->Container().m_pTrelliqView->GetSlotCount() != 65)
            state.SkipWithError("the racks were not all added");
        frame.reset();
        tq_app_test::Pump(20);
        state.ResumeTiming();
    }
}

void BM_BareCreateAndActivate64(benchmark::State& state)
{
    auto frame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    void* engine = gEnv->App().m_pCore;
    wxWindow* view = frame->Container().m_pTrelliqView->GetRackWrapper(0)->GetChainerPanel();
    const ZCTQ_RECT rect{0, 0, 925, 92};
    std::vector<void*> racks(64, nullptr);
    for (auto _ : state)
    {
        for (void*& rack : racks)
        {
            TQCCreateRack(engine, &rack, view, rect, 2, &NoAnswer, view);
            TQCSetRackActive(rack, true, true, false);
        }
        state.PauseTiming();
        for (void* rack : racks)
            TQCReleaseRack(engine, rack);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_AddRackDialog64Stereo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCreateAndActivate64)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv, [] { benchmark::RunSpecifiedBenchmarks(); });
}
