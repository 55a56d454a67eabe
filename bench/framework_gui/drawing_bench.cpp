// Speed of the drawing layer. Pictures decode when a GUI opens: decoding and tiling a 2048 x 2048 RGBA
// PNG (goal under 60 ms and within 1.5 times a plain libpng decode of the same file, the floor,
// measured in the same run). Value texts are drawn every frame: a frame of 200 texts unchanged since
// the previous frame (goal under 2 ms, and no texture render in it) beside 200 plain textured quads.
// The standard GUI redraws everything on every idle pass in its default mode: one DoIdle of a GUI of
// 300 controls (default colours and outlines over the base area) and the buffer swap, as CPU
// milliseconds per pass and passes per second (goal under 10 ms, a quarter of the host's 42 ms idle
// tick), beside the floor: an empty frame (clear and swap).
#include <benchmark/benchmark.h>

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/images/PNGResToOGLImageConvertor.h"
#include "framework/gui/text/ZCTextDraw.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <Cocoa/ZCCocoaOGLTextDraw.h>
#include <GL/glew.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

const int kSide = 2048;
const int kTexts = 200;

const std::string& Picture()
{
    static const std::string png = []
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                uint8_t* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = static_cast<uint8_t>((x * y) >> 8);
                p[3] = static_cast<uint8_t>(255 - (x >> 3));
            }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
        std::string out(size, '\0');
        png_image_write_to_memory(&image, &out[0], &size, 0, pixels.data(), 0, nullptr);
        out.resize(size);
        return out;
    }();
    return png;
}

void BM_DecodeAndTile2048RGBA(benchmark::State& state)
{
    const std::string& png = Picture();
    for (auto _ : state)
    {
        OGLImage* image = nullptr;
        PNGResToOGLImageConvertor::Decode(png.data(), png.size(), image);
        benchmark::DoNotOptimize(image);
        delete image;
    }
    state.SetLabel("goal < 60 ms and < 1.5 x the plain decode");
}
BENCHMARK(BM_DecodeAndTile2048RGBA)->Unit(benchmark::kMillisecond);

// The floor: libpng's own decode of the same file into a new buffer, as every load makes one.
void BM_PlainLibpngDecode2048RGBA(benchmark::State& state)
{
    const std::string& png = Picture();
    for (auto _ : state)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel("floor");
}
BENCHMARK(BM_PlainLibpngDecode2048RGBA)->Unit(benchmark::kMillisecond);

void BM_Frame200UnchangedTexts(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::BeginFrame(320, 240);
    std::vector<std::unique_ptr<zxOGL::Draw::ZCTextDraw>> texts;
    for (int i = 0; i < kTexts; ++i)
    {
        texts.push_back(std::make_unique<zxOGL::Draw::ZCTextDraw>());
        texts.back()->SetTextColor(ZCRGBAColor(255, 255, 255, 255));
    }
    auto frame = [&]
    {
        for (int i = 0; i < kTexts; ++i)
        {
            const std::string value = std::to_string(i) + ".0 dB";
            texts[static_cast<size_t>(i)]->DrawText(
                value.c_str(),
                ZCPoint2D<short>(static_cast<short>((i % 8) * 40), static_cast<short>((i / 8) * 9)));
        }
        glFinish();
    };
    frame(); // renders each text once
    const unsigned long before = zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount();
    for (auto _ : state)
        frame();
    state.counters["renders_per_frame"] =
        static_cast<double>(zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount() - before) /
        static_cast<double>(state.iterations());
    state.SetLabel("goal < 2 ms, 0 renders");
}
BENCHMARK(BM_Frame200UnchangedTexts)->Unit(benchmark::kMillisecond);

// The floor: 200 quads of one rectangle texture, drawn as the text drawer draws one.
void BM_Frame200PlainTexturedQuads(benchmark::State& state)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::BeginFrame(320, 240);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE, texture);
    std::vector<uint8_t> pixels(64 * 16 * 4, 255);
    glTexImage2D(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, 64, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (auto _ : state)
    {
        for (int i = 0; i < kTexts; ++i)
        {
            const float x = static_cast<float>((i % 8) * 40), y = static_cast<float>((i / 8) * 9);
            glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
            glEnable(GL_TEXTURE_RECTANGLE);
            glBindTexture(GL_TEXTURE_RECTANGLE, texture);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(x, y);
            glTexCoord2f(0, 16);
            glVertex2f(x, y + 16);
            glTexCoord2f(64, 16);
            glVertex2f(x + 64, y + 16);
            glTexCoord2f(64, 0);
            glVertex2f(x + 64, y);
            glEnd();
            glPopAttrib();
        }
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.SetLabel("floor");
}
BENCHMARK(BM_Frame200PlainTexturedQuads)->Unit(benchmark::kMillisecond);

const int kIdleW = 320;
const int kIdleH = 240;
const int kColumns = 20;
const int kRows = 15;

// 300 controls of 14 x 14 pixels in a 20 x 15 grid over the whole view.
std::string Tree()
{
    std::string tree = "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"320\" "
                       "height=\"240\"/></ViewRect_List><Control_List>";
    for (int i = 0; i < kColumns * kRows; ++i)
        tree += "<cCONTROLLER Name=\"C" + std::to_string(i) +
                "\"><Class Type=\"CDummyControl\"/><ControlRect left=\"" +
                std::to_string((i % kColumns) * 16 + 1) + "\" top=\"" +
                std::to_string((i / kColumns) * 16 + 1) +
                "\" width=\"14\" "
                "height=\"14\"/><MaxSelection>3</MaxSelection><Flags><DefaultDraw/></Flags></cCONTROLLER>";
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
    tq_gl::BeginFrame(kIdleW, kIdleH);
    for (auto _ : state)
    {
        gui.DoIdle();
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
    tq_gl::BeginFrame(kIdleW, kIdleH);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
