// Speed of the standard GUI's idle pass in its default mode, which redraws the whole GUI on every
// pass: one DoIdle of a GUI of 300 controls (default colours and outlines over the base area) and the
// buffer swap, on llvmpipe, as CPU milliseconds per pass and passes per second (goal under 10 ms, a
// quarter of the host's 42 ms idle tick), beside the floor: an empty frame (clear and swap).
#include <benchmark/benchmark.h>

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "tests/framework/gl/fixture/TQGLFixture.h"

#include <GL/glew.h>

#include <string>

using namespace zxZefraV9_7;

namespace
{

const int kW = 320;
const int kH = 240;
const int kColumns = 20;
const int kRows = 15;

// 300 controls of 14 x 14 pixels in a 20 x 15 grid over the whole view.
std::string Tree()
{
    std::string tree = "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"320\" "
                       "height=\"240\"/></ViewRect_List><Control_List>";
    for (int i = 0; i < kColumns * kRows; ++i)
        tree += "<cCONTROLLER Name=\"C" + std::to_string(i) + "\"><Class Type=\"CDummyControl\"/><ControlRect left=\"" +
                std::to_string((i % kColumns) * 16 + 1) + "\" top=\"" + std::to_string((i / kColumns) * 16 + 1) +
                "\" width=\"14\" height=\"14\"/><MaxSelection>3</MaxSelection><Flags><DefaultDraw/></Flags></cCONTROLLER>";
    return tree + "</Control_List></GUITree>";
}

void BM_DoIdle300ControlsDefaultMode(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    XML::CXMLElement root;
    const std::string text = Tree();
    XML::CXMLTreeBuilder(root).BuildFromSingleBuffer(text.data(), text.size());
    ZTResContainerType container = nullptr;
    CStandardGUI_X gui(container, nullptr);
    gui.ReadFromXML(&root);
    gui.FinishCreate();
    int view = 0;
    gui.ActivateWindow(&view);
    if (gui.GetNumControllers() != static_cast<unsigned long>(kColumns * kRows))
    {
        state.SkipWithError("the GUI did not get its 300 controls");
        return;
    }
    tq_gl::BeginFrame(kW, kH);
    for (auto _ : state)
    {
        gui.DoIdle();
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["passes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("goal < 10 ms CPU per pass");
    gui.Dispose();
}
BENCHMARK(BM_DoIdle300ControlsDefaultMode)->Unit(benchmark::kMillisecond);

// The floor: an empty frame, cleared and swapped.
void BM_EmptyFrameClearAndSwap(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::BeginFrame(kW, kH);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["passes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("floor");
}
BENCHMARK(BM_EmptyFrameClearAndSwap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tq_gl::Shutdown();
    return 0;
}
