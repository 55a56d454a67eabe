// The OpenGL test fixture.
#include "tests/framework/gl/TQGLFixture.h"

#include "tests/foundation/gui/TQPrivateDisplay.h"

#include <GL/glew.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

// After gtest: X11 names such as None are macros.
#include <GL/glx.h>

namespace tq_gl
{

namespace
{

// Brings up one window and OpenGL context for the whole test program and gives tests a frame to
// draw in and pixels to compare. Nothing is opened until the first Ready call, which runs
// GLEnvironment::Start; googletest calls TearDown after the last test. A test that draws calls
// BeginFrame, draws, then ReadPixels, which takes its size from what BeginFrame stored. The PNG
// and comparison functions work on Pixels alone and need no context.
const int kWindowWidth = 320;
const int kWindowHeight = 240;

class GLEnvironment : public ::testing::Environment
{
public:
    // Takes things down in reverse order of use: the context before its window, the loop made
    // inactive before it is freed, and the display last because wxWidgets still talks to it until
    // its cleanup is done.
    void TearDown() override
    {
        if (m_Started)
        {
            m_Context.reset();
            if (m_Frame)
                m_Frame->Destroy();
            // Destroy only queues a top-level window for deletion; the idle processing in Pump
            // carries it out.
            Pump(50);
            wxEventLoopBase::SetActive(nullptr);
            m_Loop.reset();
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        m_Display.reset();
    }

    // Makes one attempt per program. m_Tried is set before the work, so after a failure later
    // calls return false at once instead of starting wxWidgets again.
    bool Start()
    {
        if (m_Tried)
            return m_Ready;
        m_Tried = true;
        m_Display = std::make_unique<TQPrivateDisplay>();
        if (!m_Display->ok())
            return false;
        static int argc = 1;
        static char name[] = "framework_gl";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return false;
        m_Started = true;
        m_Loop = std::make_unique<wxGUIEventLoop>();
        wxEventLoopBase::SetActive(m_Loop.get());
        m_Frame = new wxFrame(nullptr, wxID_ANY, "gl", wxPoint(0, 0), wxDefaultSize);
        m_Frame->SetClientSize(kWindowWidth, kWindowHeight);
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        m_Canvas = new wxGLCanvas(m_Frame, attributes, wxID_ANY, wxPoint(0, 0), wxSize(kWindowWidth, kWindowHeight));
        m_Frame->Show();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The window appears on screen only after events have been handled, so the wait has to
        // pump them. Running out of time is no failure by itself; making the context current
        // decides.
        while (!m_Canvas->IsShownOnScreen() && std::chrono::steady_clock::now() < end)
            Pump(20);
        Pump(100);
        wxGLContextAttrs contextAttributes;
        contextAttributes.PlatformDefaults().EndList();
        m_Context = std::make_unique<wxGLContext>(m_Canvas, nullptr, &contextAttributes);
        if (!m_Context->IsOK() || !m_Context->SetCurrent(*m_Canvas))
            return false;
        // glewInit needs a current context and reads this flag, so both come before it.
        glewExperimental = GL_TRUE;
        m_Ready = glewInit() == GLEW_OK;
        return m_Ready;
    }

    void MakeCurrent()
    {
        if (m_Ready)
            m_Context->SetCurrent(*m_Canvas);
    }

    // Handles waiting events and idle work until the time is up; the do loop gives one pass even
    // for 0 milliseconds.
    static void Pump(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        do
        {
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            while (loop && loop->Pending())
                loop->Dispatch();
            wxTheApp->ProcessIdle();
        } while (std::chrono::steady_clock::now() < end);
    }

private:
    std::unique_ptr<TQPrivateDisplay> m_Display;
    std::unique_ptr<wxGUIEventLoop> m_Loop;
    std::unique_ptr<wxGLContext> m_Context;
    wxFrame* m_Frame = nullptr;
    wxGLCanvas* m_Canvas = nullptr;
    bool m_Tried = false;
    bool m_Started = false;
    bool m_Ready = false;
};

// googletest owns the environment from here on. Constructing it at program start opens no window.
GLEnvironment* g_Environment = static_cast<GLEnvironment*>(::testing::AddGlobalTestEnvironment(new GLEnvironment));

int g_Width = 0;
int g_Height = 0;

} // namespace

bool Ready()
{
    return g_Environment->Start();
}

void MakeCurrent()
{
    g_Environment->MakeCurrent();
}

void ReleaseCurrent()
{
    glXMakeCurrent(glXGetCurrentDisplay(), 0L, nullptr);
}

void BeginFrame(int width, int height, float r, float g, float b)
{
    MakeCurrent();
    g_Width = width;
    g_Height = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, which turns OpenGL's upward y axis into rows counted from the
    // top.
    glOrtho(0, width, height, 0, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(r, g, b, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glLineWidth(1);
}

Pixels ReadPixels()
{
    Pixels out;
    out.width = g_Width;
    out.height = g_Height;
    std::vector<uint8_t> raw(static_cast<size_t>(g_Width) * g_Height * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g_Width, g_Height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(g_Width) * 4;
    // OpenGL returns the bottom row first. With a height of 120, row 0 of the result comes from
    // raw row 119.
    for (int y = 0; y < g_Height; ++y)
        std::copy(raw.begin() + static_cast<long>(row * (g_Height - 1 - y)),
                  raw.begin() + static_cast<long>(row * (g_Height - y)), out.rgba.begin() + static_cast<long>(row * y));
    // Alpha is made opaque, so comparisons see only the drawn colours.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return out;
}

bool WritePNG(const std::string& path, const Pixels& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr) != 0;
}

// The format is set between the two libpng calls so that the file is converted to RGBA and
// PNG_IMAGE_SIZE counts four bytes a pixel. If the second call fails, out already has its new
// size.
bool ReadPNG(const std::string& path, Pixels& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// A pixel counts once however many channels differ. With a tolerance of 2, 100 against 102 is
// equal and 100 against 103 is not.
long CountDifferentPixels(const Pixels& a, const Pixels& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
        return -1;
    long count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance)
            {
                ++count;
                break;
            }
    return count;
}

} // namespace tq_gl
