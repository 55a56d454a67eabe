// The arc and bar controls read from GUI-tree snippets on the test algorithm: the arc's strip of
// table points from one or two values (and cut at entry 360 whatever the tree gives), the bar's
// rectangle, the markers' sides, hit tests, colours read back from the frame buffer, the drag that
// keeps the Primary key, and wheel steps that put the cursor on the arc's middle.
#include "tests/framework/gui/arcs/TQControlsTestGUI.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "tests/foundation/dialogs/TQFakeDesktop.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tq_controls_test
{
namespace
{

// Checks the arc and bar controls by their geometry, their hit tests, their input handling and
// their drawn pixels. A test usually writes parameter states straight into the algorithm, has Make
// build a control from a snippet, and compares what the control worked out with numbers found by
// hand. Drag and wheel tests also send the returned buffers back to the algorithm before they read
// its state. The drawing tests need an OpenGL window and are skipped without one. These indices
// follow the order in which SetUp hands the parameters to Start, and the two must change together.
enum
{
    kA,
    kB,
    kColour,
    kCount
};

// A and B go from 0 to 1 in steps of 0.001, so the states written by the tests run from 0 to 1000
// and 500 lies halfway along an arc or bar.
class ArcsBarsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Start({tq_framework_test::LinearParam("A", 0, 1, 0.001),
               tq_framework_test::LinearParam("B", 0, 1, 0.001),
               tq_framework_test::ToggleParam("Colour", 8)});
    }
    // A control of the class over (10, 10) .. (110, 110) with the registrations: "Graph" on A (and on
    // B with two), and the colour index on "Colour".
    cControl_X* Make(const char* type, const std::string& children, int graphs, const std::string& more = "",
                     const std::string& rect = Rect(10, 10, 110, 110))
    {
        // Without graphs, A is still registered, but for the mouse only, so the control has a
        // parameter and no value to draw.
        std::string params = graphs > 0 ? Param("A", {"Graph"}) : Param("A", {"MouseVertical"});
        if (graphs > 1)
            params += Param("B", {"Graph"});
        params += Param("Colour", {"User2"});
        return Read(Controller(type, type, children, rect, params, more));
    }
};

TEST_F(ArcsBarsTest, ArcStripFromTheValues)
{
    struct Case
    {
        const char* what;
        std::string children;
        int graphs;
        double a, b;
        int start, length;
        bool swapped;
    };
    const std::string wrapping = "<ArcStartDeg>10</ArcStartDeg><ArcEndDeg>360</ArcEndDeg>";
    // The default span is 355 - 5 = 350 degrees. A state of 500 gives 175; states of 200 and 800
    // give 70 and 280, so the arc starts at 5 + 70 = 75 and is 210 long. With 10 .. 360 and both
    // states at 1000 the start is 10 + 350 = 360 and nothing is left to draw. With 300 .. 200 the
    // span is -100, so a state of 100 moves the start to 290, and the length is held at 0.
    const Case cases[] = {
        {"no \"Graph\" registration: the whole span", "", 0, 500, 0, 5, 350, false},
        {"one value at 500 of the default 5 .. 355", "", 1, 500, 0, 5, 175, false},
        {"one value at 0", "", 1, 0, 0, 5, 0, false},
        {"two values 200, 800", "", 2, 200, 800, 5 + 70, 210, false},
        {"two values 800, 200: the same arc, swapped", "", 2, 800, 200, 5 + 70, 210, true},
        {"two equal values are swapped", "", 2, 400, 400, 5 + 140, 0, true},
        {"start plus low reaching 360 is cut at 360 with length 0", wrapping, 2, 1000, 1000, 360, 0, true},
        {"the high end cut at 360", wrapping, 2, 0, 1000, 10, 350, false},
        {"a full arc 0 .. 360 stops before entry 360",
         "<ArcStartDeg>0</ArcStartDeg><ArcEndDeg>360</ArcEndDeg>", 1, 1000, 0, 0, 360, false},
        {"an end above 360 is cut at entry 360", "<ArcStartDeg>100</ArcStartDeg><ArcEndDeg>500</ArcEndDeg>",
         1, 1000, 0, 100, 260, false},
        {"a start above 360 starts at 360 and draws nothing",
         "<ArcStartDeg>400</ArcStartDeg><ArcEndDeg>500</ArcEndDeg>", 1, 500, 0, 360, 0, false},
        {"a start above the end draws nothing", "<ArcStartDeg>300</ArcStartDeg><ArcEndDeg>200</ArcEndDeg>", 1,
         700, 0, 300, 0, false},
        {"two values of a start above the end", "<ArcStartDeg>300</ArcStartDeg><ArcEndDeg>200</ArcEndDeg>", 2,
         100, 900, 290, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The states go in before Make, because the control takes its values while it is read and
        // finished, and no update is sent to it afterwards.
        algorithm->GetParams()[kA].state[0] = c.a;
        algorithm->GetParams()[kB].state[0] = c.b;
        auto* arc = dynamic_cast<CArc_X*>(Make("Arc", c.children, c.graphs));
        ASSERT_NE(nullptr, arc);
        EXPECT_EQ(c.start, arc->GetArcStart());
        EXPECT_EQ(c.length, arc->GetArcLength());
        EXPECT_EQ(c.swapped, arc->IsSwapped());
        // Start plus length may equal 360, since the table's last entry has that index.
        EXPECT_LE(arc->GetArcStart() + arc->GetArcLength(), 360) << "no table entry beyond 360 is read";
    }
    // The table: 361 points on the unit ellipse, degree 0 straight down, 90 left, 180 up, 270 right.
    const ZCPoint2D<short>* table = CArcBase_X::GetArcTable();
    EXPECT_TRUE(CArcBase_X::IsTableInitialized());
    // Table points run from 0 to 16384 around a centre of 8192, with v growing upwards, so degree
    // 0 at the bottom has v = 0. Screen coordinates grow downwards and need v turned round.
    EXPECT_EQ(ZCPoint2D<short>(8192, 0), table[0]);
    EXPECT_EQ(ZCPoint2D<short>(0, 8192), table[90]);
    EXPECT_EQ(ZCPoint2D<short>(8192, 16384), table[180]);
    EXPECT_EQ(ZCPoint2D<short>(16384, 8192), table[270]);
    EXPECT_EQ(table[0], table[360]);
    // An index outside the table, above or below it, gives the last entry.
    EXPECT_EQ(table[360], CArcBase_X::TableEntry(361));
    EXPECT_EQ(table[360], CArcBase_X::TableEntry(-5));
}

TEST_F(ArcsBarsTest, DerivedGeometryAndDefaults)
{
    auto* arc = dynamic_cast<CArc_X*>(Make("Arc", "", 1));
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(1, arc->GetDirection());
    // The inset is floor(3.0) = 3, so 10 .. 110 becomes 13 .. 107, with its centre at 60 and a
    // radius of 47. The mark's half-angle further down is the arc tangent of 3 / 47, about 3.65
    // degrees.
    EXPECT_EQ(ZURect<short>(13, 13, 107, 107), arc->GetShapeRect()) << "inset by floor(5 * 0.5 + 0.5)";
    EXPECT_EQ(ZCPoint2D<short>(60, 60), arc->GetCentre());
    EXPECT_EQ(350, arc->GetSpan());
    EXPECT_NEAR(std::atan(3.0 / 47.0) * 180 / M_PI, arc->GetMarkHalfAngle(), 1e-4);
    const ZCControlColors& colours = arc->GetColors();
    ASSERT_EQ(1u, colours.m_Plain.size());
    EXPECT_EQ(zxZefraV9_7::ZCRGBAColor(0, 100, 200, 255), colours.m_Plain[0]);
    EXPECT_EQ(zxZefraV9_7::ZCRGBAColor(200, 100, 0, 255), colours.m_Swapped[0]);
    // With no highlight colours in the tree, the highlight list equals the plain one.
    EXPECT_EQ(colours.m_Plain, colours.m_Highlight);
    EXPECT_EQ(zxZefraV9_7::ZCRGBAColor(255, 255, 255, 255), colours.m_Mark[0]);
    // A shape rectangle from the tree is kept.
    auto* given = dynamic_cast<CArc_X*>(
        Make("Arc", "", 1, "<GeneralRect1 left=\"20\" top=\"30\" right=\"60\" bottom=\"50\"/>"));
    // ZURect takes top, left, bottom, right, so the values stand in another order than in the
    // snippet.
    EXPECT_EQ(ZURect<short>(30, 20, 50, 60), given->GetShapeRect());

    auto* bar = dynamic_cast<CBar_X*>(Make("Bar", "<BarMargin>4</BarMargin>", 1));
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsHorizontal()) << "bars are horizontal by default";
    EXPECT_EQ(ZURect<short>(10, 14, 110, 106), bar->GetShapeRect()) << "the margin along the bar";
    EXPECT_EQ(100.0f, bar->GetLineWidth()) << "the span's thickness";
    auto* vertical = dynamic_cast<CBar_X*>(Make("Bar", "", 1, "<Direction>vertical</Direction>"));
    EXPECT_FALSE(vertical->IsHorizontal());
    // Without a BarMargin the margin is 5, and on a vertical bar it shortens top and bottom
    // instead of left and right.
    EXPECT_EQ(ZURect<short>(15, 10, 105, 110), vertical->GetShapeRect());
}

// A horizontal value lies at 15 + 90 * state / 1000: 250 gives 37.5, rounded to 38, and the
// single-value bar runs from there to the right end. A vertical value is measured up from 105: 250
// gives 82.5, rounded to 83, and the bar runs down to 105. States 100 and 600 lie at 24 and 69
// across, or at 96 and 51 down. The vertical order is therefore reversed, and so is the swapped
// flag.
TEST_F(ArcsBarsTest, BarRectangleFromTheValues)
{
    struct Case
    {
        const char* what;
        const char* direction;
        int graphs;
        double a, b;
        ZURect<short> rect; // top, left, bottom, right
        bool swapped;
    };
    // Spans: horizontal 15 .. 105 (90 wide), vertical 15 .. 105 (90 high).
    const Case cases[] = {
        {"horizontal, one value at 250: the right three quarters",
         "horizontal",
         1,
         250,
         0,
         {10, 38, 110, 105},
         false},
        {"horizontal, two values", "horizontal", 2, 100, 600, {10, 24, 110, 69}, false},
        {"horizontal, two values reversed", "horizontal", 2, 600, 100, {10, 24, 110, 69}, true},
        {"vertical, one value at 250: rising from the bottom",
         "vertical",
         1,
         250,
         0,
         {83, 10, 105, 110},
         false},
        {"vertical, two values", "vertical", 2, 100, 600, {51, 10, 96, 110}, true},
        {"vertical, two values reversed", "vertical", 2, 600, 100, {51, 10, 96, 110}, false},
        {"no \"Graph\" registration: the whole span", "horizontal", 0, 600, 100, {10, 15, 110, 105}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        algorithm->GetParams()[kA].state[0] = c.a;
        algorithm->GetParams()[kB].state[0] = c.b;
        auto* bar = dynamic_cast<CBar_X*>(
            Make("Bar", "", c.graphs, std::string("<Direction>") + c.direction + "</Direction>"));
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(c.rect, bar->GetBarRect());
        EXPECT_EQ(c.swapped, bar->IsSwapped());
    }
}

// At 500 the arc covers degrees 5 .. 180, the left half. The point (58, 107) is about 2.4 degrees
// from the bottom, within 3.65 of the start at 5; (63, 107) lies on the other side of the bottom
// and misses. States 300 and 700 put bar markers at 42 and 78, and each marker answers only on the
// side away from the other value, so a point between them, such as 60, belongs to neither. The
// plain bar at 500 begins at 60 and still accepts 59.
TEST_F(ArcsBarsTest, HitTests)
{
    struct Case
    {
        const char* what;
        const char* type;
        const char* direction;
        int graphs;
        double a, b;
        short h, v;
        bool inside;
    };
    // The arc over (13, 13) .. (107, 107) from degree 5; the mark's half-angle about 3.65 degrees.
    const Case cases[] = {
        {"arc: on the arc at 90 degrees (left)", "Arc", "", 1, 500, 0, 20, 60, true},
        {"arc: beyond its value", "Arc", "", 1, 500, 0, 100, 60, false},
        {"arc: within the half-angle before its start", "Arc", "", 1, 500, 0, 58, 107, true},
        {"arc: beyond the half-angle before its start", "Arc", "", 1, 500, 0, 63, 107, false},
        {"arc: outside the control", "Arc", "", 1, 500, 0, 5, 60, false},
        {"arc marker: a single registration takes no clicks", "ArcMarker", "", 1, 500, 0, 20, 60, false},
        {"arc marker at 300 (110 degrees) with 700: below its value", "ArcMarker", "", 2, 300, 700, 20, 60,
         true},
        {"arc marker at 300 with 700: not above its value", "ArcMarker", "", 2, 300, 700, 60, 15, false},
        {"arc marker at 700 (250 degrees) with 300: above its value", "ArcMarker", "", 2, 700, 300, 100, 60,
         true},
        {"arc marker at 700 with 300: not below its value", "ArcMarker", "", 2, 700, 300, 60, 15, false},
        {"bar marker: a single registration takes no clicks", "BarMarker", "horizontal", 1, 300, 0, 20, 60,
         false},
        {"bar marker A (300, 700): left of A", "BarMarker", "horizontal", 2, 300, 700, 20, 60, true},
        {"bar marker A (300, 700): not right of A", "BarMarker", "horizontal", 2, 300, 700, 60, 60, false},
        {"bar marker B (700, 300): right of B", "BarMarker", "horizontal", 2, 700, 300, 100, 60, true},
        {"bar marker B (700, 300): not left of B", "BarMarker", "horizontal", 2, 700, 300, 60, 60, false},
        {"vertical bar marker (300, 700) at 78: above it", "BarMarker", "vertical", 2, 300, 700, 60, 40,
         true},
        {"vertical bar marker (300, 700): not below it", "BarMarker", "vertical", 2, 300, 700, 60, 100,
         false},
        {"bar: inside the value's rectangle", "Bar", "horizontal", 1, 500, 0, 80, 60, true},
        {"bar: one pixel left of it still counts", "Bar", "horizontal", 1, 500, 0, 59, 60, true},
        {"bar: two pixels left of it", "Bar", "horizontal", 1, 500, 0, 58, 60, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        algorithm->GetParams()[kA].state[0] = c.a;
        algorithm->GetParams()[kB].state[0] = c.b;
        // An empty direction leaves the element out, so the control keeps its default.
        const std::string direction =
            *c.direction ? std::string("<Direction>") + c.direction + "</Direction>" : "";
        cControl_X* control = Make(c.type, "", c.graphs, direction);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.inside, control->IsPointInside(ZCPoint2D<short>(c.h, c.v), nullptr));
    }
}

TEST_F(ArcsBarsTest, ReleasePoints)
{
    algorithm->GetParams()[kA].state[0] = 500;
    auto* arc =
        dynamic_cast<CArc_X*>(Make("Arc", "<ArcStartDeg>0</ArcStartDeg><ArcEndDeg>360</ArcEndDeg>", 1));
    zxZefraV9_7::PVM::ZCEventData up = Event(30, 30);
    arc->MouseUpSelf(&up);
    EXPECT_EQ(ZCPoint2D<short>(13, 60), arc->GetCursorPosOnRelease())
        << "the middle of 0 .. 180: degree 90, left";
    zxZefraV9_7::PVM::ZCEventData twice = Event(30, 30, false, 2);
    arc->MouseUpSelf(&twice);
    // After a double click the release position is the point where the button went down, not the
    // arc's middle.
    EXPECT_EQ(arc->GetMouseDownPoint(), arc->GetCursorPosOnRelease()) << "a double click keeps the cursor";

    auto* bar = dynamic_cast<CBar_X*>(Make("Bar", "", 1));
    bar->MouseUpSelf(&up);
    // The bar at 500 covers 60 .. 105, whose middle 82.5 is cut to 82.
    EXPECT_EQ(ZCPoint2D<short>(82, 60), bar->GetCursorPosOnRelease()) << "the bar rectangle's centre";

    // Both states are set before the marker is made. A at 300 lies at 15 + 27 = 42 and is the
    // lower value, so the cursor goes 5 to its left, to 37.
    algorithm->GetParams()[kB].state[0] = 700;
    algorithm->GetParams()[kA].state[0] = 300;
    auto* marker = dynamic_cast<CBarMarker_X*>(Make("BarMarker", "", 2));
    marker->MouseUpSelf(&up);
    EXPECT_EQ(ZCPoint2D<short>(37, 60), marker->GetCursorPosOnRelease())
        << "the margin left of the marker at 42";
}

TEST_F(ArcsBarsTest, DragKeepsThePrimaryKey)
{
    // A is registered for a plain drag and B only for a drag with Primary, so one control shows
    // which registration a drag picks.
    const std::string params =
        Param("A", {"MouseVertical"}) +
        Param("B", {}, "<RegisterType Modifiers=\"Primary\">MouseVertical</RegisterType>");
    for (const char* type : {"Arc", "Bar", "TextKnobCtrl"})
    {
        SCOPED_TRACE(type);
        cControl_X* control = Read(Controller(type, type, "", Rect(10, 10, 110, 110), params));
        ASSERT_NE(nullptr, control);
        // The states carry over from one control type to the next, so the starting values are read
        // afresh in each pass.
        const double a = State(kA), b = State(kB);
        zxZefraV9_7::PVM::ZCEventData plain = Event(50, 50);
        // MouseDrag returns the change as a buffer chain. Send applies and frees it, so the state
        // is compared only afterwards.
        Send(control->MouseDrag(&plain, 0, 100, nullptr));
        EXPECT_GT(State(kA), a) << "without Primary the plain registration moves";
        EXPECT_EQ(b, State(kB));
        const double a2 = State(kA);
        zxZefraV9_7::PVM::ZCEventData primary = Event(50, 50, false, 1, {E::eModifierControl});
        Send(control->MouseDrag(&primary, 0, 100, nullptr));
        EXPECT_EQ(a2, State(kA)) << "with Primary only the registrations that name it";
        EXPECT_GT(State(kB), b);
    }
    // A count of zero shows that the chains of all three control types were given back to the
    // host.
    EXPECT_EQ(0u, host.LiveHeaders());
}

// The desktop is ours from before the GUI binds the cursor services (which happens once a
// process), so what the test sees does not hang on whether a real display answered first.
class ArcsBarsCursorTest : public ArcsBarsTest
{
protected:
    // As a member it is constructed before SetUp builds the GUI and destroyed after TearDown has
    // released it.
    TQFakeDesktop desktop;
};

TEST_F(ArcsBarsCursorTest, EachWheelStepPutsTheCursorOnTheArcsMiddle)
{
    zxZefraV9_7::Utils::InitCursor();
    // Both registrations are on A, so a wheel step changes the same value that the arc draws.
    const std::string params = Param("A", {"Graph", "MouseVertical"});
    auto* arc = dynamic_cast<CArc_X*>(
        Read(Controller("Arc", "Arc", "<ArcStartDeg>0</ArcStartDeg><ArcEndDeg>360</ArcEndDeg>",
                        Rect(10, 10, 110, 110), params)));
    ASSERT_NE(nullptr, arc);
    std::vector<std::pair<int, int>> expected, seen;
    for (int step = 0; step < 3; ++step)
    {
        zxZefraV9_7::PVM::ZCEventData wheel = Event(20, 60);
        ZPAPI_1::BUFFER_HEADER* chain = arc->MouseWheel(&wheel, 0, 100, nullptr);
        // The middle of the arc as the step left it (the value's redraw comes with the buffers).
        const ZCPoint2D<short> e = CArcBase_X::TableEntry(arc->GetArcStart() + arc->GetArcLength() / 2);
        // This scales a table point to the shape rectangle 13 .. 107, which is 94 wide, and turns
        // v round. Entry 0, (8192, 0), becomes 13 + 47 = 60 and 107 - 0 = 107.
        expected.emplace_back(13 + static_cast<int>(e.h * 94.0 / 16384),
                              107 - static_cast<int>(e.v * 94.0 / 16384));
        seen.emplace_back(static_cast<int>(desktop.pointerX), static_cast<int>(desktop.pointerY));
        // The expected point was taken from the arc before this call. Sending the chain changes
        // the parameter, and UpdatePointer then lets the arc take the new value, so the next step
        // starts from a longer arc.
        Send(chain);
        arc->UpdatePointer(0);
    }
    EXPECT_EQ(3, desktop.warps);
    EXPECT_GT(State(kA), 0);
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(std::make_pair(60, 107), seen.front()) << "the empty arc's middle: degree 0, at the bottom";
    EXPECT_NE(seen.front(), seen.back()) << "the cursor follows the growing arc";
    EXPECT_EQ(0u, host.LiveHeaders());
}

// Colours read back from the frame buffer --------------------------------------------------------

class ArcsBarsDrawingTest : public ArcsBarsTest
{
protected:
    void SetUp() override
    {
        // The skip comes before the GUI is built. googletest still runs TearDown after it, and
        // ControlsTest::TearDown checks gui before using it.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ArcsBarsTest::SetUp();
    }
    // The frame of 120 x 120 holds the whole control at one unit per pixel, so control coordinates
    // serve as pixel coordinates. The frame is cleared to black, which therefore means nothing was
    // drawn.
    tq_gl::Pixels Draw(cControl_X& control)
    {
        tq_gl::BeginFrame(120, 120);
        control.DrawSelf();
        return tq_gl::ReadPixels();
    }
    static std::string Colour(const char* name, int r, int g, int b)
    {
        return std::string("<") + name + " red=\"" + std::to_string(r) + "\" green=\"" + std::to_string(g) +
               "\" blue=\"" + std::to_string(b) + "\" alpha=\"255\"/>";
    }
    // Allows a difference of 2 in each colour channel and reports the colour found when the check
    // fails.
    static ::testing::AssertionResult Is(const tq_gl::Pixels& p, int x, int y, int r, int g, int b)
    {
        const uint8_t* px = p.at(x, y);
        if (std::abs(px[0] - r) <= 2 && std::abs(px[1] - g) <= 2 && std::abs(px[2] - b) <= 2)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << x << "," << y << ") is " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
};

TEST_F(ArcsBarsDrawingTest, ColoursByIndexHoverAndSwap)
{
    const std::string colours = Colour("BarColor", 255, 0, 0) + Colour("BarColor", 0, 255, 0) +
                                Colour("BarColor", 0, 0, 255) + Colour("BarColor", 255, 255, 0) +
                                Colour("BarHighlightColor", 255, 0, 255) +
                                Colour("BarSwappedColor", 0, 255, 255);
    struct Case
    {
        const char* what;
        int index;
        bool hover;
        bool swapped;
        int r, g, b;
    };
    // Index 7 is past the four plain colours and takes the last, yellow. The highlight list has
    // one entry, so index 3 is filled from the plain list and is yellow too. The single swapped
    // colour serves index 2 as well, and the swapped highlight falls back to it.
    const Case cases[] = {
        {"index 0", 0, false, false, 255, 0, 0},
        {"index 2", 2, false, false, 0, 0, 255},
        {"index beyond the end: the last colour", 7, false, false, 255, 255, 0},
        {"hovered at 0: the highlight colour", 0, true, false, 255, 0, 255},
        {"hovered at 3, one highlight colour: completed from the plain ones", 3, true, false, 255, 255, 0},
        {"swapped, one swapped colour for every index", 2, false, true, 0, 255, 255},
        {"swapped and hovered: the swapped highlight list, completed from the swapped one", 1, true, true, 0,
         255, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both orders cover the same range, 15 + 18 = 33 to 15 + 54 = 69, so the same two points
        // can be checked and only the colour depends on the swap.
        algorithm->GetParams()[kA].state[0] = c.swapped ? 600 : 200;
        algorithm->GetParams()[kB].state[0] = c.swapped ? 200 : 600;
        algorithm->GetParams()[kColour].state[0] = c.index;
        auto* bar = dynamic_cast<CBar_X*>(Make("Bar", colours, 2));
        ASSERT_NE(nullptr, bar);
        // The control keeps the index as given, even 7; only the choice of colour is limited to
        // the list.
        EXPECT_EQ(c.index, bar->GetColorIndex());
        ASSERT_EQ(c.swapped, bar->IsSwapped());
        bar->MouseOver(nullptr, c.hover, true);
        const tq_gl::Pixels p = Draw(*bar);
        EXPECT_TRUE(Is(p, 50, 60, c.r, c.g, c.b)) << "inside the range (33 .. 69)";
        EXPECT_TRUE(Is(p, 90, 60, 0, 0, 0)) << "outside it";
    }
}

// With 0 .. 360 and a state of 500 the arc fills degrees 0 .. 180, the left half, so the point
// near the left edge is green and its mirror image on the right stays black.
TEST_F(ArcsBarsDrawingTest, ArcsAndMarkersInTheirColours)
{
    algorithm->GetParams()[kA].state[0] = 500;
    auto* arc = dynamic_cast<CArc_X*>(Make(
        "Arc", Colour("ArcColor", 0, 255, 0) + "<ArcStartDeg>0</ArcStartDeg><ArcEndDeg>360</ArcEndDeg>", 1));
    tq_gl::Pixels p = Draw(*arc);
    EXPECT_TRUE(Is(p, 14, 60, 0, 255, 0)) << "degree 90, on the left";
    EXPECT_TRUE(Is(p, 106, 60, 0, 0, 0)) << "degree 270 lies beyond the value";

    auto* marker = dynamic_cast<CBarMarker_X*>(
        Make("BarMarker", Colour("MarkColor", 255, 0, 0) + Colour("MarkHighlightColor", 0, 0, 255), 1));
    p = Draw(*marker);
    EXPECT_TRUE(Is(p, 60, 60, 255, 0, 0)) << "the line at 500 of 15 .. 105";
    marker->SetSelection(2, false);
    p = Draw(*marker);
    EXPECT_TRUE(Is(p, 60, 60, 0, 0, 255)) << "selected: the highlight colour";

    // Disabled controls draw their background, selection image and texts only.
    for (cControl_X* control : {static_cast<cControl_X*>(arc), static_cast<cControl_X*>(marker)})
    {
        // The arc had coloured (14, 60) and the marker (60, 60). These snippets give no
        // background, image or text, so once disabled both controls leave the frame black there.
        control->SetDisabled();
        p = Draw(*control);
        EXPECT_TRUE(Is(p, 14, 60, 0, 0, 0));
        EXPECT_TRUE(Is(p, 60, 60, 0, 0, 0));
    }
}

} // namespace
} // namespace tq_controls_test
