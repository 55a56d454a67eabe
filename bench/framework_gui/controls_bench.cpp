// Speed of a 64-channel automixer page's worth of controls made by the factories: a frame of 64
// faders with level slits, 64 VU meters and 64 rotation knobs (the test plug-in's pictures, 64-frame
// knob strips keeping at most 3 frames in their caches), every control redrawn as the standard GUI's
// default mode does on each idle pass, on llvmpipe: ms per frame and frames per second (goal under
// 10 ms per frame) beside an empty frame (clear and swap) of the same window in the same run. Then
// the knob caches' bound: the textures alive after turning all 64 knobs through all their frames
// (goal at most 3 frames per knob).
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/knobs/CRotationKnob.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "bench/framework_gui/TQEmptyFrameBench.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <memory>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// These sizes give a page of 32 * 40 = 1280 by 2 * 160 = 320 pixels. The 2 in kH is the number of
// rows that 64 channels need at 32 per row, so more channels need a larger kH.
const int kChannels = 64;
const int kPerRow = 32;
const int kStrip = 40;
const int kRow = 160;
const int kW = kPerRow * kStrip;
const int kH = 2 * kRow;
// Used both as the step count in the knobs' XML and as the number of positions the texture
// benchmark turns through; the two must agree for every frame to be visited.
const int kKnobFrames = 64;

// An algorithm with one parameter per control (faders, meters, knobs) that computes nothing.
class BenchAlgorithm : public cALGORITHM
{
public:
    // The parameters are laid down in blocks of 64: faders at 0 to 63, meters at 64 to 127, knobs
    // at 128 to 191. TurnKnobs computes its indices from this order, and Tree refers to the names
    // made here, such as K5.
    BenchAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : cALGORITHM(info, container)
    {
        for (const char* kind : {"F", "M", "K"})
            for (int i = 0; i < kChannels; ++i)
            {
                sCONTROL_PARAM param;
                param.name = (kind + std::to_string(i)).c_str();
                // The scale has to be set before StateToRealWorld is used below to convert the
                // state.
                param.SetScale(0, 1, 0.001, 1001, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
                for (int s = 0; s < 2; ++s)
                {
                    // Spreads the controls over different positions: channel 27 gets 999 and
                    // channel 28 gets 1036 % 1000 = 36. As 37 shares no factor with 1000, no two
                    // channels of a kind start alike.
                    param.state[s] = (i * 37) % 1000;
                    param.realWorld[s] = param.StateToRealWorld(param.state[s]);
                }
                GetParams().push_back(param);
            }
    }

protected:
    BUFFER_HEADER* UpdateParamSelf(unsigned long) override { return nullptr; }
    BUFFER_HEADER* UpdateAlgSelf() override { return nullptr; }
    BUFFER_HEADER* InitAlgSelf() override { return nullptr; }
    void UpdateDisplaySelf(unsigned long) override {}
    bool GetInitialStatesSelf(char*) override { return false; }
};

std::string Rect(int left, int top, int width, int height)
{
    return "<ControlRect left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/>";
}

// The name must be one that BenchAlgorithm gave a parameter, since it is the link between a
// control and its value.
std::string Param(const std::string& name, const char* type)
{
    return "<ParameterList><Param Name=\"" + name +
           "\" LeadParam=\"true\" UpdateGraphics=\"true\"><RegisterType>" + type +
           "</RegisterType></Param></ParameterList>";
}

// Per channel: a knob at the top, a fader with its slit below it and a meter beside the fader.
std::string Tree()
{
    std::string tree = "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"" +
                       std::to_string(kW) + "\" height=\"" + std::to_string(kH) +
                       "\"/></ViewRect_List><Control_List>";
    for (int i = 0; i < kChannels; ++i)
    {
        // Channel 33 is column 1 of row 1, so left is 1 * 40 + 2 = 42 and top is 1 * 160 + 2 =
        // 162.
        const int left = (i % kPerRow) * kStrip + 2;
        const int top = (i / kPerRow) * kRow + 2;
        const std::string n = std::to_string(i);
        // SequenceCache is the limit of 3 frames per knob that BM_KnobTexturesAfterTurning64Knobs
        // measures.
        tree += "<cCONTROLLER Name=\"Knob " + n +
                "\"><Class Type=\"RotationKnob\"><Image ResID=\"2100\" SequenceSteps=\"" +
                std::to_string(kKnobFrames) + "\" SequenceCache=\"3\"/></Class>" +
                Rect(left + 2, top, 32, 32) + "<MaxSelection>3</MaxSelection>" +
                Param("K" + n, "MouseVertical") + "</cCONTROLLER>";
        // The fader ends at top + 150 and the meter at left + 36, so a channel stays inside its 40
        // by 160 cell and does not overlap its neighbours.
        tree +=
            "<cCONTROLLER Name=\"Fader " + n +
            "\"><Class Type=\"Slider\"><Slit><ForeGroundImageList><ImageList>"
            "<Image ResID=\"2011\"/></ImageList></ForeGroundImageList><BackGroundImageList><ImageList>"
            "<Image ResID=\"2012\"/></ImageList></BackGroundImageList></Slit></Class>" +
            Rect(left, top + 40, 24, 110) +
            "<MaxSelection>3</MaxSelection><ImageList Type=\"BackGround\"><Image ResID=\"2013\"/></ImageList>"
            "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2010\"/></Selection></ImageList>" +
            Param("F" + n, "MouseVertical") + "</cCONTROLLER>";
        tree += "<cCONTROLLER Name=\"Meter " + n + "\"><Class Type=\"VU\"/>" +
                Rect(left + 26, top + 45, 10, 100) +
                "<ImageList Type=\"BackGround\"><Image ResID=\"2014\"/></ImageList>"
                "<ImageList Type=\"ForeGround\"><Image ResID=\"2015\"/></ImageList>" +
                Param("M" + n, "DisplayOnly") + "</cCONTROLLER>";
    }
    return tree + "</Control_List></GUITree>";
}

// The page's bundle: the tree as its GUI tree and the test plug-in's pictures.
struct Page
{
    // The order matters: the bundle's files are written before it is opened, the algorithm is made
    // from the open container, and the GUI is then initialised with the finished algorithm. The
    // window is activated last, once the view rectangle is set.
    Page()
    {
        const std::string bundle = folder.path() + "/Page.bundle";
        const std::string from = std::string(TQ_TEST_PICTURES_DIR) + "/";
        const std::string to = bundle + "/Contents/Resources/";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(to + "extensions.txt", "PNG_ .png\n");
        tq_test::WriteFile(to + "GUIXML/1000", Tree());
        if (DIR* pictures = ::opendir(from.c_str()))
        {
            // The directory also yields entries such as . and .., so only names containing .png
            // are copied.
            while (dirent* entry = ::readdir(pictures))
                if (std::string(entry->d_name).find(".png") != std::string::npos)
                    tq_test::WriteFile(to + "PNG_/" + entry->d_name, tq_test::ReadFile(from + entry->d_name));
            ::closedir(pictures);
        }
        RM::Init(RM::eInit_RM, "controls bench");
        RM::OpenResContainer(FM::ZCStPath(bundle.c_str()), ePermRead, container);
        algorithm = std::make_unique<BenchAlgorithm>(ZefraComponentInfo(), container);
        algorithm->FinishCreate();
        gui = std::make_unique<CStandardGUI_X>(container, &textures);
        gui->InitDefaultGUI(algorithm.get());
        algorithm->SetGUI(gui.get());
        gui->FinishCreate();
        // The height comes before the width here, unlike in the Rect function above.
        const ZURect<short> rect(0, 0, kH, kW);
        gui->SetViewRect(&rect);
        gui->ActivateWindow(&view);
    }
    // Takes things down against the order of construction. The GUI goes before the textures it was
    // given and the algorithm it shows, and the container they were both made from is closed last.
    // The container is a plain handle that no member destructor would close.
    ~Page()
    {
        gui->DeactivateWindow();
        gui->Dispose();
        gui.reset();
        textures.ReleaseTextures();
        algorithm.reset();
        if (container)
            RM::CloseResContainer(container);
    }
    bool Complete() const { return gui->GetNumControllers() == static_cast<unsigned long>(3 * kChannels); }
    // Every knob's parameter at the state, and the knobs following it.
    void TurnKnobs(double state)
    {
        // Knob 0 is parameter 128, after the 64 faders and 64 meters. Both state entries and both
        // real-world values are kept equal, as in the constructor, before UpdateDisplay passes the
        // change on.
        for (int i = 0; i < kChannels; ++i)
        {
            sCONTROL_PARAM& param = algorithm->GetParams()[static_cast<size_t>(2 * kChannels + i)];
            param.state[0] = param.state[1] = state;
            param.realWorld[0] = param.realWorld[1] = param.StateToRealWorld(state);
            algorithm->UpdateDisplay(static_cast<unsigned long>(2 * kChannels + i));
        }
    }

    // Declared first and so destroyed last, after the destructor body has closed the container
    // that was opened from this folder.
    tq_test::TQTempFolder folder;
    ZTResContainerType container = nullptr;
    zxOGL::Draw::ZCNonSharedTexturesMaster textures;
    std::unique_ptr<BenchAlgorithm> algorithm;
    std::unique_ptr<CStandardGUI_X> gui;
    // Only its address is used, as the window argument of ActivateWindow.
    int view = 0;
};

void BM_Frame64Faders64Meters64Knobs(benchmark::State& state)
{
    // Checked before the page is built, because its textures need a working OpenGL context.
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Page page;
    if (!page.Complete())
    {
        state.SkipWithError("the page did not get its 192 controls");
        return;
    }
    tq_gl::Offscreen target(kW, kH);
    if (!target.Complete())
    {
        state.SkipWithError("no framebuffer object");
        return;
    }
    // The first passes mark every control and make the textures.
    for (int pass = 0; pass < 20; ++pass)
        page.gui->DoIdle();
    // Waits for the warm-up drawing to finish, so that it is not charged to the first timed frame.
    glFinish();
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        page.gui->DoIdle();
        tq_gl::SwapBuffers();
        // OpenGL may only queue the commands; waiting here puts the actual drawing of the frame
        // into its time.
        glFinish();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("goal < 10 ms per frame");
}
// Wall-clock time is used because llvmpipe rasterises on threads of its own, whose work the CPU
// time of this thread would not show.
BENCHMARK(BM_Frame64Faders64Meters64Knobs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: an empty frame of the same window, cleared and swapped.
void BM_EmptyFrameClearAndSwap(benchmark::State& state)
{
    tq_bench::RunEmptyFrames(state, kW, kH);
}
BENCHMARK(BM_EmptyFrameClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 64 knobs turned through their 64 frames, each frame drawn; the textures alive afterwards.
void BM_KnobTexturesAfterTurning64Knobs(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    // Kept outside the loop because the page is gone by the time the counters are set.
    size_t frames = 0;
    size_t textures = 0;
    size_t knobs = 0;
    long lastFrame = 0;
    for (auto _ : state)
    {
        Page page;
        if (!page.Complete())
        {
            state.SkipWithError("the page did not get its 192 controls");
            return;
        }
        tq_gl::Offscreen target(kW, kH);
        page.gui->DoIdle();
        lastFrame = 0;
        for (int frame = 0; frame < kKnobFrames; ++frame)
        {
            // Spreads the 64 positions over the whole state range: frame 0 gives 0, frame 1 about
            // 15.87 and frame 63 exactly 1000.
            page.TurnKnobs(frame * 1000.0 / (kKnobFrames - 1));
            page.gui->DoIdle();
            tq_gl::SwapBuffers();
        }
        // If the control is not found or is not a knob, the cast gives null and lastFrame stays 0.
        // Otherwise the counter shows how far the strip was really turned.
        if (const CRotationKnob* knob =
                dynamic_cast<const CRotationKnob*>(page.gui->GetControlPtrByName("Knob 0")))
            lastFrame = static_cast<long>(knob->GetCurrentFrame());
        glFinish();
        // Counted while the page is still alive, as its destructor releases the textures. The list
        // also holds faders and meters, which the cast filters out.
        frames = textures = knobs = 0;
        for (const cControl_X* control : page.gui->GetControls())
            if (const CRotationKnob* knob = dynamic_cast<const CRotationKnob*>(control))
            {
                ++knobs;
                frames += knob->CountFramesWithTextures();
                textures += knob->CountLiveTextures();
            }
    }
    state.counters["knobs"] = static_cast<double>(knobs);
    state.counters["last_frame"] = static_cast<double>(lastFrame);
    // The average over all knobs: 192 frames on 64 knobs would be exactly 3. Without knobs it
    // reports 0 instead of dividing by zero.
    state.counters["frames_with_textures_per_knob"] = knobs ? static_cast<double>(frames) / knobs : 0;
    state.counters["knob_textures_alive"] = static_cast<double>(textures);
    state.SetLabel("goal <= 3 frames per knob");
}
// One pass is enough since the counts are the result; the time shown also includes building the
// page.
BENCHMARK(BM_KnobTexturesAfterTurning64Knobs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Written out instead of using BENCHMARK_MAIN so that the OpenGL window can be shut down after the
// last benchmark, when every page and offscreen target has been destroyed.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tq_gl::Shutdown();
    return 0;
}
