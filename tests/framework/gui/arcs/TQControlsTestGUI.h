// What the arc, bar, pop-up and channel-selector tests share: a standard GUI of the test algorithm,
// connected to the fake host, that builds those classes by their GUI-tree names (as the plug-in's own
// classes, ahead of the factories) and reads GUI-tree snippets of controls; and mouse events made
// like the view manager makes them.
#pragma once

#include "framework/gui/arcs/CButton_CTRL_X.h"
#include "framework/gui/graph/ZCGraph.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/gui/arcs/TQControlsFactory.h"
#include "tests/framework/gui/host/TQInputTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace tq_controls_test
{

using tq_framework_test::TQFakeFrameworkHost;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
namespace E = ZPAPI_1_Enums;

class TQControlsGUI : public tq_framework_test::TQTestGUI
{
public:
    using TQTestGUI::TQTestGUI;
    // No tree of its own: the tests read theirs.
    int InitDefaultGUISelf(zxZefraV9_7::XML::CXMLElement&) override { return 0; }
    cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& name) override
    {
        if (cControl_X* control = TQMakeTestedControl(name, this))
            return control;
        if (name == "Graph")
            return new ZCGraph(this);
        // The text knob with the arcs' drag has no class name of the standard's: the test plug-in's own.
        if (name == "TextKnobCtrl")
            return new CButton_CTRL_X(this);
        return TQTestGUI::CreateSpecificControls(name);
    }
};

// An event at the point (pressed and put down there): the left (or right) button, the click count
// and the modifiers (Control, Command, Shift, Option).
inline zxZefraV9_7::PVM::ZCEventData Event(short h, short v, bool right = false, int clicks = 1,
                                           std::vector<int> modifiers = {})
{
    zxZefraV9_7::PVM::ZCEventData event = tq_input_test::Event(h, v, !right, clicks, std::move(modifiers));
    event.SetMouseButtonPressed(E::eMouseButtonRight, right);
    event.SetMouseDownLocation(ZCPoint2D<short>(h, v));
    return event;
}

// The test algorithm's parameters given, connected to the fake host, with a GUI over it.
class ControlsTest : public tq_framework_test::ConnectedAlgorithmTest
{
protected:
    void Start(std::vector<zxZefraV9_7::sCONTROL_PARAM> params)
    {
        Connect(std::move(params));
        gui = std::make_unique<TQControlsGUI>(m_Container, nullptr);
        gui->InitDefaultGUI(algorithm.get());
        const ZURect<short> view(0, 0, 300, 400);
        gui->SetViewRect(&view);
        host.ClearCalls();
    }
    void TearDown() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        tq_framework_test::ConnectedAlgorithmTest::TearDown();
    }
    // The controls of the "cCONTROLLER" elements read into the GUI and finished; the last one read.
    cControl_X* Read(const std::string& controllers)
    {
        const size_t before = gui->GetControls().size();
        auto tree = tq_framework_test::ParseXML("<GUITree version=\"4\"><Control_List>" + controllers +
                                                "</Control_List></GUITree>");
        gui->ReadFromXML(tree.get());
        const std::vector<cControl_X*>& controls = gui->GetControls();
        for (size_t i = before; i < controls.size(); ++i)
            controls[i]->FinishCreate();
        return controls.size() > before ? controls.back() : nullptr;
    }
    template <typename T> T* ReadAs(const std::string& controllers)
    {
        return dynamic_cast<T*>(Read(controllers));
    }
    // The parameter's state in the active setup, and the control told.
    void SetState(cControl_X& control, unsigned long param, double state)
    {
        algorithm->GetParams()[param].state[0] = state;
        algorithm->GetParams()[param].realWorld[0] = algorithm->GetParams()[param].StateToRealWorld(state);
        for (size_t i = 0; i < control.GetRegistrations().size(); ++i)
            if (control.GetRegistrations()[i].GetRegisteredParam() == param)
                control.UpdatePointer(static_cast<unsigned long>(i));
    }
    void Send(ZPAPI_1::BUFFER_HEADER* chain) { algorithm->SendAndFreeBuffers(chain, 0, true); }
    double State(unsigned long param) const { return algorithm->GetParamState(param); }

    std::unique_ptr<TQControlsGUI> gui;
};

// A "Param" element of that name with its register types (and modifier elements as given).
inline std::string Param(const char* name, std::vector<const char*> types, const std::string& extra = "")
{
    std::string out = std::string("<Param Name=\"") + name + "\" UpdateGraphics=\"true\">";
    for (const char* type : types)
        out += std::string("<RegisterType>") + type + "</RegisterType>";
    return out + extra + "</Param>";
}

// A control element: name, class element (its children given), rectangle and parameters.
inline std::string Controller(const char* name, const char* type, const std::string& classChildren,
                              const std::string& rect, const std::string& params,
                              const std::string& more = "")
{
    return std::string("<cCONTROLLER Name=\"") + name + "\"><Class Type=\"" + type + "\">" + classChildren +
           "</Class>" + rect + "<MaxSelection>3</MaxSelection><ParameterList>" + params + "</ParameterList>" +
           more + "</cCONTROLLER>";
}

inline std::string Rect(int left, int top, int right, int bottom)
{
    return "<ControlRect left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" right=\"" +
           std::to_string(right) + "\" bottom=\"" + std::to_string(bottom) + "\"/>";
}

} // namespace tq_controls_test
