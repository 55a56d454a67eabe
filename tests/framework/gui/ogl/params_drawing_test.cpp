// A control's parameter data drawn under Xvfb and read back, on the test plug-in's algorithm and
// pictures: the registration's current image in its image window follows the parameter's value, and
// the selection image goes below it or (with "DrawSelectionAboveControl") above it.
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/TQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

const int kW = 120;
const int kH = 80;

// The colour of a pixel.
std::string At(const tq_gl::Pixels& p, int x, int y)
{
    // Red, green and blue joined as text, for example "255,0,0". Alpha is left out, so pixels that
    // differ only in alpha compare equal, and a failed comparison prints the channel values.
    const uint8_t* px = p.at(x, y);
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

class ParamsDrawingTest : public ModelTest
{
protected:
    // The skip returns before anything is made, yet GoogleTest still calls TearDown, which
    // therefore has to cope with an empty m_Algorithm and with no OpenGL window.
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ModelTest::SetUp();
        Open(TQ_TEST_PLUGIN_BUNDLE);
        m_Algorithm = MakeAlgorithm();
        // The algorithm gets no textures master. The pictures go through m_Textures, which is
        // handed to the GUI and to the reference images.
        m_Algorithm->SetTexturesMaster(0);
        ASSERT_EQ(m_Algorithm->FinishCreate(), 0);
        m_GUI = std::make_unique<TQTestGUI>(m_Container, &m_Textures);
    }
    // Users go before what they use: the control holds the GUI's raw pointer and was read against
    // the algorithm, and the GUI holds the address of m_Textures. Textures are released only when
    // there is a window, and the algorithm is disposed of before it is deleted.
    void TearDown() override
    {
        m_Control.reset();
        m_GUI.reset();
        if (tq_gl::Ready())
            m_Textures.ReleaseTextures();
        if (m_Algorithm)
            m_Algorithm->Dispose();
        m_Algorithm.reset();
        ModelTest::TearDown();
    }
    // A control at (10, 10), 40 x 20: the idle selection picture 2003 over its left 16 x 16, a "Shape"
    // registration whose image window (pictures 2001 and 2002 by value) is the same square, and a
    // "Gain" label window at (60, 10).
    cControl_X& Make(bool selectionAbove)
    {
        const auto element = ParseXML(
            std::string("<cCONTROLLER Name=\"Shapes\"><Class Type=\"TestControl\"/>"
                        "<ControlRect left=\"10\" top=\"10\" width=\"40\" "
                        "height=\"20\"/><MaxSelection>3</MaxSelection>") +
            (selectionAbove ? "<Flags><DrawSelectionAboveControl/></Flags>" : "") +
            "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2003\"/></Selection></ImageList>"
            "<ParameterList><Param Name=\"Shape\" UpdateGraphics=\"true\"><BitmapWin Type=\"AlgBitmap\">"
            "<PositionRect left=\"10\" top=\"10\" width=\"16\" height=\"16\"/><ImageList><Image "
            "ResID=\"2001\"/>"
            "<Image ResID=\"2002\"/></ImageList></BitmapWin></Param>"
            "<Param Name=\"Gain\" UpdateGraphics=\"true\"><TextWin "
            "Type=\"Label\"><Font><Name>Helvetica</Name>"
            "<Size>12</Size><Antialias/><Color red=\"255\" green=\"255\" blue=\"255\" alpha=\"255\"/></Font>"
            "<PositionRect left=\"60\" top=\"10\" width=\"50\" "
            "height=\"16\"/></TextWin></Param></ParameterList>"
            "</cCONTROLLER>");
        m_Control = std::make_unique<TQTestControl>(m_GUI.get());
        m_Control->ReadFromXML(element.get(), m_Algorithm.get(), nullptr, true);
        m_Control->FinishCreate();
        return *m_Control;
    }
    // Each call starts a new frame on the same background, so nothing of an earlier drawing can
    // satisfy a check. SetRefresh marks the control before DrawSelf is asked to draw it.
    tq_gl::Pixels Draw(cControl_X& control)
    {
        tq_gl::BeginFrame(kW, kH, 0, 0, 0.5f);
        control.SetRefresh();
        control.DrawSelf();
        return tq_gl::ReadPixels();
    }
    // The picture alone at (10, 10).
    tq_gl::Pixels Reference(short id)
    {
        // Same size and background as in Draw, so that pixels at equal positions can be compared
        // directly.
        tq_gl::BeginFrame(kW, kH, 0, 0, 0.5f);
        CZXImage picture(m_Container, &m_Textures, id);
        picture.DrawImage(ZCPoint2D<short>(10, 10));
        return tq_gl::ReadPixels();
    }
    // UpdateParamRealWorld hands back a chain of buffers that the caller has to return to the same
    // algorithm. No drawing happens here; the new value shows at the next Draw.
    void SetShape(double value)
    {
        const unsigned long shape = ParamIndex("Shape");
        cALGORITHM::BUFFER_HEADER* chain = m_Algorithm->UpdateParamRealWorld(shape, value);
        m_Algorithm->FreeBuffers(chain);
    }
    unsigned long ParamIndex(const char* name)
    {
        for (unsigned long i = 0; i < m_Algorithm->GetNumParams(); ++i)
            if (m_Algorithm->GetParams()[i].name == name)
                return i;
        // The failure is not fatal: the test goes on with parameter 0 and is reported as failed at
        // the end.
        ADD_FAILURE() << name;
        return 0;
    }

    // Declared before the GUI that keeps its address, so it is destroyed after it.
    zxOGL::Draw::ZCNonSharedTexturesMaster m_Textures;
    std::unique_ptr<TQTestAlgorithm> m_Algorithm;
    std::unique_ptr<TQTestGUI> m_GUI;
    std::unique_ptr<cControl_X> m_Control;
};

TEST_F(ParamsDrawingTest, TheImageWindowFollowsTheValueAndTheSelectionImageTheOrder)
{
    // All samples are taken at (14, 14), four pixels inside the 16 x 16 square at (10, 10) that
    // the three pictures share. Pictures of equal colour there would let the order checks pass
    // without proving anything.
    const tq_gl::Pixels one = Reference(2001), two = Reference(2002), idle = Reference(2003);
    ASSERT_NE(At(one, 14, 14), At(two, 14, 14)) << "the test needs pictures that differ";
    ASSERT_NE(At(two, 14, 14), At(idle, 14, 14));
    cControl_X& below = Make(false);
    // The value counts the pictures from 0: 0 selects 2001 and 1 selects 2002.
    SetShape(1);
    tq_gl::Pixels drawn = Draw(below);
    EXPECT_EQ(At(drawn, 14, 14), At(two, 14, 14)) << "the image window is drawn over the selection image";
    SetShape(0);
    EXPECT_EQ(At(Draw(below), 14, 14), At(one, 14, 14)) << "the picture follows the value";
    // The list has entries for 0 and 1 only, so the image window has nothing to put over picture
    // 2003.
    SetShape(3);
    drawn = Draw(below);
    EXPECT_EQ(At(drawn, 14, 14), At(idle, 14, 14)) << "no picture for the value: the selection image shows";
    // Nothing outside the control and its windows.
    EXPECT_EQ(At(drawn, 100, 60), At(idle, 100, 60));

    // This destroys the first control, so "below" must not be used from here on.
    cControl_X& above = Make(true);
    // The same value showed picture 2002 at this point in the first arrangement, so only the flag
    // can account for the different result.
    SetShape(1);
    drawn = Draw(above);
    EXPECT_EQ(At(drawn, 14, 14), At(idle, 14, 14)) << "the selection image is drawn over the image window";
}

} // namespace
