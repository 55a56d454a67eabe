// The control and toolbar factories: every class name of the GUI tree and every toolbar type makes
// its own class for the GUI, names are whole and case-sensitive, others make nothing; a GUI tree
// skips what no factory knows and builds the rest; a plug-in's own class comes first.
#include "framework/gui/controls/ZUControlFactories.h"

#include "framework/gui/arcs/CArcMarker_X.h"
#include "framework/gui/arcs/CArc_X.h"
#include "framework/gui/arcs/CBarMarker_X.h"
#include "framework/gui/arcs/CBar_X.h"
#include "framework/gui/automation/CControlForAutomation_X.h"
#include "framework/gui/automation/CNoGUI.h"
#include "framework/gui/automation/ZCAutoTrimButton.h"
#include "framework/gui/buttons/CButton_X.h"
#include "framework/gui/buttons/CDigitDisplay_X.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/channels/CLRB_X.h"
#include "framework/gui/incdec/CIncDec.h"
#include "framework/gui/knobs/CRotationKnob.h"
#include "framework/gui/knobs/CRotationKnobMeter.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/meters/CVuMeter_X.h"
#include "framework/gui/multifield/X_CMultiField.h"
#include "framework/gui/popups/CPopup_X.h"
#include "framework/gui/popups/ZCDynamicPopup.h"
#include "framework/gui/scroll/CScroller.h"
#include "framework/gui/scroll/CScrollerButton.h"
#include "framework/gui/sliders/CSlider_X.h"
#include "framework/gui/sliders/ZCMultiThumbSlider.h"
#include "framework/gui/toggles/CFixedStateToggleWithOff.h"
#include "framework/gui/toggles/CRadioButton_X.h"
#include "framework/gui/toggles/CToggle_X.h"
#include "framework/gui/toolbar/CToolReset_X.h"
#include "framework/gui/toolbar/X_CAboutButton.h"
#include "framework/gui/toolbar/X_CCopyButton.h"
#include "framework/gui/toolbar/X_CHelpButton.h"
#include "framework/gui/toolbar/X_CLoadButton.h"
#include "framework/gui/toolbar/X_CNextPresetButton.h"
#include "framework/gui/toolbar/X_CPluginSpecificButton.h"
#include "framework/gui/toolbar/X_CPrevPresetButton.h"
#include "framework/gui/toolbar/X_CRedoButton.h"
#include "framework/gui/toolbar/X_CSaveButton.h"
#include "framework/gui/toolbar/X_CSwitchButton.h"
#include "framework/gui/toolbar/X_CUndoButton.h"
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// One expectation for a factory: the name it is asked for and the exact class it must return.
struct Row
{
    const char* name;
    std::type_index made; // typeid(void) for nothing
};

// A type_index can be copied and compared, which lets the expected classes stand in a table; a
// type_info cannot be copied.
template <typename T> std::type_index Of()
{
    return std::type_index(typeid(T));
}
// No object can have the type void, so this value cannot be mistaken for a class that was made.
const std::type_index kNothing = std::type_index(typeid(void));

// Gives the dynamic class of the object, so a derived class does not pass for its base. Null is
// tested first because typeid on a dereferenced null pointer throws std::bad_typeid.
std::type_index Made(const cControl_X* control)
{
    return control ? std::type_index(typeid(*control)) : kNothing;
}

class FactoriesTest : public ModelTest
{
protected:
    void TearDown() override
    {
        // The member itself lives until the fixture is destroyed, which is after TearDown, so its
        // contents are disposed of here while the container is still up.
        gui.Dispose();
        ModelTest::TearDown();
    }
    // Both factories have this signature, so one loop serves the control classes and the toolbar
    // types.
    void Check(const std::vector<Row>& rows,
               cControl_X* (*factory)(const ZCFixedStringBase&, CStandardGUI_X*))
    {
        for (const Row& row : rows)
        {
            // The pointer takes ownership, so each control is gone before the next name is tried
            // and before the GUI is disposed of.
            std::unique_ptr<cControl_X> control(factory(ZCFixedString<31>(row.name), &gui));
            // Null turns into kNothing, so rows that expect no control need no branch of their
            // own.
            EXPECT_EQ(Made(control.get()), row.made) << '"' << row.name << '"';
            if (control)
            {
                EXPECT_EQ(control->GetGUI(), &gui) << row.name;
            }
        }
    }
    CStandardGUI_X gui{m_Container, nullptr};
};

// The table has the 27 names of the all-controls tree plus CDummyControl, then near misses: other
// case, a blank at either end, and parts of real names such as "Scroller" from "ScrollerButton".
TEST_F(FactoriesTest, EveryControlClassNameMakesItsClass)
{
    // Name and class often differ, so the pairs are spelled out: "TextKnob" makes a CButton_X and
    // "Scrollbar" a CScroller.
    Check({{"TextKnob", Of<CButton_X>()},
           {"MFTextKnob", Of<X_CMultiField>()},
           {"Toggle", Of<CToggle_X>()},
           {"Slider", Of<CSlider_X>()},
           {"Popup", Of<CPopup_X>()},
           {"DynamicPopup", Of<ZCDynamicPopup>()},
           {"Marker", Of<CMarker_X>()},
           {"Graph", Of<ZCGraph>()},
           {"VU", Of<CVuMeter_X>()},
           {"RotationKnob", Of<CRotationKnob>()},
           {"RotationKnobMeter", Of<CRotationKnobMeter>()},
           {"RadioButton", Of<CRadioButton_X>()},
           {"DigitDisplay", Of<CDigitDisplay_X>()},
           {"IncDec", Of<CIncDec>()},
           {"ScrollerButton", Of<CScrollerButton>()},
           {"Scrollbar", Of<CScroller>()},
           {"LRB", Of<CLRB_X>()},
           {"ZoomVerticesGraph", Of<ZCZoomVerticesGraph>()},
           {"MultiThumbSlider", Of<ZCMultiThumbSlider>()},
           {"ControlForAutomation", Of<CControlForAutomation_X>()},
           {"AutoTrim", Of<ZCAutoTrimButton>()},
           {"FixedStateToggleWithOff", Of<CFixedStateToggleWithOff>()},
           {"NoGUI", Of<CNoGUI>()},
           {"Arc", Of<CArc_X>()},
           {"ArcMarker", Of<CArcMarker_X>()},
           {"Bar", Of<CBar_X>()},
           {"BarMarker", Of<CBarMarker_X>()},
           {"CDummyControl", Of<CDummyControl>()},
           // Whole names, case-sensitive.
           {"textknob", kNothing},
           {"TEXTKNOB", kNothing},
           {"TextKnob ", kNothing},
           {" TextKnob", kNothing},
           {"Text", kNothing},
           {"Scroller", kNothing},
           {"ScrollBar", kNothing},
           {"vu", kNothing},
           {"slider", kNothing},
           {"Dummy", kNothing},
           {"", kNothing}},
          &CreateDefaultControls);
}

TEST_F(FactoriesTest, EveryToolbarTypeMakesItsButton)
{
    // The names that make nothing include "TextKnob", which only the control factory knows, and
    // "NextPreset2", which shows that a known beginning is not enough.
    Check({{"Switch", Of<X_CSwitchButton>()},
           {"Copy", Of<X_CCopyButton>()},
           {"Save", Of<X_CSaveButton>()},
           {"Load", Of<X_CLoadButton>()},
           {"About", Of<X_CAboutButton>()},
           {"Undo", Of<X_CUndoButton>()},
           {"Redo", Of<X_CRedoButton>()},
           {"Help", Of<X_CHelpButton>()},
           {"PluginSpecific", Of<X_CPluginSpecificButton>()},
           {"Reset", Of<CToolReset_X>()},
           {"PrevPreset", Of<X_CPrevPresetButton>()},
           {"NextPreset", Of<X_CNextPresetButton>()},
           {"switch", kNothing},
           {"Rename", kNothing},
           {"TextKnob", kNothing},
           {"NextPreset2", kNothing},
           {"", kNothing}},
          &CreateDefaultToolbarButtons);
    // Control classes are not toolbar types and the other way round.
    EXPECT_EQ(CreateDefaultControls(ZCFixedString<31>("Undo"), &gui), nullptr);
}

// An algorithm with a slider and a text knob of its own.
class AlgorithmWithSlider : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // "Slider" hides a toolkit class and "Mine" exists only here. For any other name the null
    // result leaves the choice to the toolkit's factory.
    cControl_X* CreateSpecificControls(CStandardGUI_X* gui, const ZCFixedStringBase& className) override
    {
        return className == "Slider" || className == "Mine" ? new TQTestControl(gui) : nullptr;
    }
};

// The texts go into the XML unescaped, so name and type must not contain quotes, angle brackets or
// ampersands.
std::string Controller(const char* name, const char* type)
{
    return std::string("<cCONTROLLER Name=\"") + name + "\"><Class Type=\"" + type + "\"/></cCONTROLLER>";
}

TEST_F(FactoriesTest, AGUITreeSkipsUnknownNamesAndAsksThePlugInFirst)
{
    // Declared before the GUI, so the GUI that refers to it is destroyed first.
    AlgorithmWithSlider algorithm(TestComponent(), m_Container);
    CStandardGUI_X own(m_Container, nullptr);
    // Ties the GUI to the algorithm before the tree is read; without that the algorithm's
    // CreateSpecificControls could not be asked.
    own.InitDefaultGUI(&algorithm);
    // Of the six controls, B has an unknown class and D the wrong case, so A, C, E and F remain.
    // Of the four buttons, "NoSuchButton" and "undo" drop out, and Undo and Redo remain.
    const std::string tree = std::string("<GUITree version=\"4\"><Control_List>") +
                             Controller("A", "TextKnob") + Controller("B", "NoSuchClass") +
                             Controller("C", "Slider") + Controller("D", "textknob") +
                             Controller("E", "Mine") + Controller("F", "Bar") +
                             "</Control_List><ToolBarControl_List><ToolButton type=\"Undo\"/>"
                             "<ToolButton type=\"NoSuchButton\"/><ToolButton type=\"undo\"/>"
                             "<ToolButton type=\"Redo\"/></ToolBarControl_List></GUITree>";
    // The parsed document is a temporary that ends with this statement, so all checks below work
    // on what the GUI built from it.
    own.ReadFromXML(ParseXML(tree).get());
    // Names and classes are gathered in the GUI's order, so the checks also prove that skipping an
    // entry does not reorder the rest.
    std::vector<std::string> names;
    std::vector<std::type_index> made;
    for (const cControl_X* control : own.GetControls())
    {
        names.push_back(control->GetNamePtr().c_str());
        made.push_back(Made(control));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "E", "F"}));
    EXPECT_EQ(made, (std::vector<std::type_index>{Of<CButton_X>(), Of<TQTestControl>(), Of<TQTestControl>(),
                                                  Of<CBar_X>()}))
        << "the plug-in's slider replaces the toolkit's";
    std::vector<std::type_index> buttons;
    for (const cControl_X* button : own.GetToolbarButtons())
        buttons.push_back(Made(button));
    EXPECT_EQ(buttons, (std::vector<std::type_index>{Of<X_CUndoButton>(), Of<X_CRedoButton>()}));
    // Skipped entries do not make the GUI fail to finish.
    EXPECT_EQ(0, own.FinishCreate());
    own.Dispose();
}

} // namespace
} // namespace tq_framework_test
