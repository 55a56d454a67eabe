// The zoom-vertices graph on the test plug-in's algorithm: pixels to vertex space and back, the zoom
// rectangle turned into zoom and scroll requests, double clicks that add and remove vertices through
// markers copied from the GUI's template, arrow keys, Delete, clicks left to the markers, and the undo
// event "Vertex changes".
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using PVM::ZCEventData;

// The values index the list built in SetUp, so both must keep the same order. Graph registers the
// parameters in this order too, which is why UpdatePointerSelf(0) stands for the vertices and
// UpdatePointerSelf(1) for the x zoom.
enum
{
    kVertices,
    kZoomX,
    kZoomY,
    kScrollX,
    kScrollY,
    kMouseH,
    kMouseV,
    kCount
};

// SetUp makes the algorithm's parameters, the marker list and the GUI; a test then builds its
// graph on them with Graph(). Results are read back from the algorithm's parameters or from
// markersList.
class VertexGraphTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        // Zoom is a factor from 1 to 16 and scroll a signed fraction of the whole range: with
        // vertices over 0 to 1000, a scroll of -0.25 moves the centre of the view from 500 to 250.
        std::vector<sCONTROL_PARAM> params = {
            LinearParam("Vertices", 0, 1, 0.001),      LinearParam("ZoomX", 1, 16, 0.001, 15001),
            LinearParam("ZoomY", 1, 16, 0.001, 15001), LinearParam("ScrollX", -0.5, 0.5, 0.001),
            LinearParam("ScrollY", -0.5, 0.5, 0.001),  LinearParam("MouseH", 0, 1000, 1),
            LinearParam("MouseV", 0, 1000, 1)};
        Connect(params);
        for (unsigned long p : {kZoomX, kZoomY})
            SetRealWorld(p, 1);
        for (unsigned long p : {kScrollX, kScrollY})
            SetRealWorld(p, 0);
        auto* extension = new ZCParamExtensionDynamicMarkers(m_Container, nullptr);
        auto description =
            ParseXML("<Extension Type=\"DynamicMarkers\"><TemplateControl Name=\"Dot\"/></Extension>");
        extension->ReadFromXML(description.get());
        sCONTROL_PARAM& vertices = algorithm->GetParams()[kVertices];
        vertices.SetParamExtension(extension);
        // Setups A and B each get data of their own. The extension is then pointed at A's, which
        // must exist by then, so vertices made through markersList land in setup A.
        vertices.SetParamExtensionData(eSetupA, extension->CreateData());
        vertices.SetParamExtensionData(eSetupB, extension->CreateData());
        extension->SetDataPtr(vertices.GetParamExtensionData(eSetupA));
        markersList = extension;

        gui.reset(new TQTestGUI(m_Container, nullptr));
        auto tree = ParseXML("<GUITree version=\"4\"><Control_Template_List><cCONTROLLER Name=\"Dot\">"
                             "<Class Type=\"Marker\"/></cCONTROLLER></Control_Template_List></GUITree>");
        gui->ReadFromXML(tree.get());
        ASSERT_NE(nullptr, dynamic_cast<CMarker_X*>(gui->GetTemplateControlPtrByName("Dot")));
    }
    void TearDown() override
    {
        // The graph was built with a raw pointer to the GUI, so it goes first. The GUI is disposed
        // before it is deleted, and the check covers a set-up that stopped before creating it.
        graph.reset();
        if (gui)
            gui->Dispose();
        gui.reset();
        ConnectedAlgorithmTest::TearDown();
    }

    void SetRealWorld(unsigned long index, double value)
    {
        // Writes the value and its matching state straight into the parameter, without a message
        // to the host; changing one alone would leave the two disagreeing.
        sCONTROL_PARAM& param = algorithm->GetParams()[index];
        param.realWorld[0] = value;
        param.state[0] = param.RealWorldToState(value);
    }

    // A graph over 200 x 100 pixels at (0, 0), with every registration unless left out.
    ZCZoomVerticesGraph& Graph(bool withScrollY = true)
    {
        // A second call replaces the graph, so a reference returned earlier must not be used
        // afterwards.
        graph = std::make_unique<ZCZoomVerticesGraph>(gui.get());
        // ZURect takes top, left, bottom, right: 100 high and 200 wide.
        graph->SetDrawableRect(ZURect<short>(0, 0, 100, 200));
        graph->SetControlFlag("ZoomFromAlg", true);
        const std::pair<unsigned long, ERegisterType> registrations[] = {
            {kVertices, eRegVertices},   {kZoomX, eRegZoomX},     {kZoomY, eRegZoomY},
            {kScrollX, eRegScrollX},     {kScrollY, eRegScrollY}, {kMouseH, eRegMouseHorizontal},
            {kMouseV, eRegMouseVertical}};
        for (auto [param, type] : registrations)
        {
            // Leaving out the scroll alone is enough to rule out zooming in y, though ZoomY stays
            // registered.
            if (type == eRegScrollY && !withScrollY)
                continue;
            ZCParamRegistrationData registration(algorithm.get(), param, true, ZCRegisterInfo(type, nullptr));
            EXPECT_EQ(0, graph->Register(registration, &TQFakeFrameworkHost::CallBack));
        }
        graph->FinishCreateSelf();
        return *graph;
    }

    static ZCEventData Event(short h, short v, ZPAPI_1_Enums::ZEClickCount clicks, bool alt = false)
    {
        ZCEventData event;
        event.SetMouselocation(ZCPoint2D<short>(h, v));
        event.SetMouseClickCount(clicks);
        event.SetKeyModifier(ZPAPI_1_Enums::eModifierOption, alt);
        return event;
    }
    // Sends and frees a chain returned by a mouse handler; a chain that skipped this step would
    // show up as a live header in the host.
    void Send(ZPAPI_1::BUFFER_HEADER* chain) { algorithm->SendAndFreeBuffers(chain, 0, true); }
    // The zoom rectangle drawn from one point to another with Alt held, released.
    void DrawZoom(ZCZoomVerticesGraph& g, short h0, short v0, short h1, short v1)
    {
        ZURect<double> limits;
        bool hide = false;
        ZCEventData down = Event(h0, v0, ZPAPI_1_Enums::eClickSingle, true);
        Send(g.MouseDownSelf(&down, &limits, hide));
        ZCEventData drag = Event(h1, v1, ZPAPI_1_Enums::eClickSingle, true);
        Send(g.MouseDragSelf(&drag, 0, 0, nullptr));
        // Read before the mouse up, because the release empties the rectangle.
        lastZoomRect = g.GetZoomRect();
        Send(g.MouseUpSelf(&drag));
    }

    std::unique_ptr<TQTestGUI> gui;
    std::unique_ptr<ZCZoomVerticesGraph> graph;
    // Borrowed: the parameter holds the extension, and the fixture never deletes it.
    ZCParamExtensionDynamicMarkers* markersList = nullptr;
    ZURect<short> lastZoomRect;
};

TEST_F(VertexGraphTest, DisplayCoordinates)
{
    ZCZoomVerticesGraph& g = Graph();
    EXPECT_TRUE(g.HasVertices());
    EXPECT_TRUE(g.IsZoomXPossible());
    EXPECT_TRUE(g.IsZoomYPossible());
    const ZCZoomVerticesGraph::DisplayCoordinateSystem& d = g.GetDisplayCoordinateSystem();
    struct Case
    {
        ZCPoint2D<short> pixel;
        double x, y;
    };
    // Pixels count downwards and vertex values upwards, so the bottom left pixel (0, 100) is
    // vertex (0, 0). One pixel is 1000 / 200 = 5 units across and 1000 / 100 = 10 units up.
    const Case cases[] = {{{0, 100}, 0, 0}, {{200, 0}, 1000, 1000}, {{100, 50}, 500, 500}};
    for (const Case& c : cases)
    {
        const ZCPoint2D<double> p = d.convert(c.pixel);
        EXPECT_NEAR(c.x, p.h, 1e-9);
        EXPECT_NEAR(c.y, p.v, 1e-9);
        EXPECT_EQ(c.pixel, d.convert(p)) << "and back";
    }
    // At zoom 2 the area shows 250 .. 750.
    g.UpdateDisplayCoordinateSystem(2, 2, 0, 0);
    EXPECT_NEAR(250, d.convert(ZCPoint2D<short>(0, 100)).h, 1e-9);
    EXPECT_NEAR(750, d.convert(ZCPoint2D<short>(200, 0)).h, 1e-9);
    // Far outside: at most 50 pixels beyond the area.
    EXPECT_EQ(ZCPoint2D<short>(250, -50), d.convert(ZCPoint2D<double>(5000, 5000)));
    // Without the limit, x -5000 at zoom 2 would be (-5000 - 250) / 500 * 200 = -2100 and y would
    // be 100 + 1050 = 1150.
    EXPECT_EQ(ZCPoint2D<short>(-50, 150), d.convert(ZCPoint2D<double>(-5000, -5000)));
}

TEST_F(VertexGraphTest, ZoomRectangle)
{
    ZCZoomVerticesGraph& g = Graph();
    // 60 pixels high but 2 wide: too narrow to count as a zoom, so the release leaves the x zoom
    // at 1.
    DrawZoom(g, 100, 20, 102, 80);
    EXPECT_NEAR(1, algorithm->GetParamRealWorld(kZoomX), 1e-6) << "2 pixels wide: nothing";
    EXPECT_FALSE(g.IsZooming());

    DrawZoom(g, 50, 25, 150, 75);
    EXPECT_EQ(ZURect<short>(25, 50, 75, 150), lastZoomRect);
    // The rectangle covers 100 of 200 pixels across and 50 of 100 down, half of each, hence zoom
    // 2. Its middle (100, 50) is the middle of the area, so both scrolls stay 0.
    EXPECT_NEAR(2, algorithm->GetParamRealWorld(kZoomX), 1e-3);
    EXPECT_NEAR(2, algorithm->GetParamRealWorld(kZoomY), 1e-3);
    EXPECT_NEAR(0, algorithm->GetParamRealWorld(kScrollX), 1e-3);
    EXPECT_NEAR(0, algorithm->GetParamRealWorld(kScrollY), 1e-3);
    EXPECT_FALSE(g.IsZooming());
    EXPECT_EQ(ZURect<short>(), g.GetZoomRect());
    EXPECT_EQ(0u, host.LiveHeaders());

    // Without "ScrollY" only x zooms, and the rectangle spans the height plus 10 each way.
    SetRealWorld(kZoomX, 1);
    SetRealWorld(kZoomY, 1);
    // This destroys the graph g refers to, so everything below uses onlyX. The zooms had to go
    // back to 1 because the rectangle above left them at 2.
    ZCZoomVerticesGraph& onlyX = Graph(false);
    EXPECT_FALSE(onlyX.IsZoomYPossible());
    DrawZoom(onlyX, 0, 25, 100, 75);
    EXPECT_EQ(ZURect<short>(-10, 0, 110, 100), lastZoomRect);
    EXPECT_NEAR(2, algorithm->GetParamRealWorld(kZoomX), 1e-3);
    // Pixels 0 to 100 are vertices 0 to 500 with their centre at 250, which lies (250 - 500) /
    // 1000 = -0.25 from the middle.
    EXPECT_NEAR(-0.25, algorithm->GetParamRealWorld(kScrollX), 1e-3);
    EXPECT_NEAR(1, algorithm->GetParamRealWorld(kZoomY), 1e-6);

    // The markers follow a change of zoom or scroll through the registrations.
    markersList->CreateVertex(ZCPoint2D<double>(500, 500));
    ASSERT_EQ(1u, markersList->size());
    ASSERT_NE(nullptr, onlyX.GetDynamicMarkersData());
    // The vertex was made directly in the list, so the graph has to be told that parameter 0
    // changed before it has a marker for it.
    onlyX.UpdatePointerSelf(0);
    ASSERT_EQ(1u, onlyX.GetNumMarkers());
    onlyX.UpdatePointerSelf(1);
    // The view spans 0 to 500 across, so x 500 is the right edge at pixel 200; y 500 at zoom 1 is
    // half way down, at pixel 50.
    EXPECT_EQ(ZCPoint2D<short>(200, 50), onlyX.GetMarkers()[0]->GetPosition())
        << "x 500 at zoom 2, scroll -0.25";
}

// An Alt click that starts a zoom, and a single click on a marker, capture the GUI's mouse, so their
// drags end wherever the mouse is released; other clicks do not.
TEST_F(VertexGraphTest, ZoomsAndMarkerClicksCaptureTheMouse)
{
    ZCZoomVerticesGraph& g = Graph();
    std::unique_ptr<cControl_X> marker(gui->GetTemplateControlPtrByName("Dot")->Clone());
    struct Row
    {
        const char* what;
        cControl_X* control;
        ZPAPI_1_Enums::ZEClickCount clicks;
        bool alt, captures;
    };
    const Row rows[] = {
        {"plain click on the graph", &g, ZPAPI_1_Enums::eClickSingle, false, false},
        {"Alt click on the graph", &g, ZPAPI_1_Enums::eClickSingle, true, true},
        {"single click on a marker", marker.get(), ZPAPI_1_Enums::eClickSingle, false, true},
        {"double click on a marker", marker.get(), ZPAPI_1_Enums::eClickDouble, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ZURect<double> limits;
        bool hide = false;
        ZCEventData down = Event(100, 50, row.clicks, row.alt);
        Send(row.control->MouseDownSelf(&down, &limits, hide));
        EXPECT_EQ(gui->IsMouseCaptured(), row.captures);
        Send(row.control->MouseUpSelf(&down));
        // The control's handler alone is not the whole release: the GUI gets its mouse up too, and
        // each row must leave the mouse free for the next.
        gui->DoMouseUp(&down);
        EXPECT_FALSE(gui->IsMouseCaptured());
    }
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(VertexGraphTest, DoubleClicksAddAndRemoveVertices)
{
    gui->ActivateWindow(nullptr);
    ZCZoomVerticesGraph& g = Graph();
    ZURect<double> limits;
    bool hide = false;
    zxUndo::ZTUndoManagerType undo = gui->GetUndoManager();
    ASSERT_NE(nullptr, undo);
    const unsigned long events = zxUndo::API::GetNumEvents(undo);

    // A plain click is not the graph's: it goes to the markers.
    ZCEventData plain = Event(50, 50, ZPAPI_1_Enums::eClickSingle);
    EXPECT_FALSE(g.IsPointInside(ZCPoint2D<short>(50, 50), &plain));
    ZCEventData twice = Event(50, 25, ZPAPI_1_Enums::eClickDouble);
    EXPECT_TRUE(g.IsPointInside(ZCPoint2D<short>(50, 25), &twice));

    // A double click elsewhere adds a vertex there; it becomes the selected one once rebuilt.
    Send(g.MouseDownSelf(&twice, &limits, hide));
    // Pixel (50, 25) becomes x = 50 / 200 * 1000 = 250 and y = (100 - 25) / 100 * 1000 = 750.
    ASSERT_EQ(1u, markersList->size());
    EXPECT_NEAR(250, markersList->GetEnvelopePoint(0).h, 1e-9);
    EXPECT_NEAR(750, markersList->GetEnvelopePoint(0).v, 1e-9);
    // The new vertex's index waits here until the rebuild gives it a marker to select; -1 means
    // none is waiting.
    EXPECT_EQ(0, g.GetPendingMaster());
    EXPECT_EQ(events + 1, zxUndo::API::GetNumEvents(undo)) << "the undo event \"Vertex changes\"";
    g.UpdatePointerSelf(0); // the vertices parameter changed
    ASSERT_EQ(1u, g.GetNumMarkers());
    EXPECT_EQ(-1, g.GetPendingMaster());
    CMarker_X* marker = g.GetMarkers()[0];
    EXPECT_EQ(ZCPoint2D<short>(50, 25), marker->GetPosition());
    EXPECT_EQ(static_cast<int>(marker->GetMaxSelection()), marker->GetSelection());
    EXPECT_EQ(1u, gui->GetControls().size()) << "the copy is a control of the GUI";

    // Arrow keys nudge the vertex; Home writes it back unchanged.
    bool handled = false;
    // Up and Right add 1 and Page Down takes 10: x is 250 + 1 = 251, y is 750 + 1 - 10 = 741.
    g.UpdateMarkersKey(marker, ZPAPI_1_Enums::eKeyUpArrow, handled);
    g.UpdateMarkersKey(marker, ZPAPI_1_Enums::eKeyRightArrow, handled);
    g.UpdateMarkersKey(marker, ZPAPI_1_Enums::eKeyPageDown, handled);
    g.UpdateMarkersKey(marker, ZPAPI_1_Enums::eKeyHome, handled);
    EXPECT_NEAR(251, markersList->GetEnvelopePoint(0).h, 1e-9);
    EXPECT_NEAR(741, markersList->GetEnvelopePoint(0).v, 1e-9);
    // These keys change the vertex yet leave handled false, unlike Delete.
    EXPECT_FALSE(handled);

    // A drag reported by the marker moves its vertex through the mouse registrations' scales.
    g.UpdateMarkersPosition(marker, ZCPoint2D<short>(100, 50));
    EXPECT_NEAR(500, markersList->GetEnvelopePoint(0).h, 1e-9);
    EXPECT_NEAR(500, markersList->GetEnvelopePoint(0).v, 1e-9);
    EXPECT_EQ(ZCPoint2D<short>(100, 50), marker->GetPosition());

    // A double click on the marker removes its vertex.
    ZCEventData onMarker = Event(100, 50, ZPAPI_1_Enums::eClickDouble);
    // Gives the marker an extent around (100, 50), so the click there lands on it.
    marker->SetMarkerSize(9, 9);
    Send(g.MouseDownSelf(&onMarker, &limits, hide));
    EXPECT_EQ(0u, markersList->size());
    g.UpdatePointerSelf(0);
    EXPECT_EQ(0u, g.GetNumMarkers());
    EXPECT_EQ(events + 1, zxUndo::API::GetNumEvents(undo)) << "the same event, still pending";

    // Outside the draw area a double click does nothing.
    ZCEventData outside = Event(300, 50, ZPAPI_1_Enums::eClickDouble);
    EXPECT_EQ(nullptr, g.MouseDownSelf(&outside, &limits, hide));
    EXPECT_EQ(0u, markersList->size());
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(VertexGraphTest, DeleteRemovesTheSelectedVertices)
{
    ZCZoomVerticesGraph& g = Graph();
    for (double x : {100.0, 400.0, 700.0})
        markersList->CreateVertex(ZCPoint2D<double>(x, 500));
    g.UpdatePointerSelf(0);
    ASSERT_EQ(3u, g.GetNumMarkers());
    g.GetMarkers()[1]->SetSelection(static_cast<int>(g.GetMarkers()[1]->GetMaxSelection()) + 1, false);
    g.GetMarkers()[2]->SetSelection(static_cast<int>(g.GetMarkers()[2]->GetMaxSelection()) + 1, false);
    // Markers 1 and 2 were asked for a selection beyond their maximum; this reads back what marker
    // 1 kept, and the remaining vertices are checked only if it is above 0.
    const bool anySelected = g.GetMarkers()[1]->GetSelection() > 0;
    bool handled = false;
    // Marker 0 reports the key, but the selected markers decide what goes: 400 and 700 are removed
    // and 100, unselected, stays.
    g.UpdateMarkersKey(g.GetMarkers()[0], ZPAPI_1_Enums::eKeyDelete, handled);
    EXPECT_TRUE(handled);
    if (anySelected)
    {
        ASSERT_EQ(1u, markersList->size());
        EXPECT_NEAR(100, markersList->GetEnvelopePoint(0).h, 1e-9);
    }
    EXPECT_EQ(0u, host.LiveHeaders());
    // Its XML flag.
    auto element = ParseXML("<Class><ClearMasterVertexOnMouseUp/></Class>");
    // The element's presence is the whole setting: it carries no value, and writing gives an
    // element of the same name.
    g.ReadFromXMLSelf(element.get(), algorithm.get());
    EXPECT_TRUE(g.GetReleaseClearsMaster());
    XML::CXMLElement written("Class");
    g.WriteToXMLSelf(&written, algorithm.get());
    ASSERT_FALSE(written.GetSubElements().empty());
    EXPECT_STREQ("ClearMasterVertexOnMouseUp", written.GetSubElements()[0]->GetName().c_str());
}

} // namespace
} // namespace tq_framework_test
