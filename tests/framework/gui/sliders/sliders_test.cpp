// Sliders read from GUI-tree snippets: the thumb geometry for vertical and horizontal faders, log
// resolution, out-of-range states, a missing thumb picture and degenerate rectangles as one table;
// the release point after a gesture; the slit, background, thumb and shadow on screen; the value text
// that follows the thumb and keeps its offset after a move; a multi-thumb container drawing its
// thumbs as their father; and the class element written back.
#include "tests/framework/gui/sliders/TQFaderTestSupport.h"

#include "framework/gui/text/ZCStaticText.h"

#include <cmath>

namespace tq_faders
{
namespace
{

// Builds a small GUI from XML snippets and compares a slider's geometry, pixels and written XML
// with numbers worked out by hand. Build makes the bundle, the algorithm and the GUI, so a
// reference from Get is taken after it and is dead after the next Build. SetState then changes a
// parameter and tells the controls, while ForceState only stores the value; the results are read
// from the slider's getters or from the pixels of Draw. Rectangles are written top, left, bottom,
// right, but points and pixels horizontal first.
const std::string kThumbImage =
    "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2001\"/></Selection></ImageList>";

// Adds only the suite's name to FaderTest, whose SetUp skips these tests where there is no OpenGL
// window.
class SliderTest : public FaderTest
{
};

// The thumb's centre runs between the two ends, so the travel is the area's length less the
// thumb's: 100 - 11 = 89. An 11-row thumb has 5 rows above its centre and 6 from there down, which
// puts the ends at 10 + 5 = 15 and 110 - 6 = 104. State 500 gives 15 + 44 = 59, as 44.5 is
// truncated, and the thumb's rectangle starts at 59 - 5 = 54.
TEST_F(SliderTest, ThumbGeometry)
{
    struct Case
    {
        const char* what;
        std::string classChildren;
        std::string more; // images, flags
        std::string type; // register type of the lead registration
        ZURect<short> rect;
        // The valid range is 0 to 1000; a value outside it puts the thumb at the nearer end.
        double state;
        // Expected: ends, travel, thumb rectangle, units per pixel.
        int state0, state1000, travel;
        ZURect<short> thumb;
        // Parameter units for one pixel of mouse movement. A direction in which the thumb has no
        // spare room counts 1000 per pixel; 0 in both means that the slider was not positioned at
        // all.
        double perV, perH;
    };
    // Control at left 20, top 10, 10 wide, 100 high; thumb 10 x 11 (halves 5, 5, 5, 6).
    const ZURect<short> tall(10, 20, 110, 30);
    // Exactly as high as the thumb, 11 rows, so only the horizontal direction has room: 100 - 10 =
    // 90 pixels.
    const ZURect<short> wide(10, 20, 21, 120);
    // In the row with a background rectangle the area's rows 0 to 200 are cut to 30 to 80, so the
    // ends are 35 and 74 and the travel is 39. Without a thumb picture the thumb's rectangle is
    // simply the control's.
    const Case cases[] = {
        {"vertical at state 1000: the centre at area.top + height / 2", "", kThumbImage, "MouseVertical",
         tall, 1000, 110 - 6, 10 + 5, 89, ZURect<short>(10, 20, 21, 30), 1000.0 / 89, 1000.0},
        {"vertical at state 0: the centre at area.bottom - (height - height / 2)", "", kThumbImage,
         "MouseVertical", tall, 0, 104, 15, 89, ZURect<short>(99, 20, 110, 30), 1000.0 / 89, 1000.0},
        {"vertical at state 500: half the travel, truncated", "", kThumbImage, "MouseVertical", tall, 500,
         104, 15, 89, ZURect<short>(54, 20, 65, 30), 1000.0 / 89, 1000.0},
        {"a state above 1000 puts the thumb at the top end", "", kThumbImage, "MouseVertical", tall, 1700,
         104, 15, 89, ZURect<short>(10, 20, 21, 30), 1000.0 / 89, 1000.0},
        {"a negative state puts the thumb at the bottom end", "", kThumbImage, "MouseVertical", tall, -300,
         104, 15, 89, ZURect<short>(99, 20, 110, 30), 1000.0 / 89, 1000.0},
        {"MouseDrawHorizontal makes the axis vertical too", "", kThumbImage, "MouseDrawHorizontal", tall,
         1000, 104, 15, 89, ZURect<short>(10, 20, 21, 30), 1000.0 / 89, 1000.0},
        {"horizontal at state 1000: the right end", "", kThumbImage, "MouseHorizontal", wide, 1000, 20 + 5,
         120 - 5, 90, ZURect<short>(10, 110, 21, 120), 1000.0, 1000.0 / 90},
        {"horizontal at state 0: the left end", "", kThumbImage, "MouseHorizontal", wide, 0, 25, 115, 90,
         ZURect<short>(10, 20, 21, 30), 1000.0, 1000.0 / 90},
        {"a movement area exactly as high as the thumb: 1000 units per vertical pixel",
         "<ThumbMovementArea left=\"20\" top=\"40\" width=\"10\" height=\"20\"/>",
         "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2002\"/></Selection></ImageList>",
         "MouseVertical", tall, 1000, 50, 50, 0, ZURect<short>(40, 20, 60, 30), 1000.0, 1000.0},
        {"the movement area is cut to the background rectangle",
         "<ThumbMovementArea left=\"0\" top=\"0\" width=\"60\" height=\"200\"/>"
         "<BackGroundPictRect left=\"20\" top=\"30\" width=\"10\" height=\"50\"/>",
         kThumbImage, "MouseVertical", tall, 0, 74, 35, 39, ZURect<short>(69, 20, 80, 30), 1000.0 / 39,
         1000.0},
        {"no thumb picture: nothing is positioned", "", "", "MouseVertical", tall, 700, 0, 0, 0, tall, 0, 0},
        {"a control rectangle of no size (read as turned inside out): nothing positioned, no division by "
         "zero",
         "", kThumbImage, "MouseVertical", ZURect<short>(50, 50, 50, 50), 300, 0, 0, 0,
         ZURect<short>(50, 50, 0, 0), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a GUI of its own, and Build takes down the one before it, so the slider
        // reference below is good for this round only.
        ASSERT_TRUE(Build(Control("S", "Slider", c.classChildren, c.rect.left, c.rect.top, c.rect.Width(),
                                  c.rect.Height(), c.more + Params(Param("Gain", {c.type}))),
                          {LinearParam("Gain", 0, 1, 0.001)}));
        CSlider_X& slider = Get<CSlider_X>("S");
        // Out-of-range states reach the control as the algorithm holds them.
        ForceState(0, c.state);
        // ForceState does not tell the controls, so the slider is made to take up the new state by
        // hand.
        slider.UpdatePointerSelf(0);
        EXPECT_EQ(c.state0, slider.GetState0End());
        EXPECT_EQ(c.state1000, slider.GetState1000End());
        EXPECT_EQ(c.travel, slider.GetTravel());
        EXPECT_EQ(c.thumb, slider.GetThumbRect());
        EXPECT_NEAR(c.perV, slider.GetUnitsPerVerticalPixel(), 1e-9);
        EXPECT_NEAR(c.perH, slider.GetUnitsPerHorizontalPixel(), 1e-9);
        // Drawing never fails; a thumb without a size or an area to travel in is not drawn.
        const tq_gl::Pixels pixels = Draw(slider);
        // The travel alone cannot tell the cases apart: the area as high as its thumb also has
        // travel 0, but 1000 units per pixel, and its thumb is drawn at the one place it can have.
        if (c.travel == 0 && c.perV == 0)
        {
            // Every seventh pixel is enough, as a thumb of 10 x 11 could not lie between the
            // points of this grid.
            for (int y = 0; y < kH; y += 7)
                for (int x = 0; x < kW; x += 7)
                    ASSERT_TRUE(pixels.IsBlack(x, y)) << x << "," << y;
        }
        else
            EXPECT_TRUE(Is(pixels, (c.thumb.left + c.thumb.right) / 2, (c.thumb.top + c.thumb.bottom) / 2,
                           255, 0, 0));
    }
}

// The alpha picture has the thumb's size and not the control's, so a hit depends on where the
// thumb stands, and the rest of the fader's column counts as outside.
TEST_F(SliderTest, TheAlphaPictureIsTheThumbsWhereverItStands)
{
    // A 10 x 100 fader at (20, 10) whose alpha picture is the 10 x 11 thumb's; its value text 12
    // pixels right of the thumb, outside the control.
    const std::string text = "<TextWindowRelativeToThumb left=\"12\" top=\"0\" width=\"30\" height=\"11\"/>";
    const std::string alpha = "<ImageList><Image Type=\"AlphaSelection\" ResID=\"2001\"/></ImageList>";
    ASSERT_TRUE(Build(Control("S", "Slider", text, 20, 10, 10, 100,
                              kThumbImage + alpha + Flags({"SliderTextFollowKnob"}) +
                                  Params(Param("Gain", {"MouseVertical"}))),
                      {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    struct Case
    {
        double state;
        short h, v;
        bool inside;
    };
    // At state 0 the thumb covers rows 99 to 109 and columns 20 to 29, since its bottom and right
    // edges are exclusive. The text begins 12 columns further right and covers columns 32 to 61 of
    // the same rows. At state 1000 both lie in rows 10 to 20.
    const Case cases[] = {
        {0, 25, 104, true},   // on the thumb at the bottom
        {0, 29, 109, true},   // its last pixel
        {0, 25, 98, false},   // just above it
        {0, 25, 15, false},   // where the thumb would stand at the top
        {0, 45, 104, true},   // the value text beside it
        {1000, 25, 15, true}, // the thumb at the top
        {1000, 25, 104, false}, {1000, 45, 15, true}, {1000, 45, 104, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.state << " (" << c.h << ", " << c.v << ")");
        // Puts the thumb and its text in place before the point is tested.
        SetState(0, c.state);
        EXPECT_EQ(c.inside, slider.IsPointInside(ZCPoint2D<short>(c.h, c.v), nullptr));
    }
}

// The control is 1010 wide so that the 10-wide thumb has a travel of exactly 1000 pixels. State
// 500 gives 30.6, truncated to 30, and the centre stands at 25 + 30 = 55; an even scale would put
// it at 525.
TEST_F(SliderTest, LogResolutionPutsTheMiddleStateNearTheStart)
{
    // (1001^0.5 - 1) / 1000 of the travel: about 3.06 %.
    ASSERT_TRUE(Build(
        Control("S", "Slider", "", 20, 10, 1000 + 10, 11,
                kThumbImage + Flags({"SliderLogResolution"}) + Params(Param("Gain", {"MouseHorizontal"}))),
        {LinearParam("Gain", 0, 1, 0.001)}));
    SetState(0, 500);
    CSlider_X& slider = Get<CSlider_X>("S");
    EXPECT_EQ(1000, slider.GetTravel());
    const double f = (std::pow(1001.0, 0.5) - 1) / 1000;
    // Checks the expected value itself, so that a slip in the formula above is not taken for an
    // error of the slider.
    EXPECT_NEAR(0.0306, f, 1e-4);
    EXPECT_EQ(static_cast<int>(f * 1000) + slider.GetState0End(), slider.GetThumbPosition());
}

// The release point is the thumb's present centre plus the distance from the centre to the cursor
// at mouse down. Here +3 and -2 are added to (25, 15), which gives (28, 13); row 40 of the
// mouse-up event plays no part.
TEST_F(SliderTest, TheCursorComesBackOnTheThumbWhereItWasGrabbedExceptAfterADoubleClick)
{
    ASSERT_TRUE(Build(
        Control("S", "Slider", "", 20, 10, 10, 100, kThumbImage + Params(Param("Gain", {"MouseVertical"}))),
        {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    // The grab distance is counted from this starting place, so the later numbers hold only if it
    // is right.
    ASSERT_EQ(ZURect<short>(99, 20, 110, 30), slider.GetThumbRect());
    // Grabbed 3 pixels right of and 2 above the thumb's centre (25, 104), then raised to the top.
    PVM::ZCEventData down = Event(28, 102);
    gui->DoMouseDown(&down);
    // The state changes between mouse down and mouse up, so the thumb is no longer where it was
    // grabbed.
    SetState(0, 1000);
    PVM::ZCEventData up = Event(28, 40, false);
    // Called directly, ahead of the GUI's own mouse up, to read the release point. It returns a
    // chain of buffers that the caller has to send and free.
    SendAndFree(slider.MouseUpSelf(&up));
    EXPECT_EQ(ZCPoint2D<short>(25 + 3, 15 - 2), slider.GetCursorPosOnRelease());
    gui->DoMouseUp(&up);

    // The click lies on the thumb at the top, rows 10 to 20. The thumb then goes to the bottom,
    // but with a click count of 2 the point does not follow it.
    PVM::ZCEventData second = Event(24, 16, true, 2);
    gui->DoMouseDown(&second);
    SetState(0, 0);
    PVM::ZCEventData secondUp = Event(24, 16, false, 2);
    SendAndFree(slider.MouseUpSelf(&secondUp));
    EXPECT_EQ(ZCPoint2D<short>(24, 16), slider.GetCursorPosOnRelease())
        << "a double click leaves it at the click";
    gui->DoMouseUp(&secondUp);
    // No buffer header of the host is left over, those from the direct MouseUpSelf calls included.
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(SliderTest, ADragThroughTheGUIRaisesTheParameterAndTheThumbFollows)
{
    ASSERT_TRUE(Build(
        Control("S", "Slider", "", 20, 10, 10, 100, kThumbImage + Params(Param("Gain", {"MouseVertical"}))),
        {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    PVM::ZCEventData down = Event(25, 104);
    gui->DoMouseDown(&down);
    // Five moves, to rows 100, 90, 80, 70 and 60. Rows grow downwards, so v counts down to raise
    // the state.
    for (short v = 100; v >= 60; v -= 10)
    {
        PVM::ZCEventData move = Event(25, v);
        gui->DoMouseMove(&move);
    }
    PVM::ZCEventData up = Event(25, 60, false);
    gui->DoMouseUp(&up);
    // Brings the slider up to the parameter's state before the thumb is compared with it.
    algorithm->UpdateDisplay(0);
    const double state = State(0);
    EXPECT_GT(state, 0);
    // The state the drag ends on is left open; the thumb only has to agree with it. A state of
    // 500, for example, would give 15 + 44 = 59.
    EXPECT_EQ(15 + static_cast<int>((1 - state / 1000) * 89), slider.GetThumbPosition());
    EXPECT_EQ(0u, host.LiveHeaders());
}

// The first point is the newer one: from (20, 53) to (22, 50) is 2 pixels right and 3 up. The
// upward part is 3 * 1000 / 89, about 33.7 units, and positive although the row number falls.
TEST_F(SliderTest, TouchDeltasMoveTheStateByTheTravel)
{
    ASSERT_TRUE(Build(
        Control("S", "Slider", "", 20, 10, 10, 100, kThumbImage + Params(Param("Gain", {"MouseVertical"}))),
        {LinearParam("Gain", 0, 1, 0.001)}));
    double dh = 0;
    double dv = 0;
    Get<CSlider_X>("S").GetDelta(ZCPoint2D<short>(22, 50), ZCPoint2D<short>(20, 53), dh, dv);
    EXPECT_NEAR(2 * 1000.0, dh, 1e-9) << "the area is as wide as the thumb";
    EXPECT_NEAR(3 * 1000.0 / 89, dv, 1e-9) << "moving up raises the state";
}

// The slit is lit from the bottom up to its level. At 0.5 the edge lies at row 10 + 50 = 60, so
// row 59 is still blue and row 61 is green. The thumb keeps to a column 10 wide from 35, which
// leaves the slit visible at columns 22 and 30.
TEST_F(SliderTest, SlitBackgroundThumbAndShadowOnScreen)
{
    // A 40 x 100 slider at (20, 10): its slit meter over the whole control, the thumb in the middle
    // column and the shadow over the thumb's lower rows.
    const std::string slit =
        "<Slit><ForeGroundImageList><ImageList><Image ResID=\"2003\"/></ImageList></ForeGroundImageList>"
        "<BackGroundImageList><ImageList><Image ResID=\"2004\"/></ImageList></BackGroundImageList></Slit>"
        "<ThumbMovementArea left=\"35\" top=\"10\" width=\"10\" height=\"100\"/>"
        "<Image Type=\"Shadow\" ResID=\"2007\"/>";
    ASSERT_TRUE(
        Build(Control("S", "Slider", slit, 20, 10, 40, 100,
                      kThumbImage + Flags({"SliderNoBackground"}) + Params(Param("Gain", {"MouseVertical"}))),
              {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    ASSERT_TRUE(slider.HasSlit());
    SetState(0, 500);
    EXPECT_DOUBLE_EQ(0.5, slider.GetSlitLevel());
    const tq_gl::Pixels pixels = Draw(slider);
    EXPECT_TRUE(Is(pixels, 22, 20, 0, 0, 255)) << "the unlit upper half";
    EXPECT_TRUE(Is(pixels, 22, 100, 0, 255, 0)) << "the lit lower half";
    EXPECT_TRUE(Is(pixels, 22, 59, 0, 0, 255));
    EXPECT_TRUE(Is(pixels, 22, 61, 0, 255, 0));
    const ZURect<short> thumb = slider.GetThumbRect();
    EXPECT_EQ(ZURect<short>(54, 35, 65, 45), thumb);
    EXPECT_TRUE(Is(pixels, 40, 59, 255, 255, 0)) << "the shadow is drawn over the thumb";
    EXPECT_TRUE(Is(pixels, 30, 59, 0, 0, 255)) << "beside the thumb the slit shows";
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(SliderTest, ValueTextFollowsTheThumbAndKeepsItsOffsetAfterAMove)
{
    const std::string classChildren =
        "<TextWindowRelativeToThumb left=\"12\" top=\"-3\" width=\"30\" height=\"14\"/>";
    ASSERT_TRUE(Build(
        Control("S", "Slider", classChildren, 20, 10, 10, 100,
                kThumbImage + Flags({"SliderTextFollowKnob"}) + Params(Param("Gain", {"MouseVertical"}))),
        {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    // The tree names no text control, so this window was made along with the slider's first
    // registration.
    ZCStaticText* text = slider.GetRegistrations().front().GetValueWin();
    ASSERT_NE(nullptr, text) << "a value window is made for the text that follows the thumb";
    // Reads both rectangles anew on each call. All four edges are measured from the thumb's top
    // left corner, so a change in the text's size would show as well as a shift.
    auto offset = [&]
    {
        const ZURect<short>& t = text->GetDrawableRect();
        const ZURect<short>& thumb = slider.GetThumbRect();
        return ZURect<short>(static_cast<short>(t.top - thumb.top), static_cast<short>(t.left - thumb.left),
                             static_cast<short>(t.bottom - thumb.top),
                             static_cast<short>(t.right - thumb.left));
    };
    // Top -3 and left 12 come from the element; 14 high and 30 wide then put the bottom at 11 and
    // the right edge at 42.
    const ZURect<short> expected(-3, 12, 11, 42);
    SetState(0, 250);
    EXPECT_EQ(expected, offset());
    EXPECT_EQ(text->GetDrawableRect(), text->GetTextWinRect());

    // Takes left and then top, unlike the rectangles. The movement area, the thumb and the text
    // have to go along with the control.
    slider.Move(100, 40);
    EXPECT_EQ(ZURect<short>(40, 100, 140, 110), slider.GetDrawableRect());
    EXPECT_EQ(expected, offset()) << "right after the move";
    SetState(0, 900);
    EXPECT_EQ(expected, offset()) << "and after the next value change";
    EXPECT_EQ(ZURect<short>(40, 100, 140, 110), slider.GetMovementArea());
    // The upper end is now 40 + 5 = 45, and 8.9 is truncated to 8, so the centre stands at 53.
    EXPECT_EQ(40 + 5 + static_cast<int>((1 - 0.9) * 89), slider.GetThumbPosition())
        << "the thumb keeps to the moved area";
}

// Each thumb is a slider with a parameter of its own and the "ChildControl" flag. The container's
// "DependentsList" refers to them by name, although they come after it in the tree, and becomes
// their father.
TEST_F(SliderTest, MultiThumbSliderDrawsItsThumbsAsTheirFather)
{
    auto thumb = [](const char* name, const char* param, int left)
    {
        return Control(name, "Slider", "", left, 10, 10, 100,
                       kThumbImage + Flags({"ChildControl", "SliderNoBackground"}) +
                           Params(Param(param, {"MouseVertical"})));
    };
    const std::string tree =
        Control("Multi", "MultiThumbSlider", "", 10, 10, 60, 100,
                "<ImageList Type=\"BackGround\"><Image ResID=\"2004\"/></ImageList>"
                "<DependentsList><Dependent>Low</Dependent><Dependent>High</Dependent></DependentsList>") +
        thumb("Low", "A", 15) + thumb("High", "B", 35);
    ASSERT_TRUE(Build(tree, {LinearParam("A", 0, 1, 0.001), LinearParam("B", 0, 1, 0.001)}));
    ZCMultiThumbSlider& multi = Get<ZCMultiThumbSlider>("Multi");
    ASSERT_EQ(2u, multi.GetDependents().size());
    EXPECT_EQ(&multi, Get("Low").GetFather());
    EXPECT_EQ(&multi, Get("High").GetFather());
    // The thumbs go to opposite ends, so at each height one column shows a thumb and the other the
    // background.
    SetState(0, 0);
    SetState(1, 1000);
    EXPECT_TRUE(multi.NeedRefresh()) << "a thumb's change marks its father";

    // The GUI's pass draws the container, which draws both thumbs over its background.
    tq_gl::BeginFrame(kW, kH);
    // Asks for a full refresh; the drawing itself happens in DoIdle, so both calls stand between
    // BeginFrame and ReadPixels.
    gui->SetRefreshInternal();
    gui->DoIdle();
    const tq_gl::Pixels pixels = tq_gl::ReadPixels();
    EXPECT_TRUE(Is(pixels, 20, 104, 255, 0, 0)) << "the low thumb at the bottom";
    EXPECT_TRUE(Is(pixels, 40, 15, 255, 0, 0)) << "the high thumb at the top";
    EXPECT_TRUE(Is(pixels, 20, 15, 0, 0, 255)) << "the background elsewhere";
    EXPECT_TRUE(Is(pixels, 40, 104, 0, 0, 255));

    // Hidden thumbs are left out.
    Get("High").Hide();
    // Draw calls the container's DrawSelf without a pass of the GUI, so it is the container itself
    // that leaves the hidden thumb out.
    const tq_gl::Pixels hidden = Draw(multi);
    EXPECT_TRUE(Is(hidden, 40, 15, 0, 0, 255));
    EXPECT_TRUE(Is(hidden, 20, 104, 255, 0, 0));
}

// With its own area of 50 rows the slider has a travel of 39; with the control's 100 rows it has
// 89. The skin's control names no thumb picture either, yet the thumb keeps its 11 rows, so the
// picture read earlier stays in use.
TEST_F(SliderTest, ASkinGivesANewMovementAreaAndTheThumbIsPlacedAgain)
{
    ASSERT_TRUE(
        Build(Control("S", "Slider", "<ThumbMovementArea left=\"20\" top=\"30\" width=\"10\" height=\"50\"/>",
                      20, 10, 10, 100, kThumbImage + Params(Param("Gain", {"MouseVertical"}))),
              {LinearParam("Gain", 0, 1, 0.001)}));
    CSlider_X& slider = Get<CSlider_X>("S");
    EXPECT_EQ(ZURect<short>(30, 20, 80, 30), slider.GetMovementArea());
    // The skin's element names no area: the old one is cleared and the control's rectangle serves.
    auto skin = tq_framework_test::ParseXML(
        "<Skin><Control_List>" + Control("S", "Slider", "", 20, 10, 10, 100) + "</Control_List></Skin>");
    // Updates the existing control in place, so the slider reference taken before is still good.
    gui->UpdateFromSkinXML(skin.get());
    EXPECT_EQ(ZURect<short>(10, 20, 110, 30), slider.GetMovementArea());
    EXPECT_EQ(89, slider.GetTravel());
    // Still state 0, now at the bottom of the larger area: 110 - 11 = 99. A thumb that was not
    // placed again would have stayed at rows 69 to 80.
    EXPECT_EQ(ZURect<short>(99, 20, 110, 30), slider.GetThumbRect());
}

TEST_F(SliderTest, ClassElementWrittenBack)
{
    const std::string classChildren =
        "<Slit><ForeGroundImageList><ImageList><Image ResID=\"2003\"/></ImageList></ForeGroundImageList>"
        "<SelectionImageList><ImageList><Selection><Image Type=\"Disabled\" "
        "ResID=\"2010\"/></Selection></ImageList>"
        "</SelectionImageList></Slit>"
        "<ThumbMovementArea left=\"20\" top=\"20\" width=\"10\" height=\"80\"/>"
        "<TextWindowRelativeToThumb left=\"12\" top=\"0\" width=\"30\" height=\"14\"/>"
        "<Image Type=\"Shadow\" ResID=\"2007\"/>";
    ASSERT_TRUE(Build(Control("S", "Slider", classChildren, 20, 10, 10, 100,
                              kThumbImage + Params(Param("Gain", {"MouseVertical"}))),
                      {LinearParam("Gain", 0, 1, 0.001)}));
    XML::CXMLElement element("Class");
    // The text rectangle is written although this slider lacks the "SliderTextFollowKnob" flag, so
    // reading and writing it do not depend on the flag.
    Get<CSlider_X>("S").WriteToXMLSelf(&element, algorithm.get());
    std::vector<std::string> names;
    for (const XML::CXMLElement* child : element.GetSubElements())
        names.push_back(child->GetName().c_str());
    EXPECT_EQ((std::vector<std::string>{"Slit", "ThumbMovementArea", "TextWindowRelativeToThumb", "Image"}),
              names)
        << "the background rectangle equals the control's and is left out";
    const XML::CXMLElement* slit = element.GetSubElements().front();
    std::vector<std::string> slitNames;
    for (const XML::CXMLElement* child : slit->GetSubElements())
        slitNames.push_back(child->GetName().c_str());
    // The slit was read without a "BackGroundImageList", and writing does not add an empty one.
    EXPECT_EQ((std::vector<std::string>{"ForeGroundImageList", "SelectionImageList"}), slitNames);

    // Read into a new slider, the element gives the same geometry.
    CSlider_X copy(gui.get());
    // The class element does not hold the control's rectangle, so the copy is given it before the
    // read. FinishCreateSelf comes last, before the geometry is asked for.
    copy.SetDrawableRect(Get("S").GetDrawableRect());
    copy.ReadFromXMLSelf(&element, algorithm.get());
    copy.FinishCreateSelf();
    // Both should be rows 20 to 100 and columns 20 to 30, the area given in the element and not
    // the control's whole rectangle.
    EXPECT_EQ(Get<CSlider_X>("S").GetMovementArea(), copy.GetMovementArea());
    EXPECT_TRUE(copy.HasSlit());
}

} // namespace
} // namespace tq_faders
