// The graph control under Xvfb on the test plug-in's algorithm: its areas, background and clipping
// read back from the frame buffer, its XML, the stencil limit a primitive leaves, and a press that
// steps a parameter registered to "MouseDown".
#include "framework/gui/graph/ZCDrawGraph_ClippedTexture.h"
#include "framework/gui/graph/ZCDrawGraph_ColorRect.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCGraph.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// Indices into the algorithm's parameters, in the order of the list given to Connect. SetUp gives
// graph data to kCurve and kFill only; kPlain stays without, which several tests depend on.
enum
{
    kCurve,
    kFill,
    kPlain,
    kStep,
    kCount
};

// A point outside the frame counts as not lit. The bounds are tested before the pixel is read,
// because LitNear also asks for neighbours that may lie beyond the edge.
bool Lit(const tq_gl::Pixels& p, int x, int y)
{
    return x >= 0 && y >= 0 && x < p.width && y < p.height && !p.IsBlack(x, y);
}

// Accepts any lit pixel in the 3 by 3 block around the point, so that a thin line rasterised one
// pixel off still passes. Points expected to be dark are checked with Lit instead, without this
// tolerance.
bool LitNear(const tq_gl::Pixels& p, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Lit(p, x + dx, y + dy))
                return true;
    return false;
}

class GraphControlTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ConnectedAlgorithmTest::SetUp();
        Connect({LinearParam("Curve", 0, 1, 0.001), LinearParam("Fill", 0, 1, 0.001),
                 LinearParam("Plain", 0, 1, 0.001), ToggleParam("Step", 4)});
        gui.reset(new TQTestGUI(m_Container, nullptr));
        ZCDrawGraph_LineStrip strip(m_Container, nullptr);
        // The line runs from the lower left to the upper right corner of the draw area, since data
        // y grows upwards and pixel y downwards. In the control's rectangle, x 20 to 180 and y 20
        // to 120, its middle (500, 500) falls on pixel (100, 70).
        strip.Data() = {ZCPoint2D<short>(0, 0), ZCPoint2D<short>(1000, 1000)};
        strip.SetColor(ZCRGBAColor(255, 255, 255, 255));
        strip.SetThickness(1);
        algorithm->GetParams()[kCurve].SetGraphDataObject(strip);
        ZCDrawGraph_ColorRect fill(m_Container, nullptr);
        fill.SetFillColor(ZCRGBAColor(0, 200, 0, 255));
        algorithm->GetParams()[kFill].SetGraphDataObject(fill);
    }
    void TearDown() override
    {
        // The graph was constructed with a pointer to the GUI, so it has to go first. After a
        // skipped SetUp both pointers are null and the resets do nothing.
        graph.reset();
        gui.reset();
        ConnectedAlgorithmTest::TearDown();
    }

    // Builds a graph in the order its setup needs: rectangle, registrations, XML, then
    // FinishCreateSelf. The fixture holds one graph at a time, so each call destroys the one
    // before, and a reference returned earlier must not be used any more.
    ZCGraph& Graph(const std::string& children, std::vector<unsigned long> params,
                   const ZURect<short>& rect = ZURect<short>(20, 20, 120, 180),
                   ERegisterType type = eRegMouseVertical)
    {
        graph = std::make_unique<ZCGraph>(gui.get());
        graph->SetDrawableRect(rect);
        for (unsigned long param : params)
        {
            ZCParamRegistrationData registration(algorithm.get(), param, true, ZCRegisterInfo(type, nullptr));
            EXPECT_EQ(0, graph->Register(registration, &TQFakeFrameworkHost::CallBack));
        }
        auto element = ParseXML("<Class Type=\"Graph\">" + children + "</Class>");
        graph->ReadFromXMLSelf(element.get(), algorithm.get());
        graph->FinishCreateSelf();
        return *graph;
    }

    std::unique_ptr<TQTestGUI> gui;
    std::unique_ptr<ZCGraph> graph;
};

TEST_F(GraphControlTest, AreasClippingAndBackground)
{
    struct Case
    {
        const char* what;
        std::string children;
        std::vector<unsigned long> params;
        ZURect<short> drawArea, clippingArea;
        // Pairs of x and y in frame pixels. A lit point may be one pixel off, a dark one must be
        // exactly black.
        std::vector<std::pair<int, int>> lit, dark;
    };
    const ZURect<short> control(20, 20, 120, 180);
    // In the colour rectangle case the draw area is the whole frame, so only the clip can hold the
    // fill back. (41, 41) and (78, 78) lie just inside it, and the four dark points lie 10 pixels
    // beyond its left, right, top and bottom edges. They are still inside the control's rectangle,
    // which shows that the clipping area and not the control sets the limit.
    const Case cases[] = {
        {"no areas: the data in the control's rectangle, clipped to it",
         "",
         {kCurve},
         control,
         control,
         {{22, 118}, {100, 70}, {178, 22}},
         {{100, 30}}},
        {"an empty draw area (left not below right) is the control's rectangle",
         "<DrawArea top=\"10\" left=\"10\" bottom=\"50\" right=\"5\"/>",
         {kCurve},
         control,
         control,
         {{100, 70}},
         {}},
        {"a colour rectangle in a draw area wider than the clipping area stays inside the clip",
         "<DrawArea top=\"0\" left=\"0\" bottom=\"160\" right=\"200\"/>"
         "<ClippingArea top=\"40\" left=\"40\" bottom=\"80\" right=\"80\"/>",
         {kFill},
         ZURect<short>(0, 0, 160, 200),
         ZURect<short>(40, 40, 80, 80),
         {{41, 41}, {78, 78}},
         {{30, 60}, {90, 60}, {60, 30}, {60, 90}}},
        {"a parameter without graph data draws nothing, the others still draw",
         "",
         {kPlain, kCurve},
         control,
         control,
         {{100, 70}},
         {}},
        {"an opaque black background fills the rectangle",
         "<BKGColor red=\"0\" green=\"0\" blue=\"0\" alpha=\"255\"/>",
         {kPlain},
         control,
         control,
         {{10, 10}},
         {{21, 21}, {100, 70}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        tq_gl::BeginFrame(200, 160, 0.5f, 0.5f, 0.5f);
        // Black on black could not be seen, so the background case keeps the grey frame: (10, 10),
        // outside the control, stays grey and counts as lit, while (21, 21) turns black. The
        // others start again on the default frame, where unlit means black. The choice hangs on
        // the word "background" in the case's text, so rewording a case can change its frame.
        if (std::string(c.what).find("background") == std::string::npos)
            tq_gl::BeginFrame(200, 160);
        ZCGraph& g = Graph(c.children, c.params);
        EXPECT_EQ(c.drawArea, g.GetDrawArea());
        EXPECT_EQ(c.clippingArea, g.GetClippingArea());
        // Markers are laid out in the draw area, not in the clip: in the colour rectangle case
        // this is the whole frame, although only 40 to 80 is visible.
        EXPECT_EQ(c.drawArea, g.GetDefaultMarkerRect());
        g.DrawSelf();
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << "the limit ends with the draw";
        const tq_gl::Pixels pixels = tq_gl::ReadPixels();
        for (auto [x, y] : c.lit)
        {
            EXPECT_TRUE(LitNear(pixels, x, y)) << x << "," << y;
        }
        for (auto [x, y] : c.dark)
        {
            EXPECT_FALSE(Lit(pixels, x, y)) << x << "," << y;
        }
    }
}

TEST_F(GraphControlTest, WrittenBack)
{
    ZCGraph& opaque = Graph("<BKGColor red=\"0\" green=\"0\" blue=\"0\" alpha=\"255\"/>", {kCurve});
    XML::CXMLElement element("Class");
    opaque.WriteToXMLSelf(&element, algorithm.get());
    EXPECT_TRUE(element.GetSubElements().empty()) << "black is not written; the areas equal the rectangle";
    // The alpha was read as 255, so the colour is left out because it is black and not because it
    // is missing.
    EXPECT_EQ(255, opaque.GetBackgroundColor().alpha);

    // Here red is 10 and alpha 0, and the colour is written: a colour part counts, the alpha does
    // not. The draw area differs from the control's rectangle and is written too. This call also
    // ends the life of the graph behind the earlier reference.
    ZCGraph& red = Graph("<BKGColor red=\"10\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
                         "<DrawArea top=\"30\" left=\"30\" bottom=\"90\" right=\"90\"/>"
                         "<ClippingArea top=\"30\" left=\"30\" bottom=\"90\" right=\"90\"/>",
                         {kCurve});
    XML::CXMLElement written("Class");
    red.WriteToXMLSelf(&written, algorithm.get());
    std::vector<std::string> names;
    for (const XML::CXMLElement* child : written.GetSubElements())
        names.push_back(child->GetName().c_str());
    EXPECT_EQ((std::vector<std::string>{"BKGColor", "DrawArea"}), names) << "the clip equals the draw area";
}

TEST_F(GraphControlTest, DrawInstructionsHaveAChildPerParameterWithGraphData)
{
    // kPlain is registered first but has no graph data, so it must leave neither a child nor a
    // gap, and the only child belongs to kCurve.
    ZCGraph& g = Graph("<DrawArea top=\"30\" left=\"40\" bottom=\"90\" right=\"140\"/>", {kPlain, kCurve});
    zxOGL::Utils::ZCDrawNode node;
    EXPECT_EQ(0, g.GetDrawInstructions(node));
    ASSERT_EQ(1u, node.m_Children.size());
    const zxOGL::Utils::ZCDrawNode& child = *node.m_Children[0];
    EXPECT_EQ(static_cast<uint64_t>(kCurve), child.m_ParamID);
    EXPECT_EQ(40, child.m_X);
    EXPECT_EQ(30, child.m_Y);
    // The size is the draw area's, not the control's: 140 - 40 = 100 wide and 90 - 30 = 60 high.
    EXPECT_EQ(100, child.m_Width);
    EXPECT_EQ(60, child.m_Height);
    EXPECT_EQ(2u, child.m_VertexCount);
    // The node points into the parameter's own graph data instead of holding a copy, so it can be
    // used only as long as those data stay in place.
    EXPECT_EQ(algorithm->GetParamGraphData(kCurve)->GetGraphData(), child.m_Vertices);
}

TEST_F(GraphControlTest, AClippedTextureLeavesNoLimitAfterTheGraph)
{
    ZCDrawGraph_ClippedTexture texture(m_Container, nullptr);
    texture.Data() = {ZCPoint2D<short>(0, 300), ZCPoint2D<short>(1000, 700)};
    // kPlain has no data from SetUp, and no other parameter is registered, so the clipped texture
    // is the last and only primitive drawn. A limit it left behind would have nothing after it to
    // switch it off but the graph itself.
    algorithm->GetParams()[kPlain].SetGraphDataObject(texture);
    tq_gl::BeginFrame(200, 160);
    Graph("", {kPlain}).DrawSelf();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(GraphControlTest, APressStepsAMouseDownParameter)
{
    ZCGraph& g = Graph("", {kStep}, ZURect<short>(20, 20, 120, 180), eRegMouseDown);
    PVM::ZCEventData event;
    // The press has to lie inside the control's rectangle, x 20 to 180 and y 20 to 120.
    event.SetMouselocation(ZCPoint2D<short>(50, 50));
    event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
    ZURect<double> limits(1000, 1000, 0, 0);
    bool hide = false;
    ZPAPI_1::BUFFER_HEADER* chain = g.MouseDownSelf(&event, &limits, hide);
    EXPECT_NE(nullptr, chain) << "its coefficient buffers";
    // MouseDownSelf only returns the buffers; the caller has to send and free them. The header
    // count below shows that none is left.
    algorithm->SendAndFreeBuffers(chain, 0, true);
    EXPECT_EQ(1, algorithm->GetParamState(kStep));
    EXPECT_EQ(0u, host.LiveHeaders());
    // A registration of another type does not react.
    ZCGraph& other = Graph("", {kStep});
    // The result is sent here as well, so an unwanted reaction would take its full course; the
    // state has to stay at the 1 that the first press left.
    algorithm->SendAndFreeBuffers(chain = other.MouseDownSelf(&event, &limits, hide), 0, true);
    EXPECT_EQ(1, algorithm->GetParamState(kStep));
}

} // namespace
} // namespace tq_framework_test
