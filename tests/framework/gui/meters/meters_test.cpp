// Level meters read from GUI-tree snippets and drawn under Xvfb: the lit share of vertical and
// horizontal meters, out-of-range states, the disabled look with and without its picture, and the
// algorithm's image choice, as one table; the lit picture taken from the idle selection image and
// "GeneralRect1"; a click stepping the "MouseDown" registrations.
#include "tests/framework/gui/sliders/TQFaderTestSupport.h"

#include "framework/gui/meters/ZUUpdateImageIndex.h"

namespace tq_faders
{
namespace
{

// Adds pixel counting to the fader fixture. Counting suits these tests because the background is
// pure blue, with neither red nor green at full strength.
class MeterTest : public FaderTest
{
protected:
    // Lit (green or magenta) pixels along the meter's growth: the column at x from y0 to y1, or the
    // row at y from x0 to x1.
    static int LitDown(const tq_gl::Pixels& p, int x, int y0, int y1)
    {
        // Full green or full red marks a pixel as lit, which covers both pictures in use, and the
        // comparison adds 0 or 1. The end y1 is exclusive, so 10 to 110 reads 100 rows.
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            lit += p.at(x, y)[1] == 255 || p.at(x, y)[0] == 255;
        return lit;
    }
    static int LitAcross(const tq_gl::Pixels& p, int y, int x0, int x1)
    {
        int lit = 0;
        for (int x = x0; x < x1; ++x)
            lit += p.at(x, y)[1] == 255 || p.at(x, y)[0] == 255;
        return lit;
    }
};

TEST_F(MeterTest, LitShareOnScreen)
{
    struct Case
    {
        const char* what;
        bool vertical;
        double state;
        bool disabled;
        bool disabledImage;
        int lit; // lit rows (vertical) or columns (horizontal), from the bottom or the left edge
    };
    // The vertical meter covers rows 10 to 109, so the lit count equals the level in percent,
    // rounded as the skipped rows are cut to a whole number. States outside 0 to 1000 are clamped:
    // 1600 counts as 1000 and -40 as 0.
    const Case cases[] = {
        {"level 0.5 on a vertical meter 100 high: the bottom 50 rows", true, 500, false, false, 50},
        {"level 0.333: int(100 x 0.667) = 66 rows skipped, 34 lit", true, 333, false, false, 34},
        {"a horizontal meter 101 wide at level 0.5: int(50.5) = 50 columns", false, 500, false, false, 50},
        {"a state above 1000 shows a full meter", true, 1600, false, false, 100},
        {"a negative state an empty one", true, -40, false, false, 0},
        {"disabled without a Disabled image: only the background", true, 800, true, false, 0},
        {"disabled with one: that picture lit instead", true, 750, true, true, 75},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Background and lit picture are chosen to fit the direction. The Disabled image sits in a
        // separate list and is added for one case, so both disabled cases differ in that alone.
        const std::string images =
            std::string(c.vertical ? "<ImageList Type=\"BackGround\"><Image ResID=\"2004\"/></ImageList>"
                                     "<ImageList Type=\"ForeGround\"><Image ResID=\"2003\"/></ImageList>"
                                   : "<ImageList Type=\"BackGround\"><Image ResID=\"2006\"/></ImageList>"
                                     "<ImageList Type=\"ForeGround\"><Image ResID=\"2005\"/></ImageList>") +
            (c.disabledImage
                 ? "<ImageList><Selection><Image Type=\"Disabled\" ResID=\"2010\"/></Selection></ImageList>"
                 : "");
        ASSERT_TRUE(Build(Control("VU", "VU", "", 20, 10, c.vertical ? 40 : 101, c.vertical ? 100 : 20,
                                  "<Direction>" + std::string(c.vertical ? "vertical" : "horizontal") +
                                      "</Direction>" + images + Params(Param("Level", {"DisplayOnly"}))),
                          {LinearParam("Level", 0, 1, 0.001)}));
        CVuMeter_X& meter = Get<CVuMeter_X>("VU");
        // The value may lie outside the parameter's range, as 1600 and -40 do. The meter is then
        // updated by hand and, where asked, disabled before it is drawn.
        ForceState(0, c.state);
        meter.UpdatePointerSelf(0);
        if (c.disabled)
            meter.SetDisabled();
        const tq_gl::Pixels pixels = Draw(meter);
        if (c.vertical)
        {
            // Column 40 is the middle of a meter that reaches from 20 to 60, well away from its
            // side edges.
            EXPECT_EQ(c.lit, LitDown(pixels, 40, 10, 110));
            // The first lit row is 110 - lit, for example row 76 with 34 lit, after 66 skipped
            // rows from row 10. With nothing lit that row would lie below the meter, hence the
            // condition.
            if (c.lit > 0)
            {
                EXPECT_FALSE(Is(pixels, 40, 110 - c.lit, 0, 0, 255)) << "the lit part ends at the bottom";
            }
            // A full meter has no background row left to check at the top.
            if (c.lit < 100)
            {
                EXPECT_TRUE(Is(pixels, 40, 10, 0, 0, 255)) << "the background above";
            }
        }
        else
        {
            EXPECT_EQ(c.lit, LitAcross(pixels, 20, 20, 121));
            // These two edge checks have no condition because the one horizontal case is half lit,
            // with columns 20 to 69 on. A case with an empty or full horizontal meter would need
            // conditions like the vertical ones.
            EXPECT_TRUE(Is(pixels, 20, 20, 0, 255, 0)) << "lit from the left";
            EXPECT_TRUE(Is(pixels, 120, 20, 0, 0, 255));
        }
        EXPECT_FALSE(meter.DoYouIntersect(meter.GetDrawableRect(), nullptr)) << "never rubber-band selected";
    }
}

TEST_F(MeterTest, LevelOfAState)
{
    // Levels are the state divided by 1000 and kept within 0 and 1, so values just outside the
    // range give exactly the end values.
    EXPECT_EQ(0, CVuMeter_X::CalculateVUValueByParamValue(-0.5));
    EXPECT_EQ(1, CVuMeter_X::CalculateVUValueByParamValue(1000.5));
    EXPECT_DOUBLE_EQ(0.25, CVuMeter_X::CalculateVUValueByParamValue(250));
}

TEST_F(MeterTest, AlgorithmImageChoiceInsideTheListOnly)
{
    ASSERT_TRUE(Build(
        Control("VU", "VU", "", 20, 10, 40, 100,
                "<ImageList Type=\"BackGround\"><Image ResID=\"2004\"/><Image ResID=\"2006\"/></ImageList>" +
                    Params(Param("Level", {"DisplayOnly"}))),
        {LinearParam("Level", 0, 1, 0.001)}));
    CVuMeter_X& meter = Get<CVuMeter_X>("VU");
    ZCZXImagesVector& list = meter.BackgroundImagesRef();
    // Starts with a number outside the list, so a getter that wrote nothing would show up in the
    // first comparison.
    uint64_t index = 9;
    // The order matters. Choice 1 is taken first, then 2 and 5 lie past the two images and must
    // leave 1 in place, and 0 at the end shows that the list can still change.
    for (int choice : {1, 2, 5, 0})
    {
        algorithm->GetParams()[0].currentImageIndex = choice;
        // An index outside the list is ignored without an error, so the result is eNoErr for all
        // four choices.
        EXPECT_EQ(eNoErr, UpdateImageIndex(meter.GetRegistrations().front(), list));
        list.GetCurrentImageIndex(index);
        EXPECT_EQ(choice == 1 || choice == 0 ? uint64_t(choice) : uint64_t(1), index) << "choice " << choice;
    }
    ZCParamRegistrationData unbound;
    EXPECT_EQ(-1, UpdateImageIndex(unbound, list)) << "a registration without a parameter";
}

TEST_F(MeterTest, IdleImageAndGeneralRectangleAtFinish)
{
    // The control rectangle is 5 by 5 at the origin on purpose: the larger rectangle checked below
    // can then only have come from GeneralRect1. No ForeGround list is given, so the idle image
    // has to stand in for the lit picture.
    ASSERT_TRUE(
        Build(Control("VU", "VU", "", 0, 0, 5, 5,
                      "<GeneralRect1 left=\"20\" top=\"10\" width=\"40\" height=\"100\"/>"
                      "<ImageList Type=\"BackGround\"><Image ResID=\"2004\"/></ImageList>"
                      "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2003\"/></Selection></ImageList>" +
                          Params(Param("Level", {"DisplayOnly"}))),
              {LinearParam("Level", 0, 1, 0.001)}));
    CVuMeter_X& meter = Get<CVuMeter_X>("VU");
    EXPECT_EQ(ZURect<short>(10, 20, 110, 60), meter.GetDrawableRect());
    SetState(0, 250);
    EXPECT_DOUBLE_EQ(0.25, meter.GetLevel());
    const tq_gl::Pixels pixels = Draw(meter);
    // Level 0.25 of 100 rows is 25. A selection image drawn over the whole meter would light more.
    EXPECT_EQ(25, LitDown(pixels, 40, 10, 110))
        << "the idle image is the lit picture; no selection image drawn";
}

TEST_F(MeterTest, AClickStepsTheMouseDownRegistrations)
{
    // Peak has three values so that a step and a reset differ: from 1 a step would give 2 and a
    // reset gives 0. With two values both would end at 0.
    ASSERT_TRUE(Build(Control("VU", "VU", "", 20, 10, 40, 100,
                              Params(Param("Level", {"DisplayOnly"}) + Param("Hold", {"MouseDown"}) +
                                     Param("Peak", {"MouseDown", "OptionReset"}))),
                      {LinearParam("Level", 0, 1, 0.001), ToggleParam("Hold", 2), ToggleParam("Peak", 3)}));
    Click(30, 50);
    // Level is registered as DisplayOnly, so the click leaves it alone while both MouseDown
    // parameters step from 0 to 1.
    EXPECT_EQ(0, State(0));
    EXPECT_EQ(1, State(1));
    EXPECT_EQ(1, State(2));
    Click(30, 50, 1, {3});
    EXPECT_EQ(1, State(1)) << "Alt is not the plain registration's modifier";
    EXPECT_EQ(0, State(2)) << "and resets the OptionReset one instead of stepping it";
    // Hold has two values and wraps from 1 back to 0, while Peak steps up again from its reset
    // value.
    Click(30, 50);
    EXPECT_EQ(0, State(1));
    EXPECT_EQ(1, State(2));
    EXPECT_EQ(0u, host.LiveHeaders());
}

} // namespace
} // namespace tq_faders
