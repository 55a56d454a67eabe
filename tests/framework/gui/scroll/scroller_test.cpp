// The scroll bar under Xvfb on parameters made in code: the thumb placed by the scroll position and
// the zoom factor, page steps on the track, thumb drags and Alt-drags through the GUI, the drawing
// read back, its element, and scroll bars without their registrations.
#include "tests/framework/gui/knobs/TQKnobTestSupport.h"

#include "foundation/xml/parse/ZUXMLWriter.h"

namespace tq_knob_test
{
namespace
{

// The fixture connects two parameters and reads scroll bars in from XML built in code. Tests set
// the parameters, then look at the thumb rectangle, or send mouse events and look at the
// parameters.
class ScrollerTest : public GUITest
{
protected:
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before anything is connected. Scroll runs from 0 to 1 in steps of 0.001, which makes states
    // 0 to 1000: state 500 is the middle. Zoom is the factor itself, 1 to 100.
    void SetUp() override
    {
        GUITest::SetUp();
        if (IsSkipped())
            return;
        Connect({tq_framework_test::LinearParam("Scroll", 0, 1, 0.001),
                 tq_framework_test::LinearParam("Zoom", 1, 100, 0.01)});
    }
    // The request only returns a chain of buffers. The GUI has to execute it before the value
    // counts, and the display update then brings the controls to the new value.
    void SetRealWorld(const char* name, double value)
    {
        cALGORITHM::BUFFER_HEADER* chain = algorithm->UpdateParamRequestRealWorld(Index(name), value);
        gui->ExecuteAndDisposeBuffer(&chain);
        algorithm->UpdateDisplay(Index(name));
    }
    CScroller* Scroller(const std::string& params, int width, int height, const char* direction = "vertical",
                        const std::string& classChildren = "")
    {
        // Each bar sits at (10, 10), so the expected rectangles are offset by 10: a 20 by 200 bar
        // covers 10 to 30 across and 10 to 210 down.
        cControl_X* control = Read(Controller("Scrollbar", classChildren, params, 10, 10, width, height,
                                              std::string("<Direction>") + direction + "</Direction>"));
        auto* scroller = dynamic_cast<CScroller*>(control);
        // The function returns a value, so a fatal assertion cannot be used here. On failure the
        // caller gets null.
        EXPECT_NE(scroller, nullptr);
        return scroller;
    }
    std::string Both() const { return Param("Scroll", {"ScrollY"}) + Param("Zoom", {"ZoomY"}); }
    // Press, move and release go through the GUI as three events, all with the same modifiers,
    // followed by one idle pass. The release is built like the others and then has its left button
    // cleared.
    void Drag(short fromH, short fromV, short toH, short toV, std::vector<int> modifiers = {})
    {
        PVM::ZCEventData down = Mouse(fromH, fromV, true, modifiers);
        gui->DoMouseDown(&down);
        PVM::ZCEventData move = Mouse(toH, toV, true, modifiers);
        gui->DoMouseMove(&move);
        PVM::ZCEventData up = Mouse(toH, toV, true, modifiers);
        up.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
        gui->DoMouseUp(&up);
        Idle();
    }
};

// Left, top, right, bottom.
ZURect<short> LTRB(short l, short t, short r, short b)
{
    // The rectangle's constructor takes top, left, bottom, right, so the arguments change places
    // here. Building a rectangle directly in left-top order would swap the axes.
    return ZURect<short>(t, l, b, r);
}

// Each row sets zoom and scroll, compares the thumb's rectangle and centre, and may then click
// once to see whether the position steps by a page.
TEST_F(ScrollerTest, ThumbPlacementAndPageSteps)
{
    struct Row
    {
        const char* what;
        const char* direction;
        int width, height;
        // The units differ: zoom is a real-world factor, scroll is a state from 0 to 1000.
        double zoom, scroll;
        ZURect<short> thumb;
        // Left empty, the row tests placement only and the value after it is not read.
        std::optional<ZCPoint2D<short>> click; // then the scroll state
        double after;
    };
    // The thumb is the track length divided by the zoom, but at least 15 pixels or a tenth of the
    // track, whichever is more. The rest is its travel. At zoom 4 a 200 pixel track has a 50 pixel
    // thumb and 150 of travel; vertically state 0 is at the bottom, so state 500 puts the top at
    // 10 + 75 = 85. At zoom 100 a 300 pixel track would give 3 pixels, and a tenth, 30, wins.
    const Row rows[] = {
        {"200 pixels at zoom 4, scroll 0: 50 pixels at the bottom",
         "vertical",
         20,
         200,
         4,
         0,
         LTRB(10, 160, 30, 210),
         {},
         0},
        {"… at 1000: at the top", "vertical", 20, 200, 4, 1000, LTRB(10, 10, 30, 60), {}, 0},
        {"… at 500: centred", "vertical", 20, 200, 4, 500, LTRB(10, 85, 30, 135), {}, 0},
        {"120 pixels at zoom 100: the minimum of 15",
         "vertical",
         20,
         120,
         100,
         0,
         LTRB(10, 115, 30, 130),
         {},
         0},
        {"a tall track's minimum is a tenth of it",
         "vertical",
         20,
         300,
         100,
         0,
         LTRB(10, 280, 30, 310),
         {},
         0},
        {"zoom 1: the whole track", "vertical", 20, 200, 1, 300, LTRB(10, 10, 30, 210), {}, 0},
        {"horizontal: 0 at the left", "horizontal", 200, 20, 4, 0, LTRB(10, 10, 60, 30), {}, 0},
        {"horizontal at 1000: at the right", "horizontal", 200, 20, 4, 1000, LTRB(160, 10, 210, 30), {}, 0},
        {"a click above a vertical thumb: 10 states up", "vertical", 20, 200, 4, 500, LTRB(10, 85, 30, 135),
         ZCPoint2D<short>(20, 40), 510},
        {"a click below: 10 states down", "vertical", 20, 200, 4, 500, LTRB(10, 85, 30, 135),
         ZCPoint2D<short>(20, 180), 490},
        {"a click right of a horizontal thumb: up", "horizontal", 200, 20, 4, 500, LTRB(85, 10, 135, 30),
         ZCPoint2D<short>(180, 20), 510},
        {"left of it: down", "horizontal", 200, 20, 4, 500, LTRB(85, 10, 135, 30), ZCPoint2D<short>(40, 20),
         490},
        {"a click on the thumb steps nothing", "vertical", 20, 200, 4, 500, LTRB(10, 85, 30, 135),
         ZCPoint2D<short>(20, 100), 500},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The scroll registration follows the direction, but the zoom registration is ZoomY for
        // horizontal bars too.
        CScroller* scroller = Scroller(Param("Scroll", {row.direction[0] == 'v' ? "ScrollY" : "ScrollX"}) +
                                           Param("Zoom", {"ZoomY"}),
                                       row.width, row.height, row.direction);
        ASSERT_NE(scroller, nullptr);
        SetRealWorld("Zoom", row.zoom);
        SetState("Scroll", row.scroll);
        EXPECT_EQ(row.thumb, scroller->GetThumbRect());
        EXPECT_EQ(ZCPoint2D<short>(static_cast<short>((row.thumb.left + row.thumb.right) / 2),
                                   static_cast<short>((row.thumb.top + row.thumb.bottom) / 2)),
                  scroller->GetThumbCenter());
        if (row.click)
        {
            Click(row.click->h, row.click->v);
            EXPECT_NEAR(row.after, State("Scroll"), 1e-6);
        }
        // The next row puts its bar at the same place, so this one must go first or the two would
        // overlap under the click.
        gui->DeleteControl(scroller, true);
    }
}

TEST_F(ScrollerTest, DraggingTheThumbScrollsAndAltDragZooms)
{
    CScroller* scroller = Scroller(Both(), 20, 200);
    SetRealWorld("Zoom", 4);
    SetState("Scroll", 0);
    ASSERT_EQ(LTRB(10, 160, 30, 210), scroller->GetThumbRect());
    // Half of the 150 pixels of travel is half of the 1000 states. The tolerance of one state
    // leaves room for rounding.
    Drag(20, 190, 20, 115); // 75 pixels up: the thumb's top from 150 to 75 of 150
    EXPECT_NEAR(500, State("Scroll"), 1);
    EXPECT_EQ(LTRB(10, 85, 30, 135), scroller->GetThumbRect());

    const double zoom = algorithm->GetParamRealWorld(Index("Zoom"));
    // The press at 110 is inside the thumb, which now covers 85 to 135, and the pointer moves 40
    // pixels sideways only.
    Drag(20, 110, 60, 110, {ZPAPI_1_Enums::eModifierOption}); // across the bar with Alt
    EXPECT_GT(algorithm->GetParamRealWorld(Index("Zoom")), zoom) << "dragging across zooms";
    EXPECT_NEAR(500, State("Scroll"), 1) << "and does not scroll";

    // The thumb is still centred near 110, so 20 is above it and the press steps from 500 to 510.
    // Had the 10 pixel move dragged the thumb as well, the position would have changed by more
    // than 50 further states.
    Drag(20, 20, 20, 10); // a press off the thumb (a page step) is no thumb drag
    EXPECT_NEAR(510, State("Scroll"), 1);
}

TEST_F(ScrollerTest, DrawnAndWrittenBack)
{
    CScroller* scroller = Scroller(Both(), 20, 100, "vertical",
                                   "<ScrollColor red=\"200\" green=\"10\" blue=\"20\" alpha=\"0\"/>");
    // Zoom 2 makes a 50 pixel thumb on the 100 pixel track, and state 1000 puts it at the top,
    // from 10 to 60. The probe at 30 therefore hits the thumb and the one at 90 the track, while
    // (50, 50) lies right of the bar and shows the blue the frame began with.
    SetRealWorld("Zoom", 2);
    SetState("Scroll", 1000);
    tq_gl::BeginFrame(120, 160, 0, 0, 1);
    scroller->DrawSelf();
    const tq_gl::Pixels pixels = tq_gl::ReadPixels();
    const uint8_t* thumb = pixels.at(20, 30);
    EXPECT_EQ(200, thumb[0]);
    EXPECT_EQ(10, thumb[1]);
    EXPECT_EQ(20, thumb[2]) << "alpha is not used";
    EXPECT_TRUE(pixels.IsBlack(20, 90)) << "the track";
    EXPECT_EQ(255, pixels.at(50, 50)[2]) << "nothing outside";

    XML::CXMLElement element("Class");
    scroller->WriteToXMLSelf(&element, algorithm.get());
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    EXPECT_NE(std::string::npos, text.find("red=\"200\"")) << text;

    CScroller* black =
        Scroller(Both(), 20, 100, "vertical", "<ScrollColor red=\"0\" green=\"0\" blue=\"0\"/>");
    XML::CXMLElement none("Class");
    black->WriteToXMLSelf(&none, algorithm.get());
    EXPECT_EQ(0u, none.GetSubElementCount()) << "black is not written";
    // Without a colour element the bar has a grey of its own, which is not the black that is left
    // out on writing.
    CScroller* plain = Scroller(Both(), 20, 100);
    EXPECT_EQ(ZCRGBAColor(118, 124, 127, 255), plain->GetThumbColor());
    EXPECT_EQ(1, plain->GetDirection());
}

TEST_F(ScrollerTest, WithoutRegistrationsZoomIsOneAndThePositionZero)
{
    CScroller* noZoom = Scroller(Param("Scroll", {"ScrollY"}), 20, 200);
    // At zoom 1 the thumb fills the track and has no travel, so state 500 cannot show in its
    // rectangle.
    SetState("Scroll", 500);
    EXPECT_EQ(LTRB(10, 10, 30, 210), noZoom->GetThumbRect()) << "zoom 1: the whole track";
    EXPECT_EQ(CScroller::kNone, noZoom->GetZoomRegistrationIndex());
    // With no zoom parameter to change, an Alt-drag must not fall back to scrolling.
    Drag(20, 100, 60, 100, {ZPAPI_1_Enums::eModifierOption});
    EXPECT_NEAR(500, State("Scroll"), 1e-6);

    CScroller* noScroll = Scroller(Param("Zoom", {"ZoomY"}), 20, 200);
    SetRealWorld("Zoom", 4);
    EXPECT_EQ(LTRB(10, 160, 30, 210), noScroll->GetThumbRect()) << "position 0: at the bottom";
    // Nothing is compared after this click and drag: they only have to get through without a
    // scroll parameter.
    Click(20, 20);
    Drag(20, 190, 20, 100);

    CScroller* none = Scroller("", 20, 200);
    // Called directly, with neither parameter registered, to show that an update leaves the thumb
    // on the whole track.
    none->UpdatePointerSelf(0);
    EXPECT_EQ(LTRB(10, 10, 30, 210), none->GetThumbRect());
    Click(20, 20);
    Drag(20, 100, 20, 50);
    tq_gl::BeginFrame(120, 240, 0, 0, 1);
    none->DrawSelf();
    EXPECT_TRUE(Scroller("", 0, 0) != nullptr) << "a scroll bar without a rectangle";
}

} // namespace
} // namespace tq_knob_test
