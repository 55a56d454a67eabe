// The drawing layer under Xvfb, read back: XOR outlines, stencil-limited fills, line-strip graphs,
// chunked vertex arrays, ovals and the colour and line-width edge cases.
#include "framework/gui/ogl/ZCOGLArrays.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using namespace zxZefraV9_7;
using namespace zxOGL::Draw;

const int kW = 200;
const int kH = 160;

class PrimitivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here also skips the test body, so no OpenGL call is made without a window.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        // Each test begins on a black frame, which the helpers below rely on: they take any pixel
        // that is not black as drawn.
        tq_gl::BeginFrame(kW, kH);
    }
};

// Looks at the 3 x 3 block around the point, so a line may land one pixel off. Neighbours outside
// the picture are passed over, which allows points on its edge.
bool LitNear(const tq_gl::Pixels& p, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < p.width && py < p.height && !p.IsBlack(px, py))
                return true;
        }
    return false;
}

// Counts the pixels that are not black, so the result is the drawn area only on a black
// background.
long LitPixels(const tq_gl::Pixels& p)
{
    long n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            n += p.IsBlack(x, y) ? 0 : 1;
    return n;
}

TEST_F(PrimitivesTest, XorWireRectTwiceRestoresThePixels)
{
    SetColorUB(200, 40, 10);
    // Rectangles are given as top, left, bottom, right: this fill covers rows 20 to 99 and columns
    // 20 to 119.
    DrawSolidRect(ZURect<short>(20, 20, 100, 120));
    const tq_gl::Pixels before = tq_gl::ReadPixels();
    // The lower edge, near row 90, crosses the fill while the other edges lie on black, so
    // restoring is tested on both. The outline is about 440 pixels long, well above the 100 asked
    // for.
    DrawXorWireRect(ZURect<short>(10, 10, 90, 150));
    const tq_gl::Pixels once = tq_gl::ReadPixels();
    EXPECT_GT(tq_gl::CountDifferentPixels(before, once, 0), 100); // the outline shows
    DrawXorWireRect(ZURect<short>(10, 10, 90, 150));
    EXPECT_EQ(0, tq_gl::CountDifferentPixels(before, tq_gl::ReadPixels(), 0));
    // The attributes are back: colour and polygon mode as before the call.
    GLint modes[2];
    // OpenGL writes two values here, the front and the back mode, so the array needs both places.
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(GL_FILL, modes[0]);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
}

TEST_F(PrimitivesTest, StencilKeepsAFullWindowFillInsideItsRectangle)
{
    // Rows 30 to 69 and columns 40 to 99 stay open, 40 x 60 = 2400 pixels. The next fill covers
    // the whole window, so the stencil alone sets the limit.
    LimitDrawToRectWithStencil(ZURect<short>(30, 40, 70, 100));
    SetColorUB(0, 255, 0);
    DrawSolidRect(ZURect<short>(0, 0, kH, kW));
    DisableStencil();
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_EQ(60L * 40L, LitPixels(p));
    // The first and last pixels inside are checked, then neighbours just outside, which catches a
    // rectangle that is shifted but has the right area.
    EXPECT_EQ(255, p.at(40, 30)[1]);
    EXPECT_EQ(255, p.at(99, 69)[1]);
    EXPECT_TRUE(p.IsBlack(39, 30));
    EXPECT_TRUE(p.IsBlack(100, 69));
    EXPECT_TRUE(p.IsBlack(40, 70));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(PrimitivesTest, LineStripGraphDrawsTheNodeInUnitSpace)
{
    // Short coordinates count in thousandths of the rectangle, with v growing upwards: (0, 0)
    // lands at the bottom left (10, 120), (1000, 1000) at the top right (110, 20), and the line's
    // middle at (60, 70).
    const ZCPoint2D<short> vertices[2] = {ZCPoint2D<short>(0, 0), ZCPoint2D<short>(1000, 1000)};
    zxOGL::Utils::ZCDrawNode node;
    node.m_VertexFormat = zxOGL::Utils::ZCDrawNode::kVertices2Ds;
    node.m_VertexCount = 2;
    node.m_Vertices = vertices;
    node.m_Color = ZCRGBAColor(255, 255, 255, 255);
    LineStripDrawProperties properties;
    properties.rect = ZURect<short>(20, 10, 120, 110); // top, left, bottom, right
    properties.noAntialiasing = true;
    properties.lineWidth = 0; // drawn 1 wide
    DrawLineStripGraph(node, properties);
    tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_TRUE(LitNear(p, 10, 120));
    EXPECT_TRUE(LitNear(p, 110, 20));
    EXPECT_TRUE(LitNear(p, 60, 70));
    EXPECT_FALSE(LitNear(p, 10, 20));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(1.0f, width);

    // An unknown vertex format draws nothing but still leaves the line width at 1.
    tq_gl::BeginFrame(kW, kH);
    // Set to 3 first, so that a width of 1 afterwards can only come from the call.
    glLineWidth(3);
    node.m_VertexFormat = 7;
    properties.lineWidth = 4;
    DrawLineStripGraph(node, properties);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(1.0f, width);
    EXPECT_EQ(0, LitPixels(tq_gl::ReadPixels()));
}

// The observer lambda captures nothing, so it needs a place outside the test to record each
// chunk's start and count.
std::vector<std::pair<uint32_t, uint32_t>> g_Chunks;

TEST_F(PrimitivesTest, LongLineStripHasNoGapAtTheChunkJoin)
{
    ZCOGLArrays arrays;
    const int n = 40000;
    // The points run from x 5 to exactly 195, since the last i equals n - 1. The height 80.5 is
    // the middle of pixel row 80.
    for (int i = 0; i < n; ++i)
        arrays.AddPoint_2Df(5.0f + 190.0f * static_cast<float>(i) / (n - 1), 80.5f);
    g_Chunks.clear();
    ZCOGLArrays::SetChunkObserver([](uint32_t start, uint32_t count)
                                  { g_Chunks.emplace_back(start, count); });
    SetColorUB(255, 255, 255);
    EXPECT_EQ(0, arrays.DrawLineStrip());
    // The observer belongs to the class and would otherwise stay set for later tests.
    ZCOGLArrays::SetChunkObserver(nullptr);
    // The first chunk ends with vertex 32766 and the second begins with it again, so the strip
    // stays joined. The second count is 40000 - 32766 = 7234.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 32767}, {32766, 7234}}), g_Chunks);
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    for (int x = 6; x < 195; ++x)
        EXPECT_FALSE(p.IsBlack(x, 80)) << "gap at x " << x;
}

TEST_F(PrimitivesTest, VertexArrayKindsColoursAndOvals)
{
    ZCOGLArrays arrays;
    // The first point fixes the kind of vertex. The float point that follows is dropped, until
    // Start empties the array and allows another kind.
    arrays.AddPoint_2Ds(1, 2).AddPoint_2Df(3.0f, 4.0f);
    EXPECT_EQ(1u, arrays.GetNumVertices());
    EXPECT_TRUE(arrays.Points2Df().empty());
    arrays.Start();
    arrays.AddPoint_2Df(3.0f, 4.0f);
    EXPECT_EQ(1u, arrays.Points2Df().size());
    EXPECT_EQ(ZCOGLArrays::kFloatType, arrays.GetVertexType());

    // Ranges: the whole array unless the range lies inside it.
    arrays.AddPoint_2Df(5, 6).AddPoint_2Df(7, 8);
    // The end is exclusive: 1 to 3 takes the second and third of three vertices. An end of 4 lies
    // past the array, and the count is then 0.
    arrays.SetRange(1, 3);
    EXPECT_EQ(2u, arrays.GetNumVertices());
    arrays.SetRange(1, 4);
    EXPECT_EQ(0u, arrays.GetNumVertices());
    arrays.SetRange(0, 0);

    // Four colours for five vertices: -3506 and nothing drawn.
    arrays.Start();
    for (short i = 0; i < 5; ++i)
        arrays.AddPoint_2Ds(static_cast<short>(10 + i * 30), static_cast<short>(10 + i * 20));
    for (int i = 0; i < 4; ++i)
        arrays.AddColor_4ub(255, 255, 255, 255);
    // If this one counted, there would be five colours for five vertices and the mismatch would
    // vanish.
    arrays.AddColor_3ub(1, 2, 3); // another kind of colour: ignored
    EXPECT_EQ(eGMNoColors, arrays.DrawLineStrip());
    EXPECT_EQ(0, LitPixels(tq_gl::ReadPixels()));
    arrays.Start();
    EXPECT_EQ(0, arrays.DrawLineStrip()); // nothing to draw

    // The oval of (0, 0, 11, 21) in four steps: the centre and five rim points from straight above.
    SetColorUB(255, 255, 0);
    // The radii are (21 - 1) / 2 = 10 across and (11 - 1) / 2 = 5 down. Points are relative to the
    // centre and go in 90 degree steps from (0, -5) to (10, 0) and on round; the fifth rim point
    // repeats the first to close the oval.
    EXPECT_EQ(0, arrays.DrawOval(ZURect<short>(0, 0, 11, 21), 4, 0, 360));
    const auto& points = arrays.Points2Df();
    ASSERT_EQ(6u, points.size());
    EXPECT_EQ(0.0f, points[0].h);
    EXPECT_EQ(0.0f, points[0].v);
    EXPECT_NEAR(0.0f, points[1].h, 1e-5);
    EXPECT_NEAR(-5.0f, points[1].v, 1e-5);
    EXPECT_NEAR(10.0f, points[2].h, 1e-5);
    EXPECT_NEAR(0.0f, points[2].v, 1e-4);
    EXPECT_NEAR(0.0f, points[5].h, 1e-4);
    EXPECT_NEAR(-5.0f, points[5].v, 1e-4);
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_FALSE(p.IsBlack(10, 5)); // the centre, at (left + rx, top + ry)
    EXPECT_TRUE(p.IsBlack(30, 5));

    SetLineThickness(-2);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(1.0f, width);
    SetLineThickness(2.5f);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(2.5f, width);
    // The line width is OpenGL state that outlives the test.
    SetLineThickness(1);
}

TEST_F(PrimitivesTest, TexturesFromTheSceneAndDisposal)
{
    // The region is read in frame-buffer coordinates, from the lower edge: the bottom-left corner here.
    SetColorUB(0, 0, 255);
    // Rows 128 to 159 counted from the top are rows 0 to 31 counted from the lower edge, which is
    // how the next call reads them.
    DrawSolidRect(ZURect<short>(kH - 32, 0, kH, 32));
    uint32_t texture = 0;
    TextureRecordFromScene(texture, ZURect<short>(0, 0, 32, 32));
    ASSERT_NE(0u, texture);
    EXPECT_TRUE(glIsTexture(texture));
    // Clears the blue square, so blue found later must come from the texture.
    tq_gl::BeginFrame(kW, kH);
    // DrawTextureToRect prints the polygon mode before drawing and after restoring it; the
    // captured text shows that both are GL_FILL.
    testing::internal::CaptureStdout();
    DrawTextureToRect(texture, ZURect<int>(50, 50, 90, 90));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("DrawTextureToRect GL_POLYGON_MODE before: GL_FILL, GL_FILL\n"));
    EXPECT_NE(std::string::npos, out.find("DrawTextureToRect GL_POLYGON_MODE post pop: GL_FILL, GL_FILL\n"));
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_GT(p.at(70, 70)[2], 200);
    EXPECT_TRUE(p.IsBlack(40, 40));
    // The handle is passed by reference and set to 0, which makes a second disposal harmless.
    TextureDispose(texture);
    EXPECT_EQ(0u, texture);
    TextureDispose(texture); // 0: nothing
}

} // namespace
