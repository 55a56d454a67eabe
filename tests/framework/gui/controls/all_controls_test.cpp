// The test plug-in's all-controls GUI tree: every control class and toolbar type the factories know is
// in it and built through them; drawn in a real window, read back and compared with
// tests/fixtures/gl/all_controls.png (each channel within 8, at most 0.5 % of the pixels beyond).
// TQ_WRITE_GOLDEN=1 writes the golden instead (look at it before committing it).
#include "tests/framework/gui/controls/TQAllControls.h"

#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tq_all_controls
{
namespace
{

const int kW = 320;
const int kH = 240;

class AllControlsGoldenTest : public AllControlsTest
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        AllControlsTest::SetUp();
    }
};

TEST_F(AllControlsGoldenTest, EveryClassAndToolbarTypeIsBuiltAndDrawsAsTheGolden)
{
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
    {
        Build(&master);
        std::set<std::string> classes;
        for (const cControl_X* control : gui->GetControls())
        {
            classes.insert(control->GetControlClass().c_str());
            // Every control was made by the factory of its class name, for this GUI.
            std::unique_ptr<cControl_X> again(CreateDefaultControls(control->GetControlClass(), gui.get()));
            ASSERT_NE(nullptr, again) << control->GetNamePtr().c_str();
            EXPECT_EQ(typeid(*again), typeid(*control)) << control->GetNamePtr().c_str();
            EXPECT_EQ(control->GetGUI(), gui.get());
        }
        for (const std::string& name : ControlClassNames())
        {
            std::unique_ptr<cControl_X> made(
                CreateDefaultControls(ZCFixedString<31>(name.c_str()), gui.get()));
            if (made)
            {
                EXPECT_EQ(1u, classes.count(name))
                    << "the tree names every class the factory knows: " << name;
            }
        }
        std::vector<std::string> types;
        for (const cControl_X* button : gui->GetToolbarButtons())
            types.push_back(button->GetToolbarClassName());
        EXPECT_EQ(types, ToolbarTypes());

        int view = 0;
        const ZURect<short> rect(0, 0, kH, kW);
        gui->SetViewRect(&rect);
        gui->ActivateWindow(&view);
        // The first pass marks every control; the second draws them, blended as the host's drawing
        // state does.
        tq_gl::BeginFrame(kW, kH, 0.16f, 0.17f, 0.2f);
        algorithm->DoIdle(0);
        gui->DoIdle();
        tq_gl::BeginFrame(kW, kH, 0.16f, 0.17f, 0.2f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        algorithm->DoIdle(0);
        gui->DoIdle();
        glDisable(GL_BLEND);
        const tq_gl::Pixels actual = tq_gl::ReadPixels();
        EXPECT_TRUE(tq_gl::MatchesGolden(actual, TQ_GOLDEN_DIR, "all_controls"));
        gui->DeactivateWindow();
        gui->Dispose();
        gui.reset();
    }
    master.ReleaseTextures();
}

} // namespace
} // namespace tq_all_controls
