// Markers and their home on the test plug-in's algorithm: placement from the parameters, the
// marker's box, hit arbitration between overlapping markers, focus and master, release, the on/off
// parameter on clicks, and drags that the home turns into movement.
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/markers/ZCMarkerHome.h"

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

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::PVM::ZCEventData;

// The order must match the list given to Connect in SetUp, because these values index GetParams()
// and name the parameter in each registration: H is 0, V is 1, the on/off toggle is 2.
enum
{
    kH,
    kV,
    kOnOff,
    kCount
};

// A home that records the moves its markers report.
class RecordingHome : public ZCMarkerHome
{
public:
    // Records and then forwards to the base home, so the marker really moves; the follower's final
    // position in GesturesGoToTheHome depends on that.
    void UpdateMarkersPosition(CMarker_X* marker, const ZCPoint2D<short>& point) override
    {
        moves.push_back("to " + std::to_string(point.h) + "," + std::to_string(point.v));
        ZCMarkerHome::UpdateMarkersPosition(marker, point);
    }
    // The overload for relative moves records without forwarding, so a drag reported here leaves
    // the marker and its parameters where they were. The casts drop any fraction, which keeps the
    // recorded text exact.
    void UpdateMarkersPosition(CMarker_X*, double dh, double dv) override
    {
        moves.push_back("by " + std::to_string(static_cast<int>(dh)) + "," +
                        std::to_string(static_cast<int>(dv)));
    }
    // The entry is written before the base home handles the release, and it keeps the moved flag
    // so a test can tell a plain click from a drag.
    void UpdateMarkersRelease(CMarker_X* marker, bool moved) override
    {
        moves.push_back(moved ? "release moved" : "release");
        ZCMarkerHome::UpdateMarkersRelease(marker, moved);
    }
    // Entries of the three kinds share one list in call order, so comparing the whole list also
    // shows that no other report came in between.
    std::vector<std::string> moves;
};

class MarkersTest : public ConnectedAlgorithmTest
{
protected:
    // The parameters are connected before the GUI is built, since markers made later register to
    // them by index. The tests drive H and V with states from 0 to 1000.
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        Connect({LinearParam("H", 0, 1, 0.001), LinearParam("V", 0, 1, 0.001), ToggleParam("OnOff", 2)});
        gui.reset(new TQTestGUI(m_Container, nullptr));
    }
    // Markers were built with a pointer to the GUI, so they go first; the GUI is disposed and
    // freed before the base class takes down what it was built on.
    void TearDown() override
    {
        markers.clear();
        gui->Dispose();
        gui.reset();
        ConnectedAlgorithmTest::TearDown();
    }

    // A marker over the area (top, left, bottom, right), registered to H, V and the on/off parameter.
    CMarker_X& Marker(const ZURect<short>& rect, short size = 9)
    {
        // Ownership stays with the vector. The elements are pointers, so a reference returned for
        // one marker stays valid when a later call makes the vector grow.
        markers.emplace_back(new CMarker_X(gui.get()));
        CMarker_X& marker = *markers.back();
        // Area and registrations come before FinishCreate, which places the marker from them.
        // States set after that call reach the marker through UpdatePointerSelf.
        marker.SetDrawableRect(rect);
        Register(marker, kH, eRegMouseHorizontal);
        Register(marker, kV, eRegMouseVertical);
        Register(marker, kOnOff, eRegOnOff);
        marker.FinishCreate();
        marker.SetMarkerSize(size, size);
        return marker;
    }
    // Returns void because ASSERT_EQ needs it. A failed assertion therefore leaves this function
    // alone, and the calling test runs on with the failure recorded.
    void Register(CMarker_X& marker, unsigned long param, ERegisterType type)
    {
        ZCParamRegistrationData registration(algorithm.get(), param, true, ZCRegisterInfo(type, nullptr));
        ASSERT_EQ(0, marker.Register(registration, &TQFakeFrameworkHost::CallBack));
    }
    // Writes the state and the matching real-world value together, since a registration may read
    // either one; the on/off registration reads the real-world value. The marker is not told, so a
    // test either builds it afterwards or calls UpdatePointerSelf.
    void SetState(unsigned long param, double state)
    {
        algorithm->GetParams()[param].state[0] = state;
        algorithm->GetParams()[param].realWorld[0] = algorithm->GetParams()[param].StateToRealWorld(state);
    }
    // The mouse-down location is set to the same point as the current one, even for events used as
    // drags or releases. What a test expects of the grab point must thus come from the earlier
    // down event.
    static ZCEventData Event(short h, short v,
                             ZPAPI_1_Enums::ZEClickCount clicks = ZPAPI_1_Enums::eClickSingle,
                             bool alt = false)
    {
        ZCEventData event;
        event.SetMouselocation(ZCPoint2D<short>(h, v));
        event.SetMouseDownLocation(ZCPoint2D<short>(h, v));
        event.SetMouseClickCount(clicks);
        event.SetKeyModifier(ZPAPI_1_Enums::eModifierOption, alt);
        return event;
    }
    // Sends a chain returned by a marker and frees its buffers. The LiveHeaders checks at the end
    // of tests count on each chain passing through here.
    void SendAndFree(ZPAPI_1::BUFFER_HEADER* chain) { algorithm->SendAndFreeBuffers(chain, 0, true); }

    std::unique_ptr<TQTestGUI> gui;
    std::vector<std::unique_ptr<CMarker_X>> markers;
};

TEST_F(MarkersTest, PlacementFollowsTheParameters)
{
    // The area is 200 wide and 100 high. H grows to the right, so state 500 gives 10 + 0.5 x 200 =
    // 110; V grows upwards, so state 500 gives 120 - 0.5 x 100 = 70.
    const ZURect<short> area(20, 10, 120, 210); // top, left, bottom, right
    struct Case
    {
        const char* what;
        double h, v;
        ZCPoint2D<short> centre;
    };
    const Case cases[] = {{"states 0: left and bottom edges", 0, 0, {10, 120}},
                          {"states 1000: right and top edges", 1000, 1000, {210, 20}},
                          {"the middle", 500, 500, {110, 70}}};
    // A new marker is built for each case after the states are set, so the position checked is the
    // one found while finishing, not one from a later update.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetState(kH, c.h);
        SetState(kV, c.v);
        CMarker_X& marker = Marker(area);
        EXPECT_EQ(c.centre, marker.GetPosition());
        EXPECT_EQ(area, marker.GetTravelArea());
        EXPECT_EQ(area, marker.GetClippingRect()) << "an empty clipping rectangle becomes the area";
    }
    // Followed afterwards through the controller lists.
    CMarker_X& marker = *markers.back();
    // Last case left both states at 500. With H at 250 the marker goes to 10 + 0.25 x 200 = 60.
    // The update arguments 0 and 2 match the order in which Marker registers H and the on/off
    // parameter.
    SetState(kH, 250);
    marker.UpdatePointerSelf(0);
    EXPECT_EQ(60, marker.GetPosition().h);
    // The on/off registration reads the real-world value (0 at finishing, so off).
    EXPECT_FALSE(marker.GetOnOff());
    SetState(kOnOff, 1);
    marker.UpdatePointerSelf(2);
    EXPECT_TRUE(marker.GetOnOff());
    SetState(kOnOff, 0);
    marker.UpdatePointerSelf(2);
    EXPECT_FALSE(marker.GetOnOff());
}

TEST_F(MarkersTest, BoxAndHitTest)
{
    CMarker_X& marker = Marker(ZURect<short>(0, 0, 200, 200));
    marker.SetPosition(ZCPoint2D<short>(100, 50));
    EXPECT_EQ(ZURect<short>(46, 96, 55, 105), marker.GetMarkerRect()) << "9 wide at 100: 96 .. 104";
    EXPECT_EQ(marker.GetMarkerRect(), marker.GetSelectionBitmapRect());
    struct Case
    {
        short h, v;
        bool inside;
    };
    // The box reaches from 96 to 104 and from 46 to 54, with right and bottom exclusive. The first
    // two points are its opposite corners; the others lie one pixel past the right, left and
    // bottom edges.
    const Case cases[] = {
        {96, 46, true}, {104, 54, true}, {105, 50, false}, {95, 50, false}, {100, 55, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, marker.IsPointInside(ZCPoint2D<short>(c.h, c.v), nullptr)) << c.h << "," << c.v;
    // The first rectangle covers columns 90 to 96 and rows 40 to 46, so it shares the single pixel
    // (96, 46) with the box. The second ends where the box begins and shares none.
    EXPECT_TRUE(marker.DoYouIntersect(ZURect<short>(40, 90, 47, 97), nullptr));
    EXPECT_FALSE(marker.DoYouIntersect(ZURect<short>(0, 0, 46, 96), nullptr));
}

TEST_F(MarkersTest, HomeEdges)
{
    ZCMarkerHome home;
    // Must be set before the markers are added, because AddMarker is the step that hands the
    // default to a marker with an empty rectangle.
    home.SetDefaultMarkerRect(ZURect<short>(10, 10, 90, 190));
    CMarker_X& a = Marker(ZURect<short>(0, 0, 0, 0));
    CMarker_X& b = Marker(ZURect<short>(5, 5, 50, 50));
    CMarker_X& c = Marker(ZURect<short>(5, 5, 50, 50));
    home.AddMarker(&a);
    home.AddMarker(&b);
    home.AddMarker(&c);
    EXPECT_EQ(ZURect<short>(10, 10, 90, 190), a.GetDrawableRect()) << "an empty rectangle takes the default";
    EXPECT_EQ(ZURect<short>(5, 5, 50, 50), b.GetDrawableRect());
    EXPECT_EQ(&home, a.GetHome());
    // Indices follow the order of adding, starting from 0.
    EXPECT_EQ((std::vector<int64_t>{0, 1, 2}),
              (std::vector<int64_t>{a.GetIndexInHome(), b.GetIndexInHome(), c.GetIndexInHome()}));

    // Focus: master, and a swap with the last one; indices stay.
    home.UpdateMarkersFocus(&a, true);
    // A swap gives c, b, a, where moving a to the end by shifting the others would give b, c, a.
    EXPECT_EQ((std::vector<CMarker_X*>{&c, &b, &a}), home.GetMarkers());
    // Though a now stands last in the list, its index is still 0. The master value is such an
    // index, so it must not be used as a position in GetMarkers().
    EXPECT_EQ(0, a.GetIndexInHome());
    EXPECT_EQ(0, home.GetMasterMarker());
    CMarker_X& stranger = Marker(ZURect<short>(5, 5, 50, 50));
    home.UpdateMarkersFocus(&stranger, false);
    EXPECT_EQ((std::vector<CMarker_X*>{&c, &b, &a}), home.GetMarkers())
        << "a marker not listed changes no order";

    // Claims within one hit test.
    home.SetPointInsideMarker(-1);
    EXPECT_FALSE(home.UpdatePointInsideOtherMarker(5));
    EXPECT_TRUE(home.UpdatePointInsideOtherMarker(7));
    EXPECT_FALSE(home.UpdatePointInsideOtherMarker(5));

    // Release: only the master, only with the flag.
    home.UpdateMarkersRelease(&a, true);
    EXPECT_EQ(0, home.GetMasterMarker());
    // Until this flag is set, a release by the master leaves it in place, as the check just above
    // shows. With the flag on, b changes nothing because it is not the master, and a clears it
    // even though its release reports no move.
    home.SetReleaseClearsMaster(true);
    home.UpdateMarkersRelease(&b, true);
    EXPECT_EQ(0, home.GetMasterMarker());
    home.UpdateMarkersRelease(&a, false);
    EXPECT_EQ(-1, home.GetMasterMarker());

    // Nothing under the point: null, and no claim left.
    EXPECT_EQ(nullptr, home.GetFirstMarkerUnderPoint(ZCPoint2D<short>(1000, 1000), nullptr));
    // Number 5 still held its claim from the calls above, so the search itself must drop an old
    // claim before it ends without a hit.
    EXPECT_EQ(-1, home.GetPointInsideMarker());
}

TEST_F(MarkersTest, OverlappingMarkersOneClaimsThePoint)
{
    ZCMarkerHome home;
    CMarker_X& first = Marker(ZURect<short>(0, 0, 100, 100));
    CMarker_X& second = Marker(ZURect<short>(0, 0, 100, 100));
    home.AddMarker(&first);
    home.AddMarker(&second);
    // With size 9 the boxes reach from 46 to 54 and from 48 to 56, so (51, 51) lies in both and
    // geometry alone cannot decide.
    first.SetPosition(ZCPoint2D<short>(50, 50));
    second.SetPosition(ZCPoint2D<short>(52, 52));
    // The search leaves its claim in the home, and the next two checks build on it: the second
    // marker is refused by that claim, while the holder may ask again and still hit.
    EXPECT_EQ(&first, home.GetFirstMarkerUnderPoint(ZCPoint2D<short>(51, 51), nullptr));
    EXPECT_FALSE(second.IsPointInside(ZCPoint2D<short>(51, 51), nullptr)) << "the point is claimed";
    EXPECT_TRUE(first.IsPointInside(ZCPoint2D<short>(51, 51), nullptr));
}

TEST_F(MarkersTest, OnOffParameter)
{
    CMarker_X& marker = Marker(ZURect<short>(0, 0, 100, 100));
    struct Case
    {
        double state;
        ZEOnOff mode;
        double expected;
    };
    // Toggling turns a state of 0.4 on and 0.6 off, so the switch lies between them. The On and
    // Off modes set their value outright.
    const Case cases[] = {
        {0.4, eMarkerToggle, 1}, {0.6, eMarkerToggle, 0}, {0, eMarkerOn, 1}, {1, eMarkerOff, 0}};
    for (const Case& c : cases)
    {
        SetState(kOnOff, c.state);
        // The change travels in the returned buffers, so the chain has to be sent before the
        // parameter's state is read.
        SendAndFree(marker.ToggleOnOffParam(nullptr, c.mode));
        EXPECT_EQ(c.expected, algorithm->GetParamState(kOnOff)) << c.state << " mode " << c.mode;
    }
    // Built without the fixture's helper, so that it has no registrations at all; it leaves scope
    // before TearDown disposes the GUI.
    CMarker_X bare(gui.get());
    EXPECT_EQ(nullptr, bare.ToggleOnOffParam(nullptr, eMarkerToggle)) << "no registrations, no buffers";
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(MarkersTest, GesturesGoToTheHome)
{
    RecordingHome home;
    CMarker_X& marker = Marker(ZURect<short>(0, 0, 100, 100));
    home.AddMarker(&marker);
    marker.SetControlFlag("MarkerSwitchOnDoubleClick", true);
    marker.SetPosition(ZCPoint2D<short>(50, 50));
    SetState(kOnOff, 0);

    // A single click: focus and master; a drag moves by the deltas; the release reports the move.
    ZCEventData down = Event(52, 51);
    // The same limits and hide flag serve the three mouse-down calls of this test. The flag is
    // both input and output: it starts true, and a marker that keeps the cursor visible clears it.
    ZURect<double> limits(1000, 1000, 0, 0);
    bool hide = true;
    SendAndFree(marker.MouseDownSelf(&down, &limits, hide));
    EXPECT_TRUE(hide);
    EXPECT_EQ(0, home.GetMasterMarker());
    // From (52, 51) to (60, 40) is 8 to the right and 11 up, so a positive vertical delta means
    // upwards. The home gets the deltas as passed in.
    ZCEventData drag = Event(60, 40);
    SendAndFree(marker.MouseDragSelf(&drag, 8, 11, nullptr));
    ZCEventData altDrag = Event(70, 40, ZPAPI_1_Enums::eClickSingle, true);
    SendAndFree(marker.MouseDragSelf(&altDrag, 3, 3, nullptr));
    ZCEventData up = Event(60, 40);
    SendAndFree(marker.MouseUpSelf(&up));
    EXPECT_EQ((std::vector<std::string>{"by 8,11", "release moved"}), home.moves)
        << "nothing while Alt is down";
    // The cursor is to return to the point of the mouse-down, not to (60, 40) where the button
    // came up.
    EXPECT_EQ(ZCPoint2D<short>(52, 51), marker.GetCursorPosOnRelease());

    // A double click inside toggles the on/off parameter, never drags and never releases.
    home.moves.clear();
    // The point (50, 50) is still inside the box, because the recording home did not carry out the
    // earlier drag. The parameter was set to 0 above, so one toggle gives 1.
    ZCEventData twice = Event(50, 50, ZPAPI_1_Enums::eClickDouble);
    SendAndFree(marker.MouseDownSelf(&twice, &limits, hide));
    EXPECT_EQ(1, algorithm->GetParamState(kOnOff));
    SendAndFree(marker.MouseDragSelf(&twice, 5, 5, nullptr));
    SendAndFree(marker.MouseUpSelf(&twice));
    EXPECT_TRUE(home.moves.empty());

    // With "NoHideMouse" the marker follows the pointer less the grab offset.
    CMarker_X& follower = Marker(ZURect<short>(0, 0, 100, 100));
    auto root = ParseXML(
        "<Class><NoHideMouse/><MovementBorder top=\"1\" left=\"2\" bottom=\"3\" right=\"4\"/></Class>");
    follower.ReadFromXMLSelf(root.get(), algorithm.get());
    home.AddMarker(&follower);
    follower.SetPosition(ZCPoint2D<short>(30, 30));
    // Grabbed 2 right of and 3 below the centre (30, 30). The drag to (52, 43) less that offset
    // gives (50, 40), so the marker does not jump to the pointer, and the home gets a position
    // instead of deltas.
    ZCEventData grab = Event(32, 33);
    SendAndFree(follower.MouseDownSelf(&grab, &limits, hide));
    EXPECT_FALSE(hide) << "the cursor stays visible";
    ZCEventData pull = Event(52, 43);
    SendAndFree(follower.MouseDragSelf(&pull, 20, 10, nullptr));
    EXPECT_EQ("to 50,40", home.moves.back());
    EXPECT_EQ(ZCPoint2D<short>(50, 40), follower.GetPosition());
    EXPECT_EQ(0u, host.LiveHeaders());

    // Its XML comes back as read.
    zxZefraV9_7::XML::CXMLElement written("Class");
    follower.WriteToXMLSelf(&written, algorithm.get());
    // An assertion, since the lines below index the list. ClippingRect was not in the XML read
    // above; it is written because an empty clipping rectangle became the area when the marker was
    // finished.
    ASSERT_EQ(3u, written.GetSubElements().size());
    EXPECT_STREQ("MovementBorder", written.GetSubElements()[0]->GetName().c_str());
    EXPECT_STREQ("ClippingRect", written.GetSubElements()[1]->GetName().c_str());
    EXPECT_STREQ("NoHideMouse", written.GetSubElements()[2]->GetName().c_str());
}

TEST_F(MarkersTest, AGraphGathersItsMarkersAndGivesThemItsArea)
{
    ZCGraph graph(gui.get());
    graph.SetDrawableRect(ZURect<short>(10, 20, 110, 220));
    CMarker_X* marker = new CMarker_X(gui.get());
    gui->AddNewControl(marker, false);
    // Without a GUI tree the dependent is listed by hand, as the control's finishing would.
    const_cast<std::vector<cControl_X*>&>(graph.GetDependents()).push_back(marker);
    // Gathering happens here: the graph takes the markers among its dependents into its home, so
    // the dependent has to be listed before this call.
    graph.FinishCreateSelf();
    ASSERT_EQ(1u, graph.GetNumMarkers());
    EXPECT_EQ(&graph, marker->GetOwnerControl());
    EXPECT_EQ(graph.GetDrawArea(), marker->GetDrawableRect()) << "from the home's default rectangle";
    // Finished after the graph, so that the area is already known when the marker is placed. It
    // has no registrations and lands in the middle: (20 + 220) / 2 = 120 and (10 + 110) / 2 = 60.
    marker->FinishCreate();
    EXPECT_EQ(ZCPoint2D<short>(120, 60), marker->GetPosition());
    // False even for a rectangle that covers the whole graph, so selecting with a rubber band
    // never picks it up.
    EXPECT_FALSE(graph.DoYouIntersect(ZURect<short>(0, 0, 500, 500), nullptr));
}

} // namespace
} // namespace tq_framework_test
