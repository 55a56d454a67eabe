// The golden graph picture: a graph control showing a line strip, a gradient pipe and a surround
// scope under two markers, beside a vertex graph whose markers are copies of the GUI's template, with
// the test plug-in's pictures, drawn in a real window, read back and compared with tests/fixtures/gl
// (each channel within 8, at most 0.5 % of the pixels beyond). TQ_WRITE_GOLDEN=1 writes the golden
// instead (look at it before committing it).
#include "framework/gui/graph/ZCDrawGraph_GradientPipe.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCDrawGraph_SurroundScope.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"

#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// The frame holds both graphs with a margin of 10 pixels: the right one ends at x = 310 and both
// end at y = 160. The golden has this size too, so a change here needs a new golden.
const int kW = 320;
const int kH = 170;

// These values index the algorithm's parameters, so their order must stay that of the list given
// to Connect in SetUp.
enum
{
    kStrip,
    kPipe,
    kScope,
    kMarkH,
    kMarkV,
    kVertices,
    kCount
};

// Adds the test plug-in's pictures to the connected algorithm. The GUI, the controls and the
// texture master are locals of the test body, so they are gone before TearDown closes the
// pictures.
class GoldenGraphTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ConnectedAlgorithmTest::SetUp();
        Connect({LinearParam("Strip", 0, 1, 0.001), LinearParam("Pipe", 0, 1, 0.001),
                 LinearParam("Scope", 0, 1, 0.001), LinearParam("MarkH", 0, 1, 0.001),
                 LinearParam("MarkV", 0, 1, 0.001), LinearParam("Vertices", 0, 1, 0.001)});
        ASSERT_EQ(0, RM::OpenResContainer(FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE), ePermRead, pictures));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp skipped or failed, and then the container may
        // never have been opened.
        if (pictures != nullptr)
            RM::CloseResContainer(pictures);
        ConnectedAlgorithmTest::TearDown();
    }

    // Binds a control to one parameter through the fake host's callback. The graphs register the
    // parameters they draw with eRegNone, while a marker needs a mouse direction for each of its
    // axes.
    void Register(cControl_X& control, unsigned long param, ERegisterType type)
    {
        ZCParamRegistrationData registration(algorithm.get(), param, true, ZCRegisterInfo(type, nullptr));
        ASSERT_EQ(0, control.Register(registration, &TQFakeFrameworkHost::CallBack));
    }

    ZTResContainerType pictures = nullptr;
};

TEST_F(GoldenGraphTest, MatchesTheGolden)
{
    // Declared outside the inner block so that it outlives the GUI, the graphs and the markers,
    // which are destroyed at the end of that block. Its textures are released only after that.
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
    {
        // The graph data the algorithm filled.
        ZCDrawGraph_LineStrip strip(m_Container, nullptr);
        // The data lie in a space of 0 to 1000 on both axes. The 101 points cover the full width
        // with almost two sine periods between y = 150 and y = 850; i = 13, for example, gives x =
        // 130 and y = 849, as the cast drops the fraction.
        for (int i = 0; i <= 100; ++i)
            strip.Data().emplace_back(static_cast<short>(i * 10),
                                      static_cast<short>(500 + 350 * std::sin(i * 0.12)));
        strip.SetColor(ZCRGBAColor(255, 220, 90, 255));
        strip.SetThickness(2);
        algorithm->GetParams()[kStrip].SetGraphDataObject(strip);
        ZCDrawGraph_GradientPipe pipe(m_Container, nullptr);
        // The pipe widens to the right: at i = 0 its lines are at 300 and 100, at i = 20 at 460
        // and 160, so the gap grows from 200 to 300.
        for (int i = 0; i <= 20; ++i)
        {
            pipe.TopLine().emplace_back(static_cast<short>(i * 50), static_cast<short>(300 + 8 * i));
            pipe.BottomLine().emplace_back(static_cast<short>(i * 50), static_cast<short>(100 + 3 * i));
        }
        pipe.SetColors(ZCRGBAColor(120, 200, 255, 255), ZCRGBAColor(40, 80, 160, 255),
                       ZCRGBAColor(60, 120, 220, 255), ZCRGBAColor(10, 20, 60, 255));
        algorithm->GetParams()[kPipe].SetGraphDataObject(pipe);
        ZCDrawGraph_SurroundScope scope(m_Container, nullptr);
        scope.Data() = {ZCPoint2D<short>(900, 0), ZCPoint2D<short>(500, 0), ZCPoint2D<short>(700, 0),
                        ZCPoint2D<short>(300, 0), ZCPoint2D<short>(600, 0)};
        scope.SetColor(ZCRGBAColor(120, 255, 140, 255));
        algorithm->GetParams()[kScope].SetGraphDataObject(scope);
        // The first marker is registered to these two parameters below, so 250 becomes its
        // horizontal and 700 its vertical place.
        algorithm->GetParams()[kMarkH].state[0] = 250;
        algorithm->GetParams()[kMarkV].state[0] = 700;

        auto* vertices = new ZCParamExtensionDynamicMarkers(m_Container, nullptr);
        auto description =
            ParseXML("<Extension Type=\"DynamicMarkers\"><TemplateControl Name=\"Dot\"/></Extension>");
        vertices->ReadFromXML(description.get());
        sCONTROL_PARAM& vertexParam = algorithm->GetParams()[kVertices];
        vertexParam.SetParamExtension(vertices);
        // Each setup gets its own data. The extension is then pointed at the data of setup A, and
        // this has to happen before CreateVertex, which needs data to put the vertices in.
        vertexParam.SetParamExtensionData(eSetupA, vertices->CreateData());
        vertexParam.SetParamExtensionData(eSetupB, vertices->CreateData());
        vertices->SetDataPtr(vertexParam.GetParamExtensionData(eSetupA));
        // The vertices lie on a rising line: x = 150, 500 and 850 give y = 290, 500 and 710.
        for (double x : {150.0, 500.0, 850.0})
            vertices->CreateVertex(ZCPoint2D<double>(x, 200 + x * 0.6));

        TQTestGUI gui(pictures, &master);
        // The template must carry the name "Dot", which the extension's TemplateControl refers to,
        // and it must be read before the vertex graph makes its markers. Its two pictures differ,
        // so the golden also shows which state each copy is drawn in.
        auto tree = ParseXML("<GUITree version=\"4\"><Control_Template_List><cCONTROLLER Name=\"Dot\">"
                             "<Class Type=\"Marker\"><Image Type=\"Off\" ResID=\"2003\"/>"
                             "<Image Type=\"On\" ResID=\"2001\"/></Class></cCONTROLLER>"
                             "</Control_Template_List></GUITree>");
        gui.ReadFromXML(tree.get());

        // The graph with its two markers.
        ZCGraph graph(&gui);
        // The order is top, left, bottom, right. The draw area read below lies 10 pixels further
        // in on each side, so a strip of background stays visible around the data.
        graph.SetDrawableRect(ZURect<short>(10, 10, 160, 200));
        Register(graph, kPipe, eRegNone);
        Register(graph, kStrip, eRegNone);
        Register(graph, kScope, eRegNone);
        auto graphXML =
            ParseXML("<Class Type=\"Graph\"><BKGColor red=\"28\" green=\"30\" blue=\"44\" alpha=\"255\"/>"
                     "<DrawArea top=\"20\" left=\"20\" bottom=\"150\" right=\"190\"/></Class>");
        graph.ReadFromXMLSelf(graphXML.get(), algorithm.get());
        std::vector<std::unique_ptr<CMarker_X>> markers;
        for (int i = 0; i < 2; ++i)
        {
            markers.emplace_back(new CMarker_X(&gui));
            auto markerXML = ParseXML(i == 0 ? "<Class><Image Type=\"On\" ResID=\"2001\"/></Class>"
                                             : "<Class><Image Type=\"On\" ResID=\"2002\"/></Class>");
            markers.back()->ReadFromXMLSelf(markerXML.get(), algorithm.get());
            // The graph gets plain pointers; the vector of unique_ptr keeps the ownership of the
            // markers.
            const_cast<std::vector<cControl_X*>&>(graph.GetDependents()).push_back(markers.back().get());
        }
        Register(*markers[0], kMarkH, eRegMouseHorizontal);
        Register(*markers[0], kMarkV, eRegMouseVertical);
        graph.FinishCreateSelf();
        for (auto& marker : markers)
            marker->FinishCreate();
        // The second marker is registered to no parameter that could place it, so its position is
        // set by hand, once it is finished.
        markers[1]->SetPosition(ZCPoint2D<short>(150, 110));

        // The vertex graph beside it, its markers copied from the template.
        ZCZoomVerticesGraph vertexGraph(&gui);
        vertexGraph.SetDrawableRect(ZURect<short>(10, 210, 160, 310));
        Register(vertexGraph, kVertices, eRegVertices);
        Register(vertexGraph, kStrip, eRegNone);
        auto vertexXML = ParseXML("<Class Type=\"ZoomVerticesGraph\">"
                                  "<BKGColor red=\"20\" green=\"44\" blue=\"30\" alpha=\"255\"/></Class>");
        vertexGraph.ReadFromXMLSelf(vertexXML.get(), algorithm.get());
        vertexGraph.FinishCreateSelf();
        vertexGraph.UpdatePointerSelf(0);
        // Each of the three vertices must have its marker by now. The assertion ends the test
        // before index 1 is used on a shorter list.
        ASSERT_EQ(3u, vertexGraph.GetNumMarkers());
        // One marker is made the master so that the golden covers it next to two ordinary ones.
        vertexGraph.SetMasterMarker(1);

        tq_gl::BeginFrame(kW, kH, 0.08f, 0.08f, 0.1f);
        glEnable(GL_BLEND);
        // This blending expects colours already multiplied by their alpha: the source is added as
        // it is and the frame is scaled by one minus the source's alpha. An opaque pixel thus
        // replaces the frame, and one with zero colour and alpha leaves it unchanged.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        graph.DrawSelf();
        vertexGraph.DrawSelf();
        glDisable(GL_BLEND);
        // A stencil limit left switched on would also cut whatever is drawn next into the same
        // context.
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));

        const tq_gl::Pixels actual = tq_gl::ReadPixels();
        EXPECT_TRUE(tq_gl::MatchesGolden(actual, TQ_GOLDEN_DIR, "graph"));

        // The markers give up their registrations and textures while the algorithm, the GUI and
        // the texture master still exist. The vertex graph's copies follow, then the GUI, and the
        // master's own textures go last, after the block.
        for (auto& marker : markers)
            marker->UnRegisterAllAndClearTextures();
        vertexGraph.ClearAllMarkers();
        gui.Dispose();
    }
    master.ReleaseTextures();
}

} // namespace
} // namespace tq_framework_test
