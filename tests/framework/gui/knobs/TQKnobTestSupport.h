// What the knob and scroll tests share: a standard GUI that makes the knob, knob meter, scroll and
// increment/decrement classes by name, on a bundle of pictures written by the test and an algorithm
// of parameters made in code, connected to the fake host; controls read from GUI-tree snippets and
// mouse events as the view manager makes them.
#pragma once

#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include "framework/gui/knobs/CRotationKnob.h"
#include "framework/gui/knobs/CRotationKnobMeter.h"
#include "framework/gui/incdec/CIncDec.h"
#include "framework/gui/scroll/CScroller.h"
#include "framework/gui/scroll/CScrollerButton.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "hosting/views/events/ZCEventData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tq_knob_test
{

using namespace zxZefraV9_7;
using tq_framework_test::TQFakeFrameworkHost;

// The toolkit's knob and scroll classes by their tree names; the plug-in's own first.
class TQKnobGUI : public tq_framework_test::TQTestGUI
{
public:
    using TQTestGUI::TQTestGUI;
    int InitDefaultGUISelf(XML::CXMLElement&) override { return 0; }
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& className) override
    {
        if (className == "RotationKnob")
            return new CRotationKnob(this);
        if (className == "RotationKnobMeter")
            return new CRotationKnobMeter(this);
        if (className == "Scrollbar")
            return new CScroller(this);
        if (className == "ScrollerButton")
            return new CScrollerButton(this);
        if (className == "IncDec")
            return new CIncDec(this);
        return TQTestGUI::CreateSpecificControls(className);
    }
};

// An event at the point with the main (or the right) button and the modifiers (Control, Command,
// Shift, Option).
inline PVM::ZCEventData Mouse(short h, short v, bool left = true, std::vector<int> modifiers = {})
{
    PVM::ZCEventData event;
    event.mouseLocation = ZCPoint2D<short>(h, v);
    event.mouseDownLocation = event.mouseLocation;
    event.SetMouseButtonPressed(left ? ZPAPI_1_Enums::eMouseButtonLeft : ZPAPI_1_Enums::eMouseButtonRight,
                                true);
    event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
    for (int m : modifiers)
        event.SetKeyModifier(static_cast<ZPAPI_1_Enums::ZEModifier>(m), true);
    return event;
}

// A GUI of the controls the test reads, on the algorithm of the parameters, with the pictures the test
// adds to its bundle; a texture registry of its own, as for an instance with its own context.
class GUITest : public tq_framework_test::ModelTest
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ModelTest::SetUp();
    }
    void TearDown() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        if (tq_gl::Ready())
            textures.ReleaseTextures();
        algorithm.reset();
        bundle.Close();
        ModelTest::TearDown();
    }

    // The parameters into the algorithm, connected to the fake host, and the GUI on the bundle.
    void Connect(std::vector<sCONTROL_PARAM> params)
    {
        algorithm = MakeAlgorithm();
        tq_framework_test::ConnectToFakeHost(*algorithm, host, std::move(params), 32, 64,
                                             &TQFakeFrameworkHost::CallBack);
        gui = std::make_unique<TQKnobGUI>(bundle.Open(), &textures);
        gui->InitDefaultGUI(algorithm.get());
        algorithm->SetGUI(gui.get());
        const ZURect<short> view(0, 0, 120, 200);
        gui->SetViewRect(&view);
        host.ClearCalls();
    }
    // The control of the "cCONTROLLER" element's children (class element, rectangle, parameter list …)
    // read into the GUI and finished; null when the GUI made none.
    cControl_X* Read(const std::string& children)
    {
        const size_t before = gui->GetControls().size();
        const auto tree = tq_framework_test::ParseXML(
            "<GUITree version=\"4\"><Control_List><cCONTROLLER Name=\"C" + std::to_string(before) + "\">" +
            children + "</cCONTROLLER></Control_List></GUITree>");
        gui->ReadFromXML(tree.get());
        if (gui->GetControls().size() == before)
            return nullptr;
        cControl_X* control = gui->GetControls().back();
        control->FinishCreate();
        gui->BuildSelectableList();
        return control;
    }
    // "<Class Type=…>classChildren</Class>" with the rectangle and "<ParameterList>params</ParameterList>".
    static std::string Controller(const char* type, const std::string& classChildren,
                                  const std::string& params, int left = 10, int top = 10, int width = 40,
                                  int height = 40, const std::string& more = "")
    {
        return std::string("<Class Type=\"") + type + "\">" + classChildren + "</Class><ControlRect left=\"" +
               std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"" +
               std::to_string(width) + "\" height=\"" + std::to_string(height) +
               "\"/><MaxSelection>3</MaxSelection><ParameterList>" + params + "</ParameterList>" + more;
    }
    // A "Param" element of the parameter with its register types (and an optional lead mark).
    static std::string Param(const char* name, std::vector<const char*> types, bool lead = false)
    {
        std::string out = std::string("<Param Name=\"") + name + "\" UpdateGraphics=\"true\"" +
                          (lead ? " LeadParam=\"true\">" : ">");
        for (const char* type : types)
            out += std::string("<RegisterType>") + type + "</RegisterType>";
        return out + "</Param>";
    }

    unsigned long Index(const char* name) const
    {
        return static_cast<unsigned long>(algorithm->GetParamIDFromName(name));
    }
    double State(const char* name) const { return algorithm->GetParamState(Index(name)); }
    // The state asked of the algorithm, its buffers sent to the host and freed, then the
    // parameter's display pass (what an idle pass does for a changed parameter).
    void SetState(const char* name, double state)
    {
        cALGORITHM::BUFFER_HEADER* chain = algorithm->UpdateParamRequestState(Index(name), state);
        gui->ExecuteAndDisposeBuffer(&chain);
        algorithm->UpdateDisplay(Index(name));
    }
    // The algorithm's idle pass with every parameter marked: the controls follow the parameters.
    void Idle()
    {
        algorithm->RefreshAllParams();
        algorithm->DoIdle(1);
    }
    // Press and release at the point through the GUI, then an idle pass.
    void Click(short h, short v, std::vector<int> modifiers = {})
    {
        PVM::ZCEventData down = Mouse(h, v, true, modifiers);
        gui->DoMouseDown(&down);
        PVM::ZCEventData up = Mouse(h, v, true, modifiers);
        up.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
        gui->DoMouseUp(&up);
        Idle();
    }

    tq_draw::PictureBundle bundle;
    zxOGL::Draw::ZCNonSharedTexturesMaster textures;
    TQFakeFrameworkHost host{64};
    std::unique_ptr<tq_framework_test::TQTestAlgorithm> algorithm;
    std::unique_ptr<TQKnobGUI> gui;
};

} // namespace tq_knob_test
