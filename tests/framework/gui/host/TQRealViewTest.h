// The fixture of the suites that show a GUI in a real plug-in view (TQRealPluginView) and draw into it
// with the host's OpenGL configuration: a test skips when the program has no display; otherwise the
// suite makes its GUI after its base fixture's set-up, the view manager is initialised for the test,
// and at its end the view's context, the view, the OpenGL configuration, the suite's GUI, the base
// fixture and the view manager are taken down in that order.
#pragma once

#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "tests/framework/gui/host/TQRealPluginView.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include <gtest/gtest.h>

namespace tq_real_view
{

// Base: the suite's own fixture (its algorithm, fake host and model folder).
template <class Base> class TQRealViewTest : public Base
{
protected:
    // The program's GUI environment (TQ_MAIN_WITH_GUI_ENVIRONMENT), set before any test is made.
    explicit TQRealViewTest(const tq_gui_test::GuiEnvironment* environment) : m_Environment(environment) {}

    // The suite's GUI and algorithm, made after the base fixture's set-up.
    virtual void MakeGUI() = 0;
    // Takes down what MakeGUI made and the base fixture's TearDown leaves.
    virtual void DisposeGUI() {}

    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        Base::SetUp();
        MakeGUI();
        ASSERT_EQ(0, zxZefraV9_7::PVM::Init(nullptr, zxZefraV9_7::PVM::kInitCocoaViewManager));
    }
    void TearDown() override
    {
        if (!HasDisplay())
            return;
        if (context)
        {
            zxOGL::Config::SetCurrentContext(nullptr);
            zxOGL::Config::DisposeContext(context);
        }
        context = nullptr;
        window.Close();
        zxOGL::Config::Dispose();
        DisposeGUI();
        Base::TearDown();
        zxZefraV9_7::PVM::Dispose();
    }

    // The GUI in a view of the size at the screen position, with an OpenGL context of its own (called
    // through ASSERT_NO_FATAL_FAILURE: nothing can be drawn when it fails).
    void ShowView(CStandardGUI_X& gui, int x, int y, short width, short height)
    {
        window.Show(gui, x, y, width, height);
        ASSERT_EQ(0, zxOGL::Config::Init(0x4));
        ASSERT_EQ(0, zxOGL::Config::CreateContextAndAttachToView(window.View(), true, context));
    }
    // Opens and closes one drawing pass into the view, as the host's graphics draw a plug-in's frame.
    void BeginDraw(int width, int height)
    {
        zxOGL::Config::BeginDraw(context);
        zxOGL::Config::AdjustProjectionToView(zxZefraV9_7::ZCPoint2D<int>(width, height),
                                              zxZefraV9_7::ZCPoint2D<double>(width, height),
                                              zxZefraV9_7::ZCPoint2D<double>(0, 0));
    }
    void EndDraw() { zxOGL::Config::EndDraw(context); }

    bool HasDisplay() const { return m_Environment != nullptr && m_Environment->ok(); }

    TQRealPluginView window;
    ZCOGLContext* context = nullptr;

private:
    const tq_gui_test::GuiEnvironment* m_Environment;
};

} // namespace tq_real_view
