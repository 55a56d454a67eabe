// The OpenGL configuration on Mesa under Xvfb: the master and its platform parts, the context codes,
// the projection, the utilities, and the master context shared with a second shell's configuration
// through the dictionary module.
#include "tests/hosting/TQGuiEnvironment.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "hosting/gui/ZCOpenGLMaster.h"
#include "hosting/gui/ZOCOpenGLMasterCarbon.h"
#include "hosting/gui/ZOCOpenGLMasterCocoa.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/gui/ZUOGLUtils.h"
#include "hosting/gui/ZCStStandardOpenGLState.h"

#include <GL/glew.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
namespace Config = zxOGL::Config;

namespace
{

// Checks the OpenGL configuration by calling its free functions and, where they change drawing
// state, asking OpenGL itself through glGet queries and feedback mode. The configuration is one
// state for the whole process, so a test starts it with Init and the flags it wants, and TearDown
// disposes of it before the next test. Tests that draw go through MakeCurrentContext, because GL
// calls need a current context. SetUp dereferences gEnv, so it has to point at the environment
// before the first test starts.
tq_gui_test::GuiEnvironment* gEnv = nullptr;

class OpenGLConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
    }
    // GoogleTest runs this after a skip in SetUp too, so it has to cope with no context and with a
    // configuration that was never started.
    void TearDown() override
    {
        if (m_Context)
        {
            Config::SetCurrentContext(nullptr);
            Config::DisposeContext(m_Context);
        }
        Config::Dispose();
    }
    // A context of the master made current (on its hidden drawable).
    void MakeCurrentContext()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(0, Config::Init(0x1F02));
        ASSERT_EQ(0, Config::CreateContext(m_Context, true));
        ASSERT_EQ(0, Config::SetCurrentContext(m_Context));
    }
    ZCOGLContext* m_Context = nullptr;
};

} // namespace

TEST_F(OpenGLConfigTest, InitKeepsItsFlagsAndBuildsThePlatformPartTheyName)
{
    ASSERT_EQ(0, Config::Init(0x1F02));
    // Init adds the bit 0x80 to the flags it is given: 0x1F02 | 0x80 is 0x1F82, and 0x4 | 0x80 is
    // 0x84 further down.
    EXPECT_EQ(0x1F82u, Config::GetInitFlags());
    EXPECT_NE(nullptr, dynamic_cast<Config::ZOCOpenGLMasterCarbon*>(Config::GetMaster()->GetPlatformPart()));
    EXPECT_NE(nullptr, Config::GetMasterContext());
    EXPECT_GE(Config::GetOGLVersion(), 2.0);
    EXPECT_FALSE(Config::IsContextCurrent(Config::GetMasterContext()));
    Config::ZCOpenGLMaster* first = Config::GetMaster();
    // A second Init changes nothing.
    EXPECT_EQ(0, Config::Init(0x4));
    EXPECT_EQ(first, Config::GetMaster());
    EXPECT_EQ(0x1F82u, Config::GetInitFlags());
    EXPECT_EQ(0, Config::Dispose());
    EXPECT_EQ(nullptr, Config::GetMaster());

    ASSERT_EQ(0, Config::Init(0x4));
    EXPECT_EQ(0x84u, Config::GetInitFlags());
    EXPECT_NE(nullptr, dynamic_cast<Config::ZOCOpenGLMasterCocoa*>(Config::GetMaster()->GetPlatformPart()));
    ZCOGLContext* context = nullptr;
    ASSERT_EQ(0, Config::CreateContext(context, true));
    // The NSOpenGL part overwrites a handle that is set.
    ZCOGLContext* again = context;
    ASSERT_EQ(0, Config::CreateContext(again, false));
    EXPECT_NE(context, again);
    EXPECT_EQ(0, Config::SetCurrentContext(again));
    EXPECT_TRUE(Config::IsContextCurrent(again));
    EXPECT_EQ(0, Config::EndDraw(again));
    EXPECT_EQ(nullptr, Config::GetCurrentContext());
    Config::DisposeContext(again);
    Config::DisposeContext(context);
}

TEST_F(OpenGLConfigTest, AGLRefusesAHandleAlreadySetAndDisposeLeavesTheCallersHandle)
{
    ASSERT_EQ(0, Config::Init(0x1F02));
    ZCOGLContext* context = nullptr;
    ASSERT_EQ(0, Config::CreateContext(context, true));
    ZCOGLContext* kept = context;
    // The refused call must not touch the handle, or the caller would lose its pointer to a live
    // context.
    EXPECT_EQ(-3514, Config::CreateContext(context, true));
    EXPECT_EQ(kept, context);
    EXPECT_EQ(0, Config::SetCurrentContext(context));
    EXPECT_EQ(context, Config::GetCurrentContext());
    EXPECT_EQ(0, Config::SetCurrentContext(nullptr));
    EXPECT_EQ(nullptr, Config::GetCurrentContext());
    EXPECT_EQ(0, Config::DisposeContext(context));
    // DisposeContext leaves the caller's pointer as it was, so it now holds the address of a
    // disposed context; only its value may be compared.
    EXPECT_EQ(kept, context);
    // Detaching a context that draws into no view changes nothing.
    ZCOGLContext* other = nullptr;
    ASSERT_EQ(0, Config::CreateContext(other, false));
    EXPECT_EQ(0, Config::DetachFromView(other));
    EXPECT_EQ(0, Config::SetCurrentContext(other));
    Config::DisposeContext(other);
    EXPECT_EQ(nullptr, Config::GetCurrentContext());
}

TEST_F(OpenGLConfigTest, ProjectionIsTopDownWithTheOffsetAtTheTopEdge)
{
    MakeCurrentContext();
    // The offset moves the visible range up by its amount: for a height of 100, an offset of 10
    // shows y from -10 to 90. ndcY then has the factor -2/100 = -0.02 and the constant 0.8, so -10
    // gives 0.2 + 0.8 = 1 and 90 gives -1.8 + 0.8 = -1.
    struct Case
    {
        double offsetY;
        double topY;
        double bottomY;
    } cases[] = {{0, 0, 100}, {10, -10, 90}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(0, Config::AdjustProjectionToView(ZCPoint2D<int>(200, 100), ZCPoint2D<double>(200.0, 100.0),
                                                    ZCPoint2D<double>(0.0, c.offsetY)));
        // OpenGL returns matrices column by column: element 5 scales y and element 13 shifts it.
        GLdouble p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        // Normalised y of an object y: +1 is the viewport's top edge, -1 its bottom edge.
        auto ndcY = [&p](double y) { return p[5] * y + p[13]; };
        EXPECT_NEAR(1.0, ndcY(c.topY), 1e-6) << c.offsetY;
        EXPECT_NEAR(-1.0, ndcY(c.bottomY), 1e-6) << c.offsetY;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(200, viewport[2]);
        EXPECT_EQ(100, viewport[3]);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(1.0, m[0]);
        EXPECT_EQ(0.0, m[12]);
    }
    // Window coordinates count y from the lower edge: the top-left corner is at y 100 (each truncated,
    // so within one pixel of the exact value).
    ASSERT_EQ(0, Config::AdjustProjectionToView(ZCPoint2D<int>(200, 100), ZCPoint2D<double>(200.0, 100.0),
                                                ZCPoint2D<double>(0.0, 0.0)));
    ZURect<short> target;
    // The rectangle takes top, left, bottom, right, so this one is 200 wide and 100 high. Its
    // bottom edge at object y 100 comes out at window y 0.
    zxOGL::Utils::TranslateProjectionToWindowCoordinates(ZURect<short>(0, 0, 100, 200), target);
    EXPECT_NEAR(0, target.left, 1);
    EXPECT_NEAR(100, target.top, 1);
    EXPECT_NEAR(200, target.right, 1);
    EXPECT_NEAR(0, target.bottom, 1);
}

TEST_F(OpenGLConfigTest, EnumerantNames)
{
    // A value shared by several constants gives their names in one string, joined by slashes, and
    // some names occur twice. The comparison is exact, so the order and the repeats count; a value
    // without a name gives a fixed text.
    const std::pair<uint32_t, const char*> cases[] = {
        {0x0DE1, "GL_TEXTURE_2D"},
        {3, "GL_LINE_STRIP"},
        {0, "GL_NO_ERROR/GL_POINTS/GL_ZERO/GL_FALSE/GL_NONE"},
        {1, "GL_CURRENT_BIT/GL_TRUE/GL_ONE/GL_LINES/GL_CLIENT_PIXEL_STORE_BIT"},
        {2, "GL_CLIENT_VERTEX_ARRAY_BIT/GL_LINE_LOOP/GL_POINT_BIT/GL_LINE_LOOP"},
        {0xB12, "GL_SMOOTH_POINT_SIZE_RANGE/GL_POINT_SIZE_RANGE/GL_SMOOTH_POINT_SIZE_RANGE"},
        {0xFFFFF, "GL_ALL_ATTRIB_BITS"},
        {0xFFFFFFFF, "GL_CLIENT_ALL_ATTRIB_BITS"},
        {0x8B30, "GL_FRAGMENT_SHADER"},
        {0x12345, "Unknown OGL enum"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, zxOGL::Utils::OGLEnumToString(c.first)) << std::hex << c.first;
}

TEST_F(OpenGLConfigTest, CrossedBoxPassesTheCentreFourTimesAndTheFourCorners)
{
    MakeCurrentContext();
    // Window coordinates equal to object coordinates, so the feedback shows the vertices as given.
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 100, -1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1024);
    // The buffer has to be set before feedback mode is entered, otherwise OpenGL refuses the
    // switch. In feedback mode nothing is rasterised; the vertices land in the buffer.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    zxOGL::Utils::DrawX(ZURect<int>(0, 0, 10, 20));
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small. With GL_2D a line takes five values (a token, then x and y of both
    // ends), so twelve lines make 60.
    const GLint count = glRenderMode(GL_RENDER);
    ASSERT_EQ(12 * 5, count);
    std::vector<std::pair<float, float>> starts;
    for (GLint i = 0; i < count; i += 5)
    {
        ASSERT_TRUE(buffer[i] == GL_LINE_TOKEN || buffer[i] == GL_LINE_RESET_TOKEN);
        starts.emplace_back(buffer[i + 1], buffer[i + 2]);
    }
    auto near = [](std::pair<float, float> a, float x, float y)
    { return std::abs(a.first - x) < 1e-3f && std::abs(a.second - y) < 1e-3f; };
    // The rectangle is 20 wide and 10 high, so its centre is (10, 5). The far corners are drawn
    // one unit inside, at 20 - 1 = 19 and 10 - 1 = 9.
    EXPECT_EQ(4, std::count_if(starts.begin(), starts.end(), [&](auto p) { return near(p, 10.0f, 5.0f); }));
    EXPECT_TRUE(near(starts[0], 10.0f, 5.0f));
    EXPECT_TRUE(near(starts[1], 0, 0));
    EXPECT_TRUE(near(starts[2], 19, 0));
    EXPECT_TRUE(near(starts[5], 19, 9));
    EXPECT_TRUE(near(starts[8], 0, 9));
    EXPECT_TRUE(near(starts[11], 0, 0));
    GLfloat width = 0;
    // DrawX leaves its line width and smoothing set for whatever is drawn next.
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(3.0f, width);
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(OpenGLConfigTest, ExtensionsAndStandardState)
{
    MakeCurrentContext();
    EXPECT_FALSE(zxOGL::Utils::NeedPowerOfTwoTextures());
    EXPECT_TRUE(zxOGL::Utils::IsExtensionSupported("GL_VERSION_2_0"));
    EXPECT_FALSE(zxOGL::Utils::IsExtensionSupported("GL_TQ_no_such_extension"));
    // Blending goes off first, so that finding it on inside the block and off after it can only
    // come from the state object's constructor and destructor.
    glDisable(GL_BLEND);
    {
        Config::ZCStStandardOpenGLState state;
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(1, alignment);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(0, Config::BeginDraw(m_Context));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    char info[512];
    EXPECT_EQ(0, Config::GetMaster()->GetOGLInfo(info, sizeof info));
    // llvmpipe is Mesa's software renderer; on a hardware driver this check fails.
    EXPECT_NE(nullptr, std::strstr(info, "llvmpipe")) << info;
}

TEST_F(OpenGLConfigTest, SecondShellSharesTheMasterContextThroughTheDictionary)
{
    // Set before Init, as tq_second_init does on its side; both name the same folder, which is how
    // the two configurations meet.
    Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
    ASSERT_EQ(0, Config::Init(0x1F02));
    auto* part = dynamic_cast<Config::ZOCOpenGLMasterCarbon*>(Config::GetMaster()->GetPlatformPart());
    ASSERT_NE(nullptr, part);
    EXPECT_TRUE(part->IsIntershellContext());
    void* shell = dlopen(TQ_GL_SECOND_SHELL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, shell) << dlerror();
    // dlsym gives untyped addresses, so these casts must be kept in step by hand with the
    // signatures exported in TQSecondShell.cpp.
    auto init = reinterpret_cast<int (*)(const char*, unsigned long long)>(dlsym(shell, "tq_second_init"));
    auto master = reinterpret_cast<void* (*)()>(dlsym(shell, "tq_second_master_context"));
    auto dispose = reinterpret_cast<int (*)()>(dlsym(shell, "tq_second_dispose"));
    ASSERT_TRUE(init && master && dispose);
    EXPECT_EQ(0, init(TQDictionaryModuleFolder().c_str(), 0x1F02));
    EXPECT_EQ(static_cast<void*>(Config::GetMasterContext()), master());
    EXPECT_EQ(0, dispose());
    // The first shell's master context lives on.
    ZCOGLContext* mine = Config::GetMasterContext();
    ASSERT_EQ(0, Config::SetCurrentContext(mine));
    EXPECT_NE(nullptr, glGetString(GL_VERSION));
    Config::SetCurrentContext(nullptr);
    ZCOGLContext* shared = nullptr;
    EXPECT_EQ(0, Config::CreateContext(shared, true));
    EXPECT_EQ(0, Config::DisposeContext(shared));
    Config::Dispose();
    dlclose(shell);
    // The folder is static state that would otherwise reach the tests after this one.
    Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath());
}

TQ_MAIN_WITH_GUI_ENVIRONMENT(gEnv)
