// Drawing of the buttons and the toolbar in a real window, read back: digit displays (alignment,
// characters past the maximum, the translucent veil while disabled), the background repaint of a
// "TextKnob", and the toolbar matching its golden picture in tests/fixtures/gl.
// TQ_WRITE_GOLDEN=1 writes the golden instead (look at it before committing it).
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/framework/gui/toolbar/TQToolbarTestGUI.h"

#include "framework/gui/buttons/CButton_X.h"
#include "framework/gui/buttons/CDigitDisplay_X.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using tq_toolbar::TQRecordingGUI;

// Draws controls and a toolbar into an OpenGL window and checks single pixels of what is read
// back. A test adds solid-coloured pictures to the bundle, lets Read build a GUI from tree text
// that refers to them by number, then draws between BeginFrame and ReadPixels. Distinct colours
// show which picture landed where, and the toolbar is also compared as a whole with a stored
// picture. The GUI uses the fixture's picture bundle, texture master and algorithm, so it has to
// go before them.
const int kW = 240;
const int kH = 60;

// An exact match without tolerance, which suits solid pictures; blended results need EXPECT_NEAR
// instead.
bool Is(const tq_gl::Pixels& p, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* px = p.at(x, y);
    return px[0] == r && px[1] == g && px[2] == b;
}

class ToolbarDrawingTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is connected. GoogleTest still runs TearDown
        // afterwards, which is why that has to cope with a null m_GUI.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ConnectedAlgorithmTest::SetUp();
        Connect({LinearParam("Value", 0, 99, 1, 100)});
    }
    void TearDown() override
    {
        // The GUI goes first because it was given the address of m_Master, the opened bundle and
        // the algorithm. Textures are released and the bundle closed only when nothing draws with
        // them any more.
        if (m_GUI)
            m_GUI->Dispose();
        m_GUI.reset();
        m_Master.ReleaseTextures();
        m_Pictures.Close();
        ConnectedAlgorithmTest::TearDown();
    }
    // Pictures are added before this call, as it opens the bundle. The fixture owns the GUI; a
    // second call replaces it and leaves earlier references dangling.
    TQRecordingGUI& Read(const std::string& tree)
    {
        m_GUI = std::make_unique<TQRecordingGUI>(m_Pictures.Open(), &m_Master);
        m_GUI->InitDefaultGUI(algorithm.get());
        // The parsed tree is a temporary that lives only to the end of this statement.
        m_GUI->ReadFromXML(tq_draw::ParseXML(tree).get());
        m_GUI->FinishCreate();
        // No plug-in view is created here; the fixture's own address is passed as the view.
        m_GUI->ActivateWindow(this);
        return *m_GUI;
    }
    std::string ValueText()
    {
        ZCFixedString<63> text;
        algorithm->GetParamValueString(0, text);
        return text.c_str();
    }

    tq_draw::PictureBundle m_Pictures;
    zxOGL::Draw::ZCNonSharedTexturesMaster m_Master;
    // Declared after the bundle and the master, so it would also be destroyed before them.
    std::unique_ptr<TQRecordingGUI> m_GUI;
};

// One picture per character, 5 pixels wide: digits red, "." green, " " blue, "+" and "-" yellow.
std::string DigitList()
{
    std::string list = "<DigitList>";
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", " ", "+", "-"})
    {
        const char ch = c[0];
        // The numbers must agree with those the test gives its pictures: '7' is 3107, the space
        // 3110, "." 3111, "+" 3112 and "-" 3113.
        const short id = static_cast<short>(3100 + (ch == ' '   ? 10
                                                    : ch == '.' ? 11
                                                    : ch == '+' ? 12
                                                    : ch == '-' ? 13
                                                                : ch - '0'));
        list += "<Image Type=\"" + std::string(c) + "\" ResID=\"" + std::to_string(id) + "\"/>";
    }
    return list + "</DigitList>";
}

TEST_F(ToolbarDrawingTest, DigitDisplayAlignsItsPicturesAndVeilsWhileDisabled)
{
    for (char ch : std::string("0123456789. +-"))
    {
        // The same numbering as in DigitList; a change to one needs the same change in the other.
        const short id = static_cast<short>(3100 + (ch == ' '   ? 10
                                                    : ch == '.' ? 11
                                                    : ch == '+' ? 12
                                                    : ch == '-' ? 13
                                                                : ch - '0'));
        const bool digit = ch >= '0' && ch <= '9';
        m_Pictures.Add(id, tq_draw::SolidRGBA(5, 8,
                                              digit                      ? 255
                                              : (ch == '+' || ch == '-') ? 255
                                                                         : 0,
                                              ch == '.' || ch == '+' || ch == '-' ? 255 : 0,
                                              ch == ' ' ? 255 : 0));
    }
    // The draw area is given in view coordinates, not from the control's corner: its right edge of
    // 120 is where the last picture ends, although the control starts at 10.
    TQRecordingGUI& gui =
        Read("<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"240\" height=\"60\"/>"
             "</ViewRect_List><Control_List><cCONTROLLER Name=\"D\"><Class Type=\"DigitDisplay\">"
             "<MaximumDisplayDigits>5</MaximumDisplayDigits><DigitsAlignment>Right</DigitsAlignment>"
             "<AlwaysShowSign/><AlwaysDisplayMaximumDigits/>"
             "<DigitDrawArea left=\"20\" top=\"10\" right=\"120\" bottom=\"30\"/>" +
             DigitList() +
             "</Class><ControlRect left=\"10\" top=\"5\" right=\"130\" bottom=\"40\"/>"
             "<ParameterList><Param Name=\"Value\"/></ParameterList></cCONTROLLER></Control_List></GUITree>");
    // "-3.5" is drawn as "-03.5".
    algorithm->SetParamValueString(0, ZCFixedString<63>("-3.5"));
    auto* display = dynamic_cast<CDigitDisplay_X*>(gui.GetControlPtrByName("D"));
    ASSERT_NE(display, nullptr);
    // The text has four characters and the maximum is five, so one "0" is filled in after the
    // sign. Five pictures of 5 pixels take 25, and aligned right they start at 120 - 25 = 95,
    // which puts "-" at 95 to 99 and the last "5" at 115 to 119.
    tq_gl::BeginFrame(kW, kH, 0, 0, 0);
    display->DrawSelf();
    tq_gl::Pixels p = tq_gl::ReadPixels();
    // The last picture's right edge is the draw area's right edge: "-" yellow, "0" and "3" red, "."
    // green, "5" red, five pixels each.
    EXPECT_TRUE(Is(p, 95, 12, 255, 255, 0));
    EXPECT_TRUE(Is(p, 100, 12, 255, 0, 0));
    EXPECT_TRUE(Is(p, 105, 12, 255, 0, 0));
    EXPECT_TRUE(Is(p, 110, 12, 0, 255, 0));
    EXPECT_TRUE(Is(p, 119, 12, 255, 0, 0));
    EXPECT_TRUE(p.IsBlack(120, 12));
    EXPECT_TRUE(p.IsBlack(94, 12)) << "nothing left of the first picture";
    // The area starts at y 10, so the pictures end at 17 although the area goes on to 30.
    EXPECT_TRUE(p.IsBlack(119, 18)) << "the pictures are 8 high from the area's top";

    // Disabled: a translucent white veil 2 pixels inside the control's rectangle.
    display->SetDisabled();
    tq_gl::BeginFrame(kW, kH, 0, 0, 0);
    // DrawSelf is called directly, so the test turns blending on itself; without it the veil's
    // alpha would have no effect.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    display->DrawSelf();
    glDisable(GL_BLEND);
    p = tq_gl::ReadPixels();
    EXPECT_TRUE(p.IsBlack(11, 6)) << "inside the rectangle but within 2 of its edge";
    const uint8_t* veil = p.at(12, 7);
    // White with alpha a over black gives a, so 70 read back means an alpha of about 70 out of
    // 255. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(veil[0], 70, 2);
    EXPECT_NEAR(veil[1], 70, 2);
    EXPECT_NEAR(veil[2], 70, 2);
    // The control's rectangle runs from 10,5 to 130,40 with the right and bottom edges left out.
    // Two pixels in, the veil covers 12 to 127 by 7 to 37, so 128,38 is the first point past its
    // corner.
    EXPECT_TRUE(p.IsBlack(128, 38));
    EXPECT_FALSE(p.IsBlack(127, 37));
}

TEST_F(ToolbarDrawingTest, TextKnobRepaintsItsBackgroundOnlyWhenTheViewIsNotRedrawnWhole)
{
    m_Pictures.Add(3000, tq_draw::SolidRGBA(kW, kH, 0, 200, 0));
    // A selection picture narrower than the control.
    m_Pictures.Add(3001, tq_draw::SolidRGBA(10, 20, 0, 0, 255));
    TQRecordingGUI& gui =
        Read("<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"240\" height=\"60\"/>"
             "</ViewRect_List><Pict_List><Image Type=\"Base\" ResID=\"3000\"/></Pict_List><Control_List>"
             "<cCONTROLLER Name=\"K\"><Class Type=\"TextKnob\"/><Flags><EraseWithBackground/></Flags>"
             "<ImageList><Selection><Image Type=\"Idle\" ResID=\"3001\"/></Selection></ImageList>"
             "<ControlRect left=\"20\" top=\"10\" width=\"20\" height=\"20\"/></cCONTROLLER>"
             "</Control_List></GUITree>");
    cControl_X* knob = gui.GetControlPtrByName("K");
    ASSERT_NE(dynamic_cast<CButton_X*>(knob), nullptr);
    // The frame is cleared to red, the base picture is green and the control's own picture blue,
    // so each point shows who painted it last. The blue covers x 20 to 29 of a control that
    // reaches 39; x 35 is therefore inside the control but beside the picture.
    for (bool wholeView : {true, false})
    {
        tq_gl::BeginFrame(kW, kH, 1, 0, 0);
        // The qualified calls reach CDrawable's own versions even where a derived class overrides
        // them. One ClearRefresh may not be enough, so it repeats until no refresh is wanted; the
        // limit of 100 keeps the test from hanging.
        if (wholeView)
            gui.CDrawable::SetRefresh();
        else
            for (int i = 0; i < 100 && gui.CDrawable::NeedRefresh(); ++i)
                gui.CDrawable::ClearRefresh();
        knob->DrawSelf();
        const tq_gl::Pixels p = tq_gl::ReadPixels();
        EXPECT_TRUE(Is(p, 22, 15, 0, 0, 255));
        if (wholeView)
            EXPECT_TRUE(Is(p, 35, 15, 255, 0, 0)) << "beside the picture: what was there";
        else
            EXPECT_TRUE(Is(p, 35, 15, 0, 200, 0)) << "beside the picture: the base picture";
        EXPECT_TRUE(Is(p, 45, 15, 255, 0, 0)) << "outside the control";
    }
}

TEST_F(ToolbarDrawingTest, ToolbarMatchesTheGolden)
{
    m_Pictures.Add(3000, tq_draw::SolidRGBA(kW, kH, 60, 60, 70));
    m_Pictures.Add(3001, tq_draw::SolidRGBA(56, 24, 40, 90, 200));
    m_Pictures.Add(3002, tq_draw::SolidRGBA(40, 24, 40, 170, 80));
    m_Pictures.Add(3003, tq_draw::SolidRGBA(40, 24, 200, 60, 50));
    m_Pictures.Add(3004, tq_draw::SolidRGBA(40, 24, 220, 200, 60));
    m_Pictures.Add(3005, tq_draw::SolidRGBA(40, 24, 200, 80, 200));
    const std::string font = "<Font><Name>Helvetica</Name><Size>11</Size><Antialias/>"
                             "<Color red=\"255\" green=\"255\" blue=\"255\" alpha=\"255\"/></Font>";
    // The type also serves as the name. Buttons are 24 high from y 18, so their pixels are checked
    // between 18 and 41.
    auto button = [](const std::string& type, int left, int width, const std::string& images,
                     const std::string& more = "")
    {
        return "<ToolButton type=\"" + type + "\" Name=\"" + type + "\"><ControlRect left=\"" +
               std::to_string(left) + "\" top=\"18\" width=\"" + std::to_string(width) +
               "\" height=\"24\"/><ImageList><Selection>" + images + "</Selection></ImageList>" + more +
               "</ToolButton>";
    };
    TQRecordingGUI& gui = Read(
        "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"240\" "
        "height=\"60\"/></ViewRect_List>"
        "<Pict_List><Image Type=\"Base\" ResID=\"3000\"/></Pict_List><ToolBarControl_List>" +
        button("Switch", 8, 56, "<Image Type=\"Idle\" ResID=\"3001\"/>", "<TextWin>" + font + "</TextWin>") +
        button(
            "Copy", 72, 40, "<Image Type=\"Idle\" ResID=\"3002\"/><Image Type=\"Disabled\" ResID=\"3003\"/>",
            "<TextWin>" + font + "</TextWin><TextString>A&gt;B</TextString><TextString>B&gt;A</TextString>") +
        button("Undo", 120, 40,
               "<Image Type=\"Idle\" ResID=\"3004\"/><Image Type=\"Disabled\" ResID=\"3003\"/>") +
        button("Load", 168, 40,
               "<Image Type=\"Idle\" ResID=\"3002\"/><Image Type=\"Selected\" ResID=\"3005\"/>") +
        // No images: nothing drawn.
        button("Help", 216, 20, "") + "</ToolBarControl_List></GUITree>");
    algorithm->SetSetupName("Live", eSetupA);
    // The name was changed on the algorithm, so the GUI is told before anything is drawn.
    gui.SetupTitleChanged(eSetupA);
    // Sets the pressed look without a mouse press. The type has to be in the tree above, as Button
    // gives null for one it does not find.
    gui.Button("Load")->SetBMPMode(X_CToolbarButton::eBmpSelected);

    tq_gl::BeginFrame(kW, kH, 0, 0, 0);
    glEnable(GL_BLEND);
    // This blend function expects colours already multiplied by their alpha, unlike the one used
    // for the veil.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The whole GUI is drawn from here, base picture and buttons together, so it must stand
    // between BeginFrame and ReadPixels.
    gui.DoIdle();
    glDisable(GL_BLEND);
    const tq_gl::Pixels actual = tq_gl::ReadPixels();
    // The undo manager has nothing to undo at the algorithm's level: the disabled picture.
    EXPECT_TRUE(Is(actual, 125, 20, 200, 60, 50));
    // Load covers x 168 to 207 and has both an idle and a selected picture; the idle one would
    // read 40, 170, 80.
    EXPECT_TRUE(Is(actual, 170, 20, 200, 80, 200)) << "the pressed look";
    EXPECT_TRUE(Is(actual, 225, 30, 60, 60, 70)) << "a button without pictures draws nothing";

    // Any change to the pictures, rectangles, font or texts above also changes this picture, and
    // the golden has to be written again.
    EXPECT_TRUE(tq_gl::MatchesGolden(actual, TQ_GOLDEN_DIR, "toolbar"));
}

} // namespace
} // namespace tq_framework_test
