// What the input tests share: a standard GUI of controls laid out in code on the test plug-in's
// algorithm, connected to the fake host; a control that logs its draw and drag calls; a scripted view
// manager that also answers text boxes; and event records made like the view manager makes them.
#pragma once

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/framework/support/TQScriptedViewManager.h"

#include "framework/gui/text/ZCStaticText.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tq_input_test
{

using tq_framework_test::TQFakeFrameworkHost;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
namespace E = ZPAPI_1_Enums;

// A control that logs its draw calls ("draw h v") and drags ("drag dh dv").
class TQInputControl : public cControl_X
{
public:
    explicit TQInputControl(CStandardGUI_X* gui) : cControl_X(gui) {}
    cControl_X* Clone() const override { return new TQInputControl(*this); }
    BUFFER_HEADER* MouseDrawSelf(ZTEvent*, double h, double v, ZURect<double>*) override
    {
        log.push_back("draw " + std::to_string(static_cast<int>(h)) + " " +
                      std::to_string(static_cast<int>(v)));
        return nullptr;
    }
    BUFFER_HEADER* MouseDragSelf(ZTEvent*, double dh, double dv, ZURect<double>*) override
    {
        log.push_back("drag " + std::to_string(static_cast<int>(dh)) + " " +
                      std::to_string(static_cast<int>(dv)));
        return nullptr;
    }
    BUFFER_HEADER* MouseOverSelf(ZTEvent*, bool inside, bool) override
    {
        log.push_back(inside ? "enter" : "leave");
        return nullptr;
    }
    void SetTestName(const char* name) { m_Name = name; }
    std::vector<std::string> log;
};

// The algorithm of the tests: parameters whose names start with "Band" are drawn together.
class TQInputAlgorithm : public tq_framework_test::TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    bool DoParamsMatch(unsigned long a, unsigned long b, int) override
    {
        return a < GetNumParams() && b < GetNumParams() &&
               std::string(GetParams()[a].name.c_str()).rfind("Band", 0) == 0 &&
               std::string(GetParams()[b].name.c_str()).rfind("Band", 0) == 0;
    }
};

// The scripted manager, also answering text boxes: each answer gives the text and the key; every box
// opened is recorded with its text, select-all flag and corner.
class TQTextBoxManager : public tq_framework_test::TQScriptedViewManager
{
public:
    struct Box
    {
        std::string text;
        bool selectAll;
        ZCPoint2D<short> corner;
    };
    void AnswerTextBox(const std::string& text, zxZefraV9_7::PVM::ZefraTextDismissalKey key)
    {
        m_Answers.push_back({text, key});
    }
    ZTErr ActivateTextBox(ZSPluginView*, const ZCPoint2D<short>& corner, const ZCPoint2D<short>&,
                          zxZefraV9_7::ZCFixedStringBase& text, zxZefraV9_7::PVM::ZefraTextDismissalKey* key,
                          bool selectAll, const char*, unsigned) override
    {
        boxes.push_back({text.c_str(), selectAll, corner});
        if (m_Answers.empty())
        {
            *key = zxZefraV9_7::PVM::eTextDismissNone;
            return 0;
        }
        text = m_Answers.front().first.c_str();
        *key = m_Answers.front().second;
        m_Answers.pop_front();
        return 0;
    }
    std::vector<Box> boxes;

private:
    std::deque<std::pair<std::string, zxZefraV9_7::PVM::ZefraTextDismissalKey>> m_Answers;
};

// A toolbar button that logs its presses and releases ("down", "up").
class TQToolButton : public cControl_X
{
public:
    explicit TQToolButton(CStandardGUI_X* gui) : cControl_X(gui) {}
    cControl_X* Clone() const override { return new TQToolButton(*this); }
    const char* GetToolbarClassName() const override { return "Load"; }
    BUFFER_HEADER* MouseDownSelf(ZTEvent*, ZURect<double>*, bool&) override
    {
        log.push_back("down");
        return nullptr;
    }
    BUFFER_HEADER* MouseUpSelf(ZTEvent*) override
    {
        log.push_back("up");
        return nullptr;
    }
    std::vector<std::string> log;
};

// A GUI without a tree: initialised with the controls the test adds; its toolbar type "Load" is
// the logging button.
class TQInputGUI : public tq_framework_test::TQTestGUI
{
public:
    using TQTestGUI::TQTestGUI;
    int InitDefaultGUISelf(zxZefraV9_7::XML::CXMLElement&) override { return 0; }
    cControl_X* CreateToolbarButton(const zxZefraV9_7::ZCFixedStringBase& type) override
    {
        return type == "Load" ? new TQToolButton(this) : nullptr;
    }
    // One button at the rectangle.
    TQToolButton* AddToolButton(const ZURect<short>& rect)
    {
        auto tree = tq_framework_test::ParseXML("<GUITree version=\"4\"><ToolBarControl_List><ToolButton "
                                                "type=\"Load\"/></ToolBarControl_List></GUITree>");
        ReadFromXML(tree.get());
        if (GetToolbarButtons().empty())
            return nullptr;
        TQToolButton* button = static_cast<TQToolButton*>(GetToolbarButtons().back());
        button->SetDrawableRect(rect);
        return button;
    }
};

// An event at the point with the buttons, click count and modifiers (Control, Command, Shift, Option).
inline zxZefraV9_7::PVM::ZCEventData Event(short h, short v, bool button0 = true, int clicks = 1,
                                           std::vector<int> modifiers = {})
{
    zxZefraV9_7::PVM::ZCEventData event;
    event.mouseLocation = ZCPoint2D<short>(h, v);
    event.SetMouseButtonPressed(E::eMouseButtonLeft, button0);
    event.SetMouseClickCount(static_cast<E::ZEClickCount>(clicks));
    for (int m : modifiers)
        event.SetKeyModifier(static_cast<E::ZEModifier>(m), true);
    return event;
}

// A GUI of the test algorithm with the fake host as its exec callback and controls added in code.
class InputTest : public tq_framework_test::ModelTest
{
protected:
    static constexpr int kCoefs = 96;
    static constexpr int kStates = 64;

    void Connect(std::vector<zxZefraV9_7::sCONTROL_PARAM> params)
    {
        algorithm = std::make_unique<TQInputAlgorithm>(tq_framework_test::TestComponent(), m_Container);
        Values().clear();
        tq_framework_test::ConnectToFakeHost(*algorithm, host, std::move(params), kCoefs, kStates, &Recorder);
        gui = std::make_unique<TQInputGUI>(m_Container, nullptr);
        gui->InitDefaultGUI(algorithm.get());
        gui->SetViewRect(&view);
        host.ClearCalls();
    }
    void TearDown() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        tq_framework_test::ModelTest::TearDown();
    }

    // A rectangle from its left, top, right and bottom.
    static ZURect<short> LTRB(short l, short t, short r, short b) { return ZURect<short>(t, l, b, r); }
    struct Box
    {
        short l, t, r, b;
    };
    // A control at the box with one registration per (parameter, types) entry, selectable.
    TQInputControl* Add(const char* name, Box box,
                        std::vector<std::pair<unsigned long, std::vector<ERegisterType>>> registrations,
                        std::vector<const char*> flags = {}, const bool* modifiers = nullptr)
    {
        TQInputControl* control = new TQInputControl(gui.get());
        control->SetDrawableRect(LTRB(box.l, box.t, box.r, box.b));
        for (const char* flag : flags)
            control->SetControlFlag(flag, true);
        for (auto& entry : registrations)
        {
            ZCParamRegistrationData registration(algorithm.get(), entry.first, true, ZCRegisterInfo());
            for (ERegisterType type : entry.second)
                registration.SetRegisterFlag(type, true);
            for (int m = 0; modifiers && m < 4; ++m)
                registration.SetRegisterModifier(static_cast<ZEModifier>(m), modifiers[m]);
            control->Register(registration, &Recorder);
        }
        control->SetMinMax(0, 3);
        named[name] = control;
        control->SetTestName(name);
        gui->AddNewControl(control, true);
        control->FinishCreate();
        return control;
    }
    // A value window on the control's first registration, so that it takes text.
    void GiveValueWindow(cControl_X* control, Box box)
    {
        ZCStaticText* window = new ZCStaticText(m_Container, nullptr);
        window->SetDrawableRect(LTRB(box.l, box.t, box.r, box.b));
        control->GetRegistrationsRef().front().SetValueWin(window);
    }

    // The host callback: the fake host, with the values of the value messages kept as they came.
    static std::vector<int>& Values()
    {
        static std::vector<int> values;
        return values;
    }
    static int Recorder(int selector, long refCon, void* first, void* second, void* third)
    {
        if (selector == 16 && second)
            Values().push_back(static_cast<int>(*static_cast<double*>(second)));
        return TQFakeFrameworkHost::CallBack(selector, refCon, first, second, third);
    }

    double State(unsigned long param) const { return algorithm->GetParamState(param); }
    // The automation messages (16, 17, 18) the host got, as "17" or "16:500".
    std::vector<std::string> Automation() const
    {
        std::vector<std::string> out;
        size_t value = Values().size() - static_cast<size_t>(Count(16));
        for (const TQFakeFrameworkHost::Call& call : host.Calls())
            if (call.selector == 17 || call.selector == 18)
                out.push_back(std::to_string(call.selector));
            else if (call.selector == 16)
                out.push_back("16:" + std::to_string(Values()[value++]));
        return out;
    }
    int Count(int selector) const { return static_cast<int>(host.CallsOf(selector).size()); }

    TQFakeFrameworkHost host{64};
    std::unique_ptr<TQInputAlgorithm> algorithm;
    std::unique_ptr<TQInputGUI> gui;
    ZURect<short> view{0, 0, 200, 400};
    std::map<std::string, TQInputControl*> named;
};

} // namespace tq_input_test
