// The eight graph primitives under Xvfb, read back from the frame buffer: where each draws in its
// rectangle, their XML read and written, their element accessors, and each made by its draw-class
// key from a parameter description.
#include "framework/gui/extensions/ZUToolkitNameTables.h"
#include "framework/gui/graph/ZCDrawGraph_ClippedTexture.h"
#include "framework/gui/graph/ZCDrawGraph_ColorRect.h"
#include "framework/gui/graph/ZCDrawGraph_GradientPipe.h"
#include "framework/gui/graph/ZCDrawGraph_LineSeries.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCDrawGraph_Polygon.h"
#include "framework/gui/graph/ZCDrawGraph_SurroundScope.h"
#include "framework/gui/graph/ZCDrawGraph_Text.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/model/TQModelTestSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Draws each graph primitive into a small off-screen frame and judges it by which pixels are not
// black, so every colour meant to be seen must differ from black. Most tests give a primitive its
// data, then a drawable rectangle, then call Draw and read the pixels back; that order matters
// because unit coordinates are placed through the rectangle. Other tests leave the pixels aside
// and compare XML child names, accessor results and computed vertices. The last test goes in
// through a parameter description and checks the class of the object that its key produced.
const int kW = 200;
const int kH = 160;
// Passed wherever a primitive wants a resource container; these tests load no resources, so a null
// one is enough.
ZTResContainerType g_NoContainer = nullptr;

// A point outside the frame counts as unlit, and the bounds are tested first so that IsBlack is
// not asked about a pixel that does not exist.
bool Lit(const tq_gl::Pixels& p, int x, int y)
{
    return x >= 0 && y >= 0 && x < p.width && y < p.height && !p.IsBlack(x, y);
}

// Radius 1 looks at a 3 x 3 block, which absorbs a line being rasterised one pixel to either side.
// Used with EXPECT_FALSE it is the stricter check, since the whole block must then be black.
bool LitNear(const tq_gl::Pixels& p, int x, int y, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (Lit(p, x + dx, y + dy))
                return true;
    return false;
}

// Counts over the whole frame, so it also catches stray drawing outside the primitive's rectangle.
long LitPixels(const tq_gl::Pixels& p)
{
    long n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            n += Lit(p, x, y) ? 1 : 0;
    return n;
}

// The leftmost lit column; -1 for none.
int LeftmostLit(const tq_gl::Pixels& p)
{
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < p.height; ++y)
            if (Lit(p, x, y))
                return x;
    return -1;
}

std::vector<std::string> ChildNames(const CXMLElement& element)
{
    std::vector<std::string> names;
    for (const CXMLElement* child : element.GetSubElements())
        names.push_back(child->GetName().c_str());
    return names;
}

// Unit coordinates run from 0 to 1000 with v pointing up, while pixel rows count downwards. In
// this rectangle a unit point (h, v) lands at x = 10 + h / 10 and y = 120 - v / 10, so (200, 900)
// becomes (30, 30). The expected pixels below are worked out this way.
const ZURect<short> kRect(20, 10, 120, 110); // top, left, bottom, right
const ZCRGBAColor kWhite(255, 255, 255, 255);

// gtest builds a new fixture for each test, so no test sees textures held by another's master. The
// primitives keep to the test body and are gone before the master is destroyed.
class GraphPrimitivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies may use OpenGL
        // without asking again.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        tq_gl::BeginFrame(kW, kH);
    }
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
};

// Runs a table of primitives through the same steps: make, place, draw, read back, compare. The
// EXPECT checks do not leave the loop, so one failing case does not hide the others and the delete
// at the end is still reached.
TEST_F(GraphPrimitivesTest, WhereEachPrimitiveDraws)
{
    struct Case
    {
        const char* what;
        // Returns a new object that the loop owns and deletes. The master is a parameter because
        // the table's lambdas capture nothing.
        std::function<ZCGraphDataBase*(zxOGL::Draw::ZCNonSharedTexturesMaster*)> make;
        // Points that must be lit, give or take one pixel.
        std::vector<std::pair<int, int>> lit;
        // Points that must be black exactly, without the one pixel of tolerance that the lit
        // points get.
        std::vector<std::pair<int, int>> dark;
        long maxLit; // -1: not checked
    };
    const Case cases[] = {
        {"a colour rectangle fills its rectangle",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             // The expected points hug the edges: (11, 21) and (108, 118) lie just inside two
             // opposite corners, while x 9, x 111 and y 19 lie just outside left 10, right 110 and
             // top 20.
             auto* r = new ZCDrawGraph_ColorRect(g_NoContainer, m);
             r->SetFillColor(ZCRGBAColor(200, 100, 50, 255));
             return r;
         },
         {{11, 21}, {108, 118}},
         {{9, 21}, {111, 60}, {60, 19}},
         -1},
        {"a line strip from unit (0, 0) to (1000, 1000) runs from (10, 120) to (110, 20)",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* s = new ZCDrawGraph_LineStrip(g_NoContainer, m);
             // The strip rises from bottom left to top right, so its middle (500, 500) is pixel
             // (60, 70). The dark points lie above that diagonal and would light up if v were not
             // flipped.
             s->Data() = {ZCPoint2D<short>(0, 0), ZCPoint2D<short>(1000, 1000)};
             s->SetColor(kWhite);
             return s;
         },
         {{12, 118}, {60, 70}, {108, 22}},
         {{60, 30}, {30, 30}},
         -1},
        {"a line series draws its segments 2 wide and skips one whose ends meet",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* s = new ZCDrawGraph_LineSeries(g_NoContainer, m);
             // Index 1 is set on an empty series, and later index 3, so slots 0 and 2 are never
             // given a line. The pixel limit of 2 x 101 leaves room for the one horizontal line at
             // y 70 only, so those slots must add nothing visible.
             s->SetLine(1, sLineDescription{ZCPoint2D<short>(0, 500), ZCPoint2D<short>(1000, 500), kWhite});
             // Both ends are (200, 900), which is pixel (30, 30); that point is in the dark list
             // to show that not even a dot is drawn.
             s->SetLine(3, sLineDescription{ZCPoint2D<short>(200, 900), ZCPoint2D<short>(200, 900), kWhite});
             return s;
         },
         {{60, 70}},
         {{30, 30}},
         2 * 101},
        {"a gradient pipe with scale 0 uses its rectangle",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* p = new ZCDrawGraph_GradientPipe(g_NoContainer, m);
             p->TopLine() = {ZCPoint2D<short>(0, 1000), ZCPoint2D<short>(1000, 1000)};
             p->BottomLine() = {ZCPoint2D<short>(0, 0), ZCPoint2D<short>(1000, 0)};
             // The last colour is blue rather than black, so the lower part of the fill still
             // counts as lit at (105, 115).
             p->SetColors(kWhite, kWhite, kWhite, ZCRGBAColor(0, 0, 255, 255));
             return p;
         },
         {{15, 25}, {105, 115}, {60, 70}},
         {{5, 70}, {115, 70}},
         -1},
        {"a gradient pipe with x scale 0.5 spans half a point per unit",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* p = new ZCDrawGraph_GradientPipe(g_NoContainer, m);
             p->TopLine() = {ZCPoint2D<short>(0, 1000), ZCPoint2D<short>(100, 1000)};
             p->BottomLine() = {ZCPoint2D<short>(0, 0), ZCPoint2D<short>(100, 0)};
             p->SetColors(kWhite, kWhite, kWhite, kWhite);
             // Only x gets a scale; the 0 for y leaves the height to the rectangle. 100 units at
             // 0.5 make 50 points, so the pipe covers x 10 to 60: 58 is lit and 63 is dark.
             // Without the scale, 100 units would span only 10 points.
             p->SetScales(0.5, 0);
             return p;
         },
         {{30, 70}, {58, 70}},
         {{63, 70}, {100, 70}},
         -1},
        {"a gradient pipe without pairs and with border thickness 0 draws nothing",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* p = new ZCDrawGraph_GradientPipe(g_NoContainer, m);
             // Only the top line has points, so there is no top and bottom pair to fill between,
             // and the borders are the only thing left that could draw.
             p->TopLine() = {ZCPoint2D<short>(0, 500), ZCPoint2D<short>(1000, 500)};
             p->SetColors(kWhite, kWhite, kWhite, kWhite);
             p->SetBorderThickness(0);
             return p;
         },
         {},
         {{60, 70}},
         0},
        {"a gradient pipe's borders run their whole length beyond the pairs",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* p = new ZCDrawGraph_GradientPipe(g_NoContainer, m);
             // The top line gets 10 points, up to h 900 or x 100, at y 40.
             for (short i = 0; i < 10; ++i)
                 p->TopLine().push_back(ZCPoint2D<short>(static_cast<short>(i * 100), 800));
             // The bottom line gets 4 points, up to h 300 or x 40, at y 100. Only four pairs
             // exist, yet the top border must still be lit at x 100, while (80, 100) is past the
             // bottom line's end and stays dark.
             for (short i = 0; i < 4; ++i)
                 p->BottomLine().push_back(ZCPoint2D<short>(static_cast<short>(i * 100), 200));
             // The first two colours are the borders' and the last two the fill's. A black fill
             // reads as unlit, so whatever is lit here comes from the borders.
             p->SetColors(kWhite, kWhite, ZCRGBAColor(0, 0, 0, 255), ZCRGBAColor(0, 0, 0, 255));
             return p;
         },
         {{100, 40}, {35, 100}},
         {{80, 100}},
         -1},
        {"a polygon's outline is open: the last vertex is not joined to the first",
         [](zxOGL::Draw::ZCNonSharedTexturesMaster* m)
         {
             auto* p = new ZCDrawGraph_Polygon(g_NoContainer, m);
             const ZCRGBAColor black(0, 0, 0, 255);
             // The edge from the third vertex back to the first would pass through the middle of
             // the rectangle, (60, 70), which is why that point must be dark.
             p->SetPoint(0, sPointDescription{ZCPoint2D<short>(0, 0), black});
             p->SetPoint(1, sPointDescription{ZCPoint2D<short>(1000, 0), black});
             p->SetPoint(2, sPointDescription{ZCPoint2D<short>(1000, 1000), black});
             return p;
         },
         {},
         {{60, 70}},
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts its own frame, otherwise pixels of the previous primitive would count
        // towards this one.
        tq_gl::BeginFrame(kW, kH);
        ZCGraphDataBase* graph = c.make(&master);
        graph->SetDrawableRect(kRect);
        graph->Draw();
        const tq_gl::Pixels pixels = tq_gl::ReadPixels();
        for (auto [x, y] : c.lit)
        {
            EXPECT_TRUE(LitNear(pixels, x, y)) << x << ", " << y;
        }
        for (auto [x, y] : c.dark)
        {
            EXPECT_FALSE(Lit(pixels, x, y)) << x << ", " << y;
        }
        if (c.maxLit >= 0)
        {
            // The 4 extra pixels are slack for rasterisation at line ends; even the case that
            // expects nothing has them.
            EXPECT_LE(LitPixels(pixels), c.maxLit + 4);
        }
        // Every primitive puts the line settings back.
        GLfloat width = 0;
        // 1 is OpenGL's initial line width, and the three switches below are off initially. A
        // primitive that left one changed would alter how the next case draws.
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(1.0f, width);
        EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
        delete graph;
    }
}

// Uses a black fill under a white outline, so lit pixels can only come from the outline. With
// right-angled edges along the bottom and the right, a closing edge would be the diagonal through
// (60, 70).
TEST_F(GraphPrimitivesTest, PolygonOutlineDrawsItsEdgesButNotTheClosingOne)
{
    ZCDrawGraph_Polygon polygon(g_NoContainer, &master);
    const ZCRGBAColor black(0, 0, 0, 255);
    // Setting the last vertex first makes the polygon grow from empty to 3 vertices; the two slots
    // skipped over are filled in afterwards.
    polygon.SetPoint(2, sPointDescription{ZCPoint2D<short>(1000, 1000), black});
    EXPECT_EQ(3u, polygon.GetFillVertices().size()) << "grown with default vertices";
    EXPECT_EQ(3u, polygon.GetGraphSize());
    polygon.SetPoint(0, sPointDescription{ZCPoint2D<short>(0, 0), black});
    polygon.SetPoint(1, sPointDescription{ZCPoint2D<short>(1000, 0), black});
    // White outline over an invisible (black) fill.
    auto root = tq_framework_test::ParseXML(
        "<DrawClass Type=\"DrawPolygon\"><OutlineColor red=\"255\" green=\"255\" blue=\"255\" alpha=\"255\"/>"
        "<OutlineThickness>1.000000</OutlineThickness><NoAntialiasing/><Font/></DrawClass>");
    // Reading sets the outline's colour and thickness on a polygon that already has its points. It
    // must come before Draw, and it must not empty the outline, which the next check confirms.
    polygon.ReadFromXML(root.get());
    ASSERT_EQ(3u, polygon.GetGraphSize()) << "no DataSize: the outline points stay";
    polygon.SetDrawableRect(kRect);
    polygon.Draw();
    const tq_gl::Pixels pixels = tq_gl::ReadPixels();
    // The bottom edge is at y 120 and the right edge at x 110; probing one pixel inside still
    // finds them through the 3 x 3 block.
    EXPECT_TRUE(LitNear(pixels, 60, 119)) << "the bottom edge";
    EXPECT_TRUE(LitNear(pixels, 109, 70)) << "the right edge";
    EXPECT_FALSE(LitNear(pixels, 60, 70)) << "no closing diagonal";
}

// Checks the closed curve mostly through ComputeVertices, where exact points can be compared, and
// draws only once. The square of 100 puts the centre at (50, 50).
TEST_F(GraphPrimitivesTest, SurroundScopeRadiusAndLevels)
{
    ZCDrawGraph_SurroundScope scope(g_NoContainer, &master);
    EXPECT_EQ(64u, scope.GetSteps());
    std::vector<ZCPoint2D<short>> vertices;
    const ZURect<short> rect(0, 0, 100, 100);
    scope.SetDrawableRect(rect);

    // All levels 0: a closed strip that stays at the centre.
    scope.ResizeGraph(5);
    scope.ComputeVertices(vertices);
    // One starting vertex, one for each of the other 63 steps, and one more that repeats the start
    // to close the strip.
    ASSERT_EQ(1u + 63u + 1u, vertices.size());
    for (const ZCPoint2D<short>& v : vertices)
        EXPECT_EQ(ZCPoint2D<short>(50, 50), v);

    // Levels 1000 in a rectangle 100 high reach 40 points from the centre at angle 0.
    for (ZCPoint2D<short>& p : scope.Data())
        p.h = 1000;
    scope.ComputeVertices(vertices);
    // Angle 0 points straight up, so a reach of 40 from the centre gives v = 50 - 40 = 10 with h
    // unchanged.
    EXPECT_EQ(ZCPoint2D<short>(50, 10), vertices.front());
    EXPECT_EQ(vertices.front(), vertices.back());
    // A quarter turn anticlockwise on screen lies to the left of the centre.
    EXPECT_NEAR(10, vertices[16].h, 2);
    EXPECT_NEAR(50, vertices[16].v, 2);

    // Three points: the missing levels are 0 and nothing past the data is read.
    ZCDrawGraph_SurroundScope three(g_NoContainer, &master);
    three.Data() = {ZCPoint2D<short>(1000, 0), ZCPoint2D<short>(1000, 0), ZCPoint2D<short>(1000, 0)};
    three.SetDrawableRect(rect);
    three.ComputeVertices(vertices);
    // The first level is 1000, so the curve still starts at full reach even though most of the
    // circle has no data.
    EXPECT_EQ(ZCPoint2D<short>(50, 10), vertices.front());
    three.SetColor(kWhite);
    three.Draw();
    EXPECT_GT(LitPixels(tq_gl::ReadPixels()), 20);

    // No data at all: a point at the centre.
    ZCDrawGraph_SurroundScope empty(g_NoContainer, &master);
    empty.SetDrawableRect(rect);
    empty.ComputeVertices(vertices);
    // With no level to read, the first vertex must still exist, because front() on an empty vector
    // is undefined.
    EXPECT_EQ(ZCPoint2D<short>(50, 50), vertices.front());
}

// Unlike the primitives in the table above, this one hands OpenGL state on to its caller: the
// stencil test is still enabled when Draw returns, so that later drawing can be limited by it.
TEST_F(GraphPrimitivesTest, ClippedTextureLeavesItsStencilLimit)
{
    ZCDrawGraph_ClippedTexture texture(g_NoContainer, &master);
    texture.Data() = {ZCPoint2D<short>(0, 500), ZCPoint2D<short>(1000, 500)};
    texture.SetDrawableRect(kRect);
    texture.Draw();
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST)) << "the graph control ends it";
    // Ends the stencil test here because there is no graph control to do it; the state would
    // otherwise carry over into later tests in the same context.
    glDisable(GL_STENCIL_TEST);
}

TEST_F(GraphPrimitivesTest, TextItemsAndTheirPlace)
{
    ZCDrawGraph_Text text(g_NoContainer, &master);
    // An index past the end gives null rather than a default item, so callers must check before
    // using the result.
    EXPECT_EQ(nullptr, text.GetText(0));
    // Setting index 2 on an empty text adds items 0 and 1 as empty ones.
    text.SetText(2, ZCFixedString<127>("third"));
    ASSERT_EQ(3u, text.GetGraphSize());
    EXPECT_STREQ("", text.GetText(0)->text.c_str());
    EXPECT_STREQ("third", text.GetText(2)->text.c_str());
    sTextDescription item(&master);
    item.text = "first";
    item.position = ZCPoint2D<short>(10, 10);
    item.textDraw.SetTextColor(kWhite);
    text.SetText(0, item);
    EXPECT_EQ(ZCPoint2D<short>(10, 10), text.GetText(0)->position);
    // Two pops remove the items at 2 and 1, leaving only the visible item at 0 for the pixel
    // checks.
    text.PopBack();
    text.PopBack();
    ASSERT_EQ(1u, text.GetGraphSize());
    text.DrawTextItem(5); // out of range: nothing

    // Relative to the graph, with the image rectangle at top 5, left 7: 7 more to the right.
    text.SetDrawableRect(kRect);
    text.Draw();
    // The item sits 10 to the right of the rectangle's left edge at 10, so ink is expected from x
    // 20. Up to 3 more pixels are allowed, as a glyph need not start right at its origin.
    const int plain = LeftmostLit(tq_gl::ReadPixels());
    ASSERT_GE(plain, kRect.left + 10) << "the text is drawn from the rectangle's corner";
    EXPECT_LE(plain, kRect.left + 13);
    // Needs a fresh frame: the text drawn before lies further left and would still be found as the
    // leftmost column.
    tq_gl::BeginFrame(kW, kH);
    text.SetImageRect(ZURect<short>(5, 7, 0, 0));
    text.SetRelativeToGraph(true);
    text.Draw();
    // Compares with the measured column instead of a fixed one, so the font's own offset cancels
    // out and the shift must be exactly the image rectangle's left, 7.
    EXPECT_EQ(plain + 7, LeftmostLit(tq_gl::ReadPixels()));
    text.Clear();
    EXPECT_EQ(0u, text.GetGraphSize());
}

// Writes a filled text to an element and reads that same element into a second object, so the two
// halves are checked against each other as well as against the expected child names.
TEST_F(GraphPrimitivesTest, TextWritesAndReadsBackItsItems)
{
    ZCDrawGraph_Text text(g_NoContainer, &master);
    for (unsigned long i = 0; i < 3; ++i)
        text.SetText(i, ZCFixedString<127>(("item " + std::to_string(i)).c_str()));
    // Only the middle item gets a position, which shows that positions stay with their own items
    // through the round trip.
    text.GetText(1)->position = ZCPoint2D<short>(4, 9);
    text.BackgroundImage().SetResID(2001);
    text.SetImageRect(ZURect<short>(5, 7, 25, 47));
    text.SetRelativeToGraph(true);
    CXMLElement element("DrawClass");
    text.WriteToXML(&element);
    // The vector is in parentheses because the preprocessor would otherwise split the braced list
    // at its commas into several macro arguments.
    EXPECT_EQ((std::vector<std::string>{"TextItem", "TextItem", "TextItem", "Image", "ImageRect", "Flags",
                                        "Font", "GraphColor", "DataSize"}),
              ChildNames(element));

    ZCDrawGraph_Text back(g_NoContainer, &master);
    back.ReadFromXML(&element);
    ASSERT_EQ(3u, back.GetGraphSize()) << "DataSize does not replace the items";
    EXPECT_STREQ("item 2", back.GetText(2)->text.c_str());
    EXPECT_EQ(ZCPoint2D<short>(4, 9), back.GetText(1)->position);
    EXPECT_EQ(2001, back.BackgroundImage().GetResID());
    EXPECT_TRUE(back.GetRelativeToGraph());
    EXPECT_EQ(text.GetImageRect(), back.GetImageRect());

    // Without items, DataSize makes that many empty ones.
    auto sized =
        tq_framework_test::ParseXML("<DrawClass Type=\"DrawText\"><Font/><DataSize>4</DataSize></DrawClass>");
    ZCDrawGraph_Text fromSize(g_NoContainer, &master);
    fromSize.ReadFromXML(sized.get());
    // The size comes from DataSize alone here; in the round trip above the items already gave 3.
    EXPECT_EQ(4u, fromSize.GetGraphSize());
}

// First fixes which children a freshly made primitive writes and in what order, then reads
// hand-written XML into a line strip and a gradient pipe to check how elements interact.
TEST_F(GraphPrimitivesTest, ElementsWrittenAndReadBack)
{
    struct Case
    {
        const char* what;
        std::function<ZCGraphDataBase*()> make;
        // The expected child names in writing order; the comparison fails on a different order as
        // well as on a missing or extra name.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"colour rectangle",
         [&] { return new ZCDrawGraph_ColorRect(g_NoContainer, &master); },
         {"FillColor"}},
        {"polygon",
         [&] { return new ZCDrawGraph_Polygon(g_NoContainer, &master); },
         {"OutlineColor", "OutlineThickness", "Font", "GraphColor", "DataSize"}},
        {"line strip",
         [&] { return new ZCDrawGraph_LineStrip(g_NoContainer, &master); },
         {"LineColor", "LineThickness", "Font", "GraphColor", "DataSize"}},
        {"clipped texture without image",
         [&] { return new ZCDrawGraph_ClippedTexture(g_NoContainer, &master); },
         {"LineColor", "LineThickness", "Font", "GraphColor", "DataSize"}},
        {"gradient pipe",
         [&] { return new ZCDrawGraph_GradientPipe(g_NoContainer, &master); },
         {"DataSize", "BorderLineColorTop", "BorderLineColorBottom", "FillColorTop", "FillColorBottom",
          "BorderLineThickness", "XScale", "YScale"}},
        {"line series",
         [&] { return new ZCDrawGraph_LineSeries(g_NoContainer, &master); },
         {"Font", "GraphColor", "DataSize"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The unique_ptr owns the new object, so nothing is deleted by hand in this loop.
        std::unique_ptr<ZCGraphDataBase> graph(c.make());
        CXMLElement element("DrawClass");
        graph->WriteToXML(&element);
        EXPECT_EQ(c.names, ChildNames(element));
    }

    // Line strip: flags and the line colour; "GraphColor" read last wins.
    auto root = tq_framework_test::ParseXML(
        "<DrawClass Type=\"DrawLineStrip\"><GraphColor red=\"9\" green=\"9\" blue=\"9\" alpha=\"9\"/>"
        "<LineColor red=\"1\" green=\"2\" blue=\"3\" alpha=\"4\"/><LineThickness>2.5</LineThickness>"
        "<Pattern/><XOR/><DataSize>3</DataSize></DrawClass>");
    ZCDrawGraph_LineStrip strip(g_NoContainer, &master);
    strip.ReadFromXML(root.get());
    // GraphColor comes first in the XML and LineColor after it, yet GraphColor's 9s win: the order
    // of reading decides, not the order in the document.
    EXPECT_EQ(ZCRGBAColor(9, 9, 9, 9), strip.GetColor());
    EXPECT_EQ(2.5f, strip.GetThickness());
    // Pattern and XOR are flags by presence: an empty element means true, and the absent
    // NoAntialiasing below means false.
    EXPECT_TRUE(strip.GetPattern());
    EXPECT_TRUE(strip.GetXOR());
    EXPECT_FALSE(strip.GetNoAntialiasing());
    EXPECT_EQ(3u, strip.GetGraphSize());
    zxOGL::Utils::ZCDrawNode node;
    strip.GetDrawInstructions(node);
    EXPECT_EQ(3u, node.m_VertexCount);
    EXPECT_EQ(zxOGL::Utils::ZCDrawNode::kVertices2Ds, node.m_VertexFormat);
    // The node points straight at the strip's own points and holds no copy, so it is usable only
    // while the strip lives and its data is not resized.
    EXPECT_EQ(strip.GetGraphData(), node.m_Vertices);
    EXPECT_EQ(ZCRGBAColor(9, 9, 9, 9), node.m_Color);
    CXMLElement written("DrawClass");
    strip.WriteToXML(&written);
    // Pattern and XOR appear only because they are set; the default strip in the table above
    // writes neither.
    EXPECT_EQ((std::vector<std::string>{"LineColor", "LineThickness", "Pattern", "XOR", "Font", "GraphColor",
                                        "DataSize"}),
              ChildNames(written));

    // Gradient pipe: "DataSize" keeps the points there; its size is the smaller line.
    ZCDrawGraph_GradientPipe pipe(g_NoContainer, &master);
    pipe.TopLine() = {ZCPoint2D<short>(1, 2)};
    auto sized = tq_framework_test::ParseXML(
        "<DrawClass><DataSize>3</DataSize><XScale>0.5</XScale><BorderLineThickness>0</BorderLineThickness>"
        "</DrawClass>");
    pipe.ReadFromXML(sized.get());
    EXPECT_EQ(3u, pipe.TopLine().size());
    // Growing from 1 to 3 points keeps the existing point at the front.
    EXPECT_EQ(ZCPoint2D<short>(1, 2), pipe.TopLine()[0]);
    EXPECT_EQ(0.0f, pipe.GetBorderThickness());
    pipe.TopLine().resize(10);
    pipe.BottomLine().resize(4);
    // Only points that have a partner on the other line count, so lines of 10 and 4 give 4.
    EXPECT_EQ(4u, pipe.GetGraphSize());
    // 4 points of two 2-byte shorts each make 16 bytes.
    EXPECT_EQ(16u, pipe.GetGraphSizeInBytes());
    // Returns 0, as for success, but leaves both lines as they are; a caller cannot tell from the
    // result that nothing was resized.
    EXPECT_EQ(0, pipe.ResizeGraph(99));
    EXPECT_EQ(10u, pipe.TopLine().size()) << "only DataSize sizes the lines";
    // The node still holds the strip's 3 vertices from above, so this also shows that the pipe
    // overwrites the count and pointer of a reused node.
    pipe.GetDrawInstructions(node);
    EXPECT_EQ(0u, node.m_VertexCount);
    EXPECT_EQ(nullptr, node.m_Vertices);
    pipe.BottomLine().clear();
    // An empty line is reported as null rather than as a pointer to no points.
    EXPECT_EQ(nullptr, pipe.GetBottomLine());
}

// Uses no fixture, so it also runs where there is no OpenGL window: objects are made and cloned
// but never drawn.
TEST(GraphPrimitivesByName, EachKeyOfAParameterDescriptionMakesItsPrimitive)
{
    ZSParamNameTables tables;
    // Fills the table that maps a Type key to a primitive; it has to be done before any
    // description is read with these tables.
    AddToolkitDrawClasses(tables.drawClasses);
    struct Case
    {
        const char* key;
        // A reference, because type_info cannot be copied; the objects that typeid refers to last
        // until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {{"DrawColorRect", typeid(ZCDrawGraph_ColorRect)},
                          {"DrawPolygon", typeid(ZCDrawGraph_Polygon)},
                          {"DrawLineStrip", typeid(ZCDrawGraph_LineStrip)},
                          {"DrawText", typeid(ZCDrawGraph_Text)},
                          {"DrawClippedTexture", typeid(ZCDrawGraph_ClippedTexture)},
                          {"DrawGradientPipe", typeid(ZCDrawGraph_GradientPipe)},
                          {"DrawLineSeries", typeid(ZCDrawGraph_LineSeries)},
                          {"DrawSurroundScope", typeid(ZCDrawGraph_SurroundScope)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        auto root = tq_framework_test::ParseXML(
            std::string("<ParamXML><Parameter Name=\"P\"><DrawClass Type=\"") + c.key +
            "\"><Font/><DataSize>2</DataSize></DrawClass></Parameter>"
            "</ParamXML>");
        std::vector<sCONTROL_PARAM> params;
        ZTParamArrayMap arrays;
        ZTResContainerType container = nullptr;
        ASSERT_EQ(0, ReadParametersXML(*root, tables, container, nullptr, params, arrays));
        ASSERT_EQ(1u, params.size());
        ZCParamGraphDataInterface* graph = params[0].GetGraphDataObject(eSetupA);
        ASSERT_NE(nullptr, graph);
        // typeid on a dereferenced pointer to a polymorphic class gives the object's real class,
        // not the interface's.
        EXPECT_EQ(c.type, typeid(*graph));
        // Clone returns a new object that the caller must free, unlike the graph pointer above,
        // which is not deleted here.
        std::unique_ptr<ZCParamGraphDataInterface> copy(graph->Clone());
        EXPECT_EQ(c.type, typeid(*copy)) << "a clone keeps the class";
    }
    // An unknown primitive makes no object.
    auto root =
        tq_framework_test::ParseXML("<ParamXML><Parameter Name=\"P\"><DrawClass "
                                    "Type=\"DrawNothing\"><Font/></DrawClass></Parameter></ParamXML>");
    std::vector<sCONTROL_PARAM> params;
    ZTParamArrayMap arrays;
    ZTResContainerType container = nullptr;
    // The return value is left unchecked here; what counts is that the parameter itself is still
    // added, only without a graph object.
    ReadParametersXML(*root, tables, container, nullptr, params, arrays);
    ASSERT_EQ(1u, params.size());
    EXPECT_EQ(nullptr, params[0].GetGraphDataObject(eSetupA));
}

} // namespace
