// What the fader tests share: a bundle of the test's own holding a GUI tree of the controls under test
// and solid "PNG_" pictures, the test plug-in's algorithm on it connected to the fake host, a standard
// GUI built from the tree (the toolkit's slider, toggle, meter and automation classes by name), events
// made like the view manager makes them, and drawing read back from the frame buffer.
#pragma once

#include "tests/framework/gui/sliders/TQFaderClasses.h"

#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tq_faders
{

using namespace zxZefraV9_7;
using tq_framework_test::LinearParam;
using tq_framework_test::ToggleParam;
using tq_framework_test::TQFakeFrameworkHost;
using tq_framework_test::TQTestAlgorithm;

// The pictures of the tests, solid colours.
enum EPicture : short
{
    kThumb = 2001,      // 10 x 11 red
    kTallThumb = 2002,  // 10 x 20 red
    kLit = 2003,        // 40 x 100 green
    kUnlit = 2004,      // 40 x 100 blue
    kWideLit = 2005,    // 101 x 20 green
    kWideUnlit = 2006,  // 101 x 20 blue
    kShadow = 2007,     // 10 x 11 yellow
    kCellsOn = 2008,    // 60 x 40 white
    kCellsOff = 2009,   // 60 x 40 grey
    kDisabledLit = 2010 // 40 x 100 magenta
};

// The toolkit's control classes by their GUI-tree names (the plug-in's own hook, so these tests
// do not wait on the default factory's table).
class TQFaderGUI : public tq_framework_test::TQTestGUI
{
public:
    using TQTestGUI::TQTestGUI;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& name) override
    {
        if (cControl_X* control = MakeFaderControl(name, this))
            return control;
        return TQTestGUI::CreateSpecificControls(name);
    }
};

// A "cCONTROLLER" element: name, class with its children, rectangle and the further children.
inline std::string Control(const std::string& name, const std::string& type, const std::string& classChildren,
                           int left, int top, int width, int height, const std::string& more = "")
{
    return "<cCONTROLLER Name=\"" + name + "\"><Class Type=\"" + type + "\">" + classChildren +
           "</Class><ControlRect left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"/><MaxSelection>3</MaxSelection>" + more + "</cCONTROLLER>";
}

// A "Param" of a "ParameterList" that follows its parameter ("UpdateGraphics"), with its register types
// (each "Type" or "Type@Modifiers") and further children.
inline std::string Param(const std::string& name, std::vector<std::string> types,
                         const std::string& more = "")
{
    std::string out = "<Param Name=\"" + name + "\" UpdateGraphics=\"true\">";
    for (const std::string& type : types)
    {
        const size_t at = type.find('@');
        if (at == std::string::npos)
            out += "<RegisterType>" + type + "</RegisterType>";
        else
            out += "<RegisterType Modifiers=\"" + type.substr(at + 1) + "\">" + type.substr(0, at) +
                   "</RegisterType>";
    }
    return out + more + "</Param>";
}

inline std::string Params(const std::string& params)
{
    return "<ParameterList>" + params + "</ParameterList>";
}

inline std::string Flags(std::vector<std::string> flags)
{
    std::string out = "<Flags>";
    for (const std::string& flag : flags)
        out += "<" + flag + "/>";
    return out + "</Flags>";
}

// An event at the point with the left button (or the right), click count and modifiers (0 Primary,
// 1 Secondary, 2 Shift, 3 Alt).
inline PVM::ZCEventData Event(short h, short v, bool pressed = true, int clicks = 1,
                              std::vector<int> modifiers = {}, bool right = false)
{
    PVM::ZCEventData event;
    event.SetMouselocation(ZCPoint2D<short>(h, v));
    event.SetMouseDownLocation(ZCPoint2D<short>(h, v));
    event.SetMouseClickCount(static_cast<ZPAPI_1_Enums::ZEClickCount>(clicks));
    event.SetMouseButtonPressed(right ? ZPAPI_1_Enums::eMouseButtonRight : ZPAPI_1_Enums::eMouseButtonLeft,
                                pressed);
    for (int m : modifiers)
        event.SetKeyModifier(static_cast<ZPAPI_1_Enums::ZEModifier>(m), true);
    return event;
}

inline PVM::ZCEventData Key(ZPAPI_1_Enums::ZEKeyCode code)
{
    PVM::ZCEventData event;
    event.SetKeyCode(code);
    return event;
}

// Whether the pixel has exactly that colour.
inline bool Is(const tq_gl::Pixels& p, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* px = p.at(x, y);
    return px[0] == r && px[1] == g && px[2] == b;
}

class FaderTest : public tq_framework_test::ModelTest
{
protected:
    static constexpr int kW = 200;
    static constexpr int kH = 160;

    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ModelTest::SetUp();
    }
    void TearDown() override
    {
        Reset();
        ModelTest::TearDown();
    }

    // A GUI of the controls on an algorithm of the parameters; false when it did not build.
    bool Build(const std::string& controls, std::vector<sCONTROL_PARAM> params)
    {
        Reset();
        const std::string bundle = m_Folder.path() + "/Faders" + std::to_string(++m_Bundles) + ".bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000",
                           "<GUITree version=\"4\"><Control_List>" + controls + "</Control_List></GUITree>");
        const struct
        {
            short id;
            int w, h;
            uint8_t r, g, b;
        } pictures[] = {{kThumb, 10, 11, 255, 0, 0},     {kTallThumb, 10, 20, 255, 0, 0},
                        {kLit, 40, 100, 0, 255, 0},      {kUnlit, 40, 100, 0, 0, 255},
                        {kWideLit, 101, 20, 0, 255, 0},  {kWideUnlit, 101, 20, 0, 0, 255},
                        {kShadow, 10, 11, 255, 255, 0},  {kCellsOn, 60, 40, 255, 255, 255},
                        {kCellsOff, 60, 40, 80, 80, 80}, {kDisabledLit, 40, 100, 255, 0, 255}};
        for (const auto& p : pictures)
            tq_test::WriteFile(bundle + "/Contents/Resources/PNG_/" + std::to_string(p.id),
                               tq_draw::SolidRGBA(p.w, p.h, p.r, p.g, p.b));
        Open(bundle);
        algorithm = std::make_unique<TQTestAlgorithm>(
            tq_framework_test::TestComponent(kNativeCompType4CC, bundle), m_Container);
        tq_framework_test::ConnectToFakeHost(*algorithm, host, std::move(params), 32, 64,
                                             &TQFakeFrameworkHost::CallBack);
        gui = std::make_unique<TQFaderGUI>(m_Container, &master);
        algorithm->SetGUI(gui.get());
        if (gui->InitDefaultGUI(algorithm.get()) != 0 || gui->FinishCreate() != 0)
            return false;
        host.ClearCalls();
        return true;
    }
    void Reset()
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        if (m_Container != nullptr)
            RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }

    template <class T = cControl_X> T& Get(const char* name)
    {
        T* control = dynamic_cast<T*>(gui->GetControlPtrByName(name));
        EXPECT_NE(nullptr, control) << name;
        static T* none = nullptr;
        return control ? *control : *none;
    }
    // The parameter set to the state (sent like a control's change) and the controls told.
    void SetState(unsigned long param, double state)
    {
        ZPAPI_1::BUFFER_HEADER* chain = algorithm->UpdateParamRequestState(param, state);
        algorithm->SendAndFreeBuffers(chain, 0, true);
        algorithm->UpdateDisplay(param);
    }
    // The state as the algorithm holds it, in range or not, without telling anyone.
    void ForceState(unsigned long param, double state)
    {
        algorithm->GetParams()[param].state[0] = state;
        algorithm->GetParams()[param].state[1] = state;
    }
    void SendAndFree(ZPAPI_1::BUFFER_HEADER* chain) { algorithm->SendAndFreeBuffers(chain, 0, true); }
    double State(unsigned long param) const { return algorithm->GetParamState(param); }
    // A click through the GUI: down and up at the point.
    void Click(short h, short v, int clicks = 1, std::vector<int> modifiers = {}, bool right = false)
    {
        PVM::ZCEventData down = Event(h, v, true, clicks, modifiers, right);
        gui->DoMouseDown(&down);
        PVM::ZCEventData up = Event(h, v, false, clicks, modifiers, right);
        gui->DoMouseUp(&up);
    }
    // The control drawn on a black frame, read back.
    tq_gl::Pixels Draw(cControl_X& control)
    {
        tq_gl::BeginFrame(kW, kH);
        control.DrawSelf();
        return tq_gl::ReadPixels();
    }

    TQFakeFrameworkHost host{64};
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
    std::unique_ptr<TQTestAlgorithm> algorithm;
    std::unique_ptr<TQFaderGUI> gui;

private:
    tq_test::TQTempFolder m_Folder{"tq_faders"};
    int m_Bundles = 0;
};

} // namespace tq_faders
