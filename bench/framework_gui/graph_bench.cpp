// Speed of the graph control: one 4096-point line strip of a parameter's graph data, redrawn as every
// idle pass does (goal under 2 ms per draw on llvmpipe), antialiased as by default and without, beside
// one plain glDrawArrays of the same points in the same transformation (the floor), in the same run.
#include "framework/gui/controls/ZCParamRegistrationData.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <benchmark/benchmark.h>
#include <GL/glew.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

const int kPoints = 4096;
const int kW = 640;
const int kH = 360;
ZTResContainerType g_NoContainer = nullptr;

// An algorithm with one parameter whose graph data is the line strip; it computes nothing.
class BenchAlgorithm : public cALGORITHM
{
public:
    BenchAlgorithm() : cALGORITHM(ZefraComponentInfo(), g_NoContainer) {}

protected:
    BUFFER_HEADER* UpdateParamSelf(unsigned long) override { return nullptr; }
    BUFFER_HEADER* UpdateAlgSelf() override { return nullptr; }
    BUFFER_HEADER* InitAlgSelf() override { return nullptr; }
    void UpdateDisplaySelf(unsigned long) override {}
    bool GetInitialStatesSelf(char*) override { return false; }
};

std::vector<ZCPoint2D<short>> Curve()
{
    std::vector<ZCPoint2D<short>> points;
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(static_cast<short>(i * 1000 / (kPoints - 1)),
                            static_cast<short>(500 + 450 * std::sin(i * 0.01)));
    return points;
}

// range(0): 1 for the line strip's default antialiased line, 0 for one read with "NoAntialiasing".
void BM_GraphControlLineStrip4096(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::BeginFrame(kW, kH);
    BenchAlgorithm algorithm;
    sCONTROL_PARAM param;
    param.name = "Curve";
    algorithm.GetParams().push_back(param);
    ZCDrawGraph_LineStrip strip(g_NoContainer, nullptr);
    if (state.range(0) == 0)
    {
        XML::CXMLElement element("DrawClass");
        element.push_back(new XML::CXMLElement("NoAntialiasing"));
        strip.ReadFromXML(&element);
    }
    strip.Data() = Curve();
    strip.SetColor(ZCRGBAColor(255, 255, 255, 255));
    algorithm.GetParams()[0].SetGraphDataObject(strip);
    {
        CStandardGUI_X gui(g_NoContainer, nullptr);
        ZCGraph graph(&gui);
        graph.SetDrawableRect(ZURect<short>(0, 0, kH, kW));
        ZCParamRegistrationData registration(&algorithm, 0, false, ZCRegisterInfo());
        graph.Register(registration, nullptr);
        graph.FinishCreateSelf();
        for (auto _ : state)
        {
            graph.DrawSelf();
            glFinish();
        }
        graph.UnRegisterAllAndClearTextures();
    }
    state.SetLabel(state.range(0) ? "goal < 2 ms (antialiased)" : "goal < 2 ms (NoAntialiasing)");
}
BENCHMARK(BM_GraphControlLineStrip4096)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor: the same points as one vertex array drawn as a line strip in the same unit space.
void BM_PlainDrawArrays4096(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::BeginFrame(kW, kH);
    const std::vector<ZCPoint2D<short>> points = Curve();
    glColor4ub(255, 255, 255, 255);
    for (auto _ : state)
    {
        glPushMatrix();
        glTranslated(0, kH, 0);
        glScaled(kW * 0.001, -kH * 0.001, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_SHORT, 0, points.data());
        glDrawArrays(GL_LINE_STRIP, 0, kPoints);
        glDisableClientState(GL_VERTEX_ARRAY);
        glPopMatrix();
        glFinish();
    }
    state.SetLabel("floor");
}
BENCHMARK(BM_PlainDrawArrays4096)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tq_gl::Shutdown();
    return 0;
}
