// Speed of the automixer's 64-channel window (TMX8) on llvmpipe: a full redraw with every control
// marked, as after the host's whole-view refresh (the top bar, the overview of all 64 channels, the
// groups and one bank of eight channel strips, every channel named and its meters at a level), in
// frames per second (goal at least 30) beside an empty frame (clear and swap) of the same window in
// the same run.
#include "tests/plugins/automixer/gui/TamselGUIBundle.h"

#include "bench/framework_gui/TQEmptyFrameBench.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <string>

using namespace tq_automixer_test;

namespace
{

const int kW = 980;
const int kH = 440;

// Names, meter levels and the first bank, as a running automixer shows them.
void Fill(TamselWindow<>& window)
{
    TMX8& algorithm = *window.algorithm;
    for (int c = 0; c < 64; ++c)
    {
        const std::string name = "Channel " + std::to_string(c + 1);
        algorithm.SetParamValueString(cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockName, c),
                                      zxZefraV9_7::ZCFixedString<127>(name.c_str()));
        for (int block : {cTamselMixer_ALG::kBlockGainMeter, cTamselMixer_ALG::kBlockGain})
        {
            const unsigned long param = cTamselMixer_ALG::ChannelParam(block, c);
            zxZefraV9_7::sCONTROL_PARAM& record = algorithm.GetParams()[param];
            record.state[0] = record.state[1] = (c * 97) % 1000;
            record.realWorld[0] = record.realWorld[1] = record.StateToRealWorld(record.state[0]);
        }
    }
    ZPAPI_1::BUFFER_HEADER* buffers = algorithm.UpdateParamRealWorld(cTamselMixer_ALG::kView, 0);
    algorithm.SendAndFreeBuffers(buffers, 0, true);
    for (unsigned long i = 0; i < algorithm.GetNumParams(); ++i)
        algorithm.UpdateDisplay(i);
}

void BM_FullRedrawTMX8Window(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    TamselWindow<> window;
    if (window.created != 0 || window.Build() != 0)
    {
        state.SkipWithError("the window was not built");
        return;
    }
    Fill(window);
    int view = 0;
    const zxZefraV9_7::ZURect<short> rect(0, 0, kH, kW);
    window.gui->SetViewRect(&rect);
    window.gui->ActivateWindow(&view);
    tq_gl::Offscreen target(kW, kH);
    if (!target.Complete())
    {
        state.SkipWithError("no framebuffer object");
        return;
    }
    // The first passes make the textures.
    for (int pass = 0; pass < 5; ++pass)
    {
        window.gui->SetRefreshInternal();
        window.gui->DoIdle();
    }
    glFinish();
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        window.gui->SetRefreshInternal();
        window.gui->DoIdle();
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["controls_drawn"] = static_cast<double>(window.gui->GetControls().size());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("goal >= 30 frames per s");
    window.gui->DeactivateWindow();
}
BENCHMARK(BM_FullRedrawTMX8Window)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: an empty frame of the same size, cleared and swapped.
void BM_EmptyFrameClearAndSwap(benchmark::State& state)
{
    tq_bench::RunEmptyFrames(state, kW, kH);
}
BENCHMARK(BM_EmptyFrameClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tq_gl::Shutdown();
    return 0;
}
