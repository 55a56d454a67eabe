// The control base on screen under Xvfb, read back: default selection colours, selection images by
// state ("Disabled", "Automated", the first image of a state), the drawing order, alpha hit tests
// and selection rectangles over transparent pixels, the scale-marks mask, geometry, and the images
// written back into the control's element.
#include "framework/gui/controls/cControl_X.h"

#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

// Small window that still leaves (50, 50) outside the control that Make places at (10, 10) to (30,
// 30), so that pixel serves as a background sample.
const int kW = 80;
const int kH = 60;

// Exact match of the three colour bytes, with no tolerance and the alpha byte ignored. It suits
// flat fills and pictures drawn at their own size, not blended or smoothed edges.
bool Is(const tq_gl::Pixels& p, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* px = p.at(x, y);
    return px[0] == r && px[1] == g && px[2] == b;
}

class ControlDrawingTest : public ::testing::Test
{
protected:
    // Each test gets its own bundle and GUI. A skip here keeps the test body from running, but
    // GoogleTest still calls TearDown, which then finds no GUI and an unopened container.
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        tq_gl::BeginFrame(kW, kH);
        m_Bundle.Add(3001, tq_draw::SolidRGBA(20, 20, 255, 0, 0));
        m_Bundle.Add(3002, tq_draw::SolidRGBA(20, 20, 0, 255, 0));
        m_Bundle.Add(3003, tq_draw::SolidRGBA(20, 20, 0, 0, 255));
        m_Bundle.Add(3004, tq_draw::SolidRGBA(20, 20, 255, 255, 0));
        // Transparent in the left half, and a mask opaque in the left quarter.
        m_Bundle.Add(3005,
                     tq_draw::PatternRGBA(20, 20, [](int x, int) -> uint8_t { return x < 10 ? 0 : 255; }));
        m_Bundle.Add(3006,
                     tq_draw::PatternRGBA(20, 20, [](int x, int) -> uint8_t { return x < 5 ? 255 : 0; }));
        m_GUI = std::make_unique<TQTestGUI>(m_Bundle.Open(), nullptr);
    }
    // The GUI was built on the bundle's container, so it goes first and the container is closed
    // after it. Both steps do nothing when SetUp skipped.
    void TearDown() override
    {
        m_GUI.reset();
        m_Bundle.Close();
    }
    // A control at (10, 10), 20 x 20, read from the element's children and finished.
    cControl_X& Make(const std::string& children)
    {
        // The children follow a fixed class, rectangle and MaxSelection of 3, which the range
        // checks rely on. The new control is taken as the last in the GUI's list. Tests that call
        // this more than once stop using the earlier reference before the next call.
        m_GUI->ReadFromXML(
            ParseXML(
                "<GUITree version=\"4\"><Control_List><cCONTROLLER Name=\"C\"><Class Type=\"TestControl\"/>"
                "<ControlRect left=\"10\" top=\"10\" width=\"20\" "
                "height=\"20\"/><MaxSelection>3</MaxSelection>" +
                children + "</cCONTROLLER></Control_List></GUITree>")
                .get());
        cControl_X& control = *m_GUI->GetControls().back();
        control.FinishCreate();
        return control;
    }
    // Starts a fresh dark blue frame for each drawing, so nothing from an earlier state remains.
    // The background is neither black nor one of the expected fills, which lets an outline, a fill
    // and an untouched pixel be told apart.
    tq_gl::Pixels Draw(cControl_X& control)
    {
        tq_gl::BeginFrame(kW, kH, 0, 0, 0.5f);
        control.DrawSelf();
        return tq_gl::ReadPixels();
    }

    // Declared before the GUI so that, destroyed in reverse order, it outlives it even without
    // TearDown.
    tq_draw::PictureBundle m_Bundle;
    std::unique_ptr<TQTestGUI> m_GUI;
};

// One colour per state: red idle, green automated, blue disabled, yellow selected. The second
// "Selected" entry is red, so picking it in place of the first would show, and the unknown type
// must not disturb the entries around it.
const char* const kSelectionImages = "<ImageList><Selection>"
                                     "<Image Type=\"Idle\" ResID=\"3001\"/>"
                                     "<Image Type=\"Automated\" ResID=\"3002\"/>"
                                     "<Image Type=\"Disabled\" ResID=\"3003\"/>"
                                     "<Image Type=\"Selected\" ResID=\"3004\"/>"
                                     "<Image Type=\"Selected\" ResID=\"3001\"/>"
                                     "<Image Type=\"NoSuchState\" ResID=\"3001\"/>"
                                     "</Selection></ImageList>";

TEST_F(ControlDrawingTest, DefaultColoursByLevel)
{
    cControl_X& control = Make("<Flags><DefaultDraw/></Flags>");
    // Expected fill for each selection level from 0 to the maximum of 3, when the control has no
    // images and draws itself by default.
    struct Case
    {
        int level;
        uint8_t r, g, b;
    } cases[] = {{0, 220, 220, 220}, {1, 255, 0, 180}, {2, 0, 255, 246}, {3, 255, 222, 0}};
    for (const Case& c : cases)
    {
        control.SetSelection(c.level, false);
        const tq_gl::Pixels p = Draw(control);
        EXPECT_TRUE(Is(p, 20, 20, c.r, c.g, c.b)) << c.level;
        // Outlined in black on its edge, the background untouched.
        EXPECT_TRUE(Is(p, 9, 20, 0, 0, 0) || Is(p, 10, 20, 0, 0, 0) || Is(p, 11, 20, 0, 0, 0)) << c.level;
        EXPECT_FALSE(Is(p, 50, 50, 0, 0, 0)) << c.level;
        EXPECT_FALSE(Is(p, 50, 50, c.r, c.g, c.b)) << c.level;
    }
}

// The steps build on each other: the automated highlight set at level 0 stays on for the rest of
// the test. Yellow at level 2 therefore also shows that the level's own image wins over the
// automated one, and blue that the disabled image wins over both.
TEST_F(ControlDrawingTest, SelectionImageByState)
{
    cControl_X& control = Make(kSelectionImages);
    EXPECT_TRUE(Is(Draw(control), 20, 20, 255, 0, 0)); // idle
    control.SetAutomatedHighlight(true);
    EXPECT_TRUE(Is(Draw(control), 20, 20, 0, 255, 0)); // automated at level 0
    control.SetSelection(2, false);
    EXPECT_TRUE(Is(Draw(control), 20, 20, 255, 255, 0)); // the first "Selected" image
    control.SetDisabled();
    EXPECT_TRUE(control.IsDisabled());
    EXPECT_TRUE(Is(Draw(control), 20, 20, 0, 0, 255)); // disabled, whatever the level
    control.ClearDisabled();
    control.SetSelection(3, false);
    // No "Active" image: nothing drawn.
    const tq_gl::Pixels active = Draw(control);
    // Compares the control's centre with a background pixel of the same frame, so the test does
    // not depend on how 0.5 blue is rounded to a byte.
    EXPECT_TRUE(Is(active, 20, 20, active.at(50, 50)[0], active.at(50, 50)[1], active.at(50, 50)[2]));
}

TEST_F(ControlDrawingTest, HideWhenDisabled)
{
    cControl_X& control = Make("<Flags><HideWhenDisabled/></Flags>");
    control.SetDisabled();
    EXPECT_TRUE(control.IsHidden());
    // Start values that the control cannot be expected to return, so a maximum left unwritten
    // fails the checks for 0 and 3.
    int minimum = -1, maximum = -1;
    control.GetMinMax(&minimum, &maximum);
    EXPECT_EQ(maximum, 0);
    control.ClearDisabled();
    EXPECT_FALSE(control.IsHidden());
    control.GetMinMax(&minimum, &maximum);
    EXPECT_EQ(maximum, 3);
}

TEST_F(ControlDrawingTest, AlphaHitTestsAndSelectionRectangles)
{
    // Rectangles here are top, left, bottom, right, while points are x, y. The control covers x 10
    // to 29 and y 10 to 29.
    cControl_X& plain = Make("");
    EXPECT_TRUE(plain.IsPointInside(ZCPoint2D<short>(12, 12), nullptr));
    EXPECT_FALSE(plain.IsPointInside(ZCPoint2D<short>(30, 12), nullptr)); // right edge excluded

    // Screen x minus 10 gives the picture column, and columns 0 to 9 are transparent. Point x 15
    // is column 5 and misses; x 25 is column 15 and hits. A rectangle with right edge 19 ends at
    // column 8, while right edge 21 takes in column 10, the first opaque one.
    cControl_X& alpha = Make("<ImageList><Image Type=\"AlphaSelection\" ResID=\"3005\"/></ImageList>");
    EXPECT_FALSE(alpha.IsPointInside(ZCPoint2D<short>(15, 15), nullptr)); // transparent
    EXPECT_TRUE(alpha.IsPointInside(ZCPoint2D<short>(25, 15), nullptr));
    EXPECT_FALSE(alpha.IsSectRect(ZURect<short>(0, 0, 40, 19)));  // covers only transparent pixels
    EXPECT_TRUE(alpha.IsSectRect(ZURect<short>(0, 0, 40, 21)));   // reaches an opaque column
    EXPECT_TRUE(alpha.IsSectRect(ZURect<short>(12, 12, 14, 40))); // the pixel found before

    // With JumpToScaleMarks the mask adds to the hit area. At x 12, column 2 is transparent in the
    // alpha picture but opaque in the mask, so it hits; at x 17, column 7 is transparent in both.
    cControl_X& marks =
        Make("<Flags><JumpToScaleMarks/></Flags><ImageList><Image Type=\"AlphaSelection\" ResID=\"3005\"/>"
             "<Image Type=\"ScaleMarksMask\" ResID=\"3006\"/></ImageList>");
    EXPECT_TRUE(marks.IsPointInside(ZCPoint2D<short>(12, 15), nullptr));  // on the mask
    EXPECT_FALSE(marks.IsPointInside(ZCPoint2D<short>(17, 15), nullptr)); // neither

    // The flag leaves the plain geometric test alone and only makes DoYouIntersect refuse the
    // rectangle.
    cControl_X& excluded = Make("<Flags><NoMultipleSelection/></Flags>");
    EXPECT_TRUE(excluded.IsSectRect(ZURect<short>(0, 0, 60, 60)));
    EXPECT_FALSE(excluded.DoYouIntersect(ZURect<short>(0, 0, 60, 60), nullptr));
}

TEST_F(ControlDrawingTest, GeometryAndRefresh)
{
    cControl_X& control = Make("");
    // Move takes x then y and keeps the size. Resize takes width then height and keeps the top
    // left corner, so width 50 puts the right edge at 40 + 50 = 90. The relative click is (45 -
    // 40, 7 - 5) = (5, 2).
    control.Move(40, 5);
    EXPECT_EQ(control.GetBounds(), ZURect<short>(5, 40, 25, 60));
    control.Resize(50, 20);
    EXPECT_EQ(control.GetBounds(), ZURect<short>(5, 40, 25, 90));
    EXPECT_EQ(control.CalcRelativeClickPoint(ZCPoint2D<short>(45, 7)), ZCPoint2D<short>(5, 2));
    // A refresh mark lasts for several clears, so one call is not enough to reach the unmarked
    // state the next checks start from.
    control.ClearRefresh();
    control.ClearRefresh();
    control.ClearRefresh();
    control.ClearRefresh();
    ASSERT_FALSE(control.NeedRefresh());
    // Ends at x 4 and y 4, short of the control at left 40 and top 5, so it must not mark it. The
    // next rectangle, with bottom 6 and right 41, overlaps by a single pixel and must.
    control.SetRefresh(ZURect<short>(0, 0, 4, 4));
    EXPECT_FALSE(control.NeedRefresh());
    control.SetRefresh(ZURect<short>(0, 0, 6, 41));
    EXPECT_TRUE(control.NeedRefresh());
}

TEST_F(ControlDrawingTest, ImagesWrittenBack)
{
    cControl_X& control = Make(std::string(kSelectionImages) +
                               "<ImageList><Image Type=\"AlphaSelection\" ResID=\"3005\"/></ImageList>");
    XML::CXMLElement element("cCONTROLLER");
    control.WriteToXML(&element, nullptr);
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    EXPECT_NE(text.find("Type=\"AlphaSelection\""), std::string::npos) << text;
    EXPECT_NE(text.find("ResID=\"3004\""), std::string::npos) << text;
    // Read back: the same element again.
    cControl_X& again =
        Make(text.substr(text.find('>') + 1, text.rfind("</cCONTROLLER>") - text.find('>') - 1));
    XML::CXMLElement second("cCONTROLLER");
    again.WriteToXML(&second, nullptr);
    std::string secondText;
    XML::AppendXMLToString(secondText, second, false, false, 0);
    EXPECT_EQ(secondText, text);
}

} // namespace
