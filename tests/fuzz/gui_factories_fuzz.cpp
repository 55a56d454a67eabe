// GUI-tree snippets naming arbitrary control classes and toolbar types, one name per input line:
// each name given to the two factories directly (a name outside their tables makes nothing), then a
// tree with one control and one toolbar button per name read by a standard GUI on an algorithm with
// parameters: the names no factory knows are skipped and every other one built, of the class its
// name makes; the controls are finished, pressed, dragged, released, wheeled and given keys, and once
// the GUI is gone no controller list of the algorithm keeps them. Menus go to a scripted view
// manager that dismisses them.
#include "tests/fuzz/TQFuzzAlgorithm.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/controls/ZUControlFactories.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/support/TQScriptedViewManager.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

const size_t kMaxNames = 48;
const size_t kMaxName = 40;

class FuzzAlgorithm : public TQFuzzAlgorithm
{
public:
    FuzzAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : TQFuzzAlgorithm(info, container)
    {
        AddParam("Value", 0, 1, 0.001);
        AddParam("Mode", 0, 0, 0, 4);
    }
};

// The printable characters of the text, which an attribute carries unchanged.
std::string Printable(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) < 0x7F)
            out += c;
    return out;
}

// The text escaped for an attribute.
std::string Attribute(const std::string& text)
{
    std::string out;
    XML::AppendWithDefaultEntities(out, text.data(), text.size());
    return out;
}

std::string ClassOf(const cControl_X& control)
{
    return typeid(control).name();
}

void Drive(cControl_X& control)
{
    PVM::ZCEventData event;
    event.mouseLocation = ZCPoint2D<short>(
        static_cast<short>((control.GetDrawableRect().left + control.GetDrawableRect().right) / 2),
        static_cast<short>((control.GetDrawableRect().top + control.GetDrawableRect().bottom) / 2));
    event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, true);
    cALGORITHM::BUFFER_HEADER* chains[8] = {};
    for (int clicks = 1; clicks <= 2; ++clicks)
    {
        event.SetMouseClickCount(static_cast<ZPAPI_1_Enums::ZEClickCount>(clicks));
        ZURect<double> limits(1000, 1000, 0, 0);
        bool handled = true;
        chains[0] = control.MouseDown(&event, &limits, handled);
        chains[1] = control.MouseDrag(&event, 3, -4, &limits);
        chains[2] = control.MouseWheel(&event, 0, 1, &limits);
        chains[3] = control.MouseUp(&event);
    }
    for (const ZPAPI_1_Enums::ZEKeyCode code : {ZPAPI_1_Enums::eKeyUpArrow, ZPAPI_1_Enums::eKeyLeftArrow,
                                                ZPAPI_1_Enums::eKeyReturn, ZPAPI_1_Enums::eKeyEscape})
    {
        event.SetKeyCode(code);
        event.SetKeyChar('7');
        bool handled = false;
        chains[4] = control.Key(&event, handled);
    }
    // Without an exec callback the algorithm produces no buffers.
    for (cALGORITHM::BUFFER_HEADER* chain : chains)
        if (chain != nullptr)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> names(1);
    for (size_t i = 0; i < size && names.size() <= kMaxNames; ++i)
    {
        if (data[i] == '\n')
            names.emplace_back();
        else if (names.back().size() < kMaxName)
            names.back() += static_cast<char>(data[i]);
    }
    ZTResContainerType container = nullptr;
    FuzzAlgorithm algorithm(ZefraComponentInfo(), container);
    // Menus go to a view manager with no answers: each one is dismissed.
    tq_framework_test::TQScriptedViewManager menus;
    {
        CStandardGUI_X gui(container, nullptr);
        gui.InitDefaultGUI(&algorithm);
        std::string tree = "<GUITree version=\"4\"><Control_List>";
        std::string toolbar = "<ToolBarControl_List>";
        std::vector<std::string> controls;
        std::vector<std::string> buttons;
        for (size_t i = 0; i < names.size(); ++i)
        {
            // Only what an attribute keeps as it stands reaches the tree (no blanks: the reader may trim
            // them).
            const std::string plain = Printable(names[i]);
            const std::string name = Attribute(plain);
            const ZCFixedString<31> className(plain.c_str());
            std::unique_ptr<cControl_X> control(CreateDefaultControls(className, &gui));
            std::unique_ptr<cControl_X> button(CreateDefaultToolbarButtons(className, &gui));
            if (control && control->GetGUI() != &gui)
                std::abort();
            // The GUI makes its placeholder for "Dummy" itself.
            if (!control && plain == "Dummy")
                control.reset(new CDummyControl(&gui));
            if (control)
                controls.push_back(ClassOf(*control));
            if (button)
                buttons.push_back(ClassOf(*button));
            const std::string rect = "<ControlRect left=\"" + std::to_string(10 * i) +
                                     "\" top=\"10\" width=\"30\" height=\"20\"/>";
            tree +=
                "<cCONTROLLER Name=\"C" + std::to_string(i) + "\"><Class Type=\"" + name + "\"/>" + rect +
                "<MaxSelection>3</MaxSelection><ParameterList><Param Name=\"Value\" LeadParam=\"true\" "
                "UpdateGraphics=\"true\"><RegisterType>MouseVertical</RegisterType></Param>"
                "<Param Name=\"Mode\" UpdateGraphics=\"true\"><RegisterType>MouseDown</RegisterType></Param>"
                "</ParameterList></cCONTROLLER>";
            toolbar += "<ToolButton type=\"" + name + "\" Name=\"B" + std::to_string(i) + "\">" + rect +
                       "</ToolButton>";
        }
        tree += "</Control_List>" + toolbar + "</ToolBarControl_List></GUITree>";
        XML::CXMLElement root;
        XML::CXMLTreeBuilder(root).BuildFromSingleBuffer(tree.data(), tree.size());
        gui.ReadFromXML(&root);
        // Each name the factories know is built, of its class; the others are skipped.
        if (gui.GetControls().size() != controls.size() || gui.GetToolbarButtons().size() != buttons.size())
            std::abort();
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i] != ClassOf(*gui.GetControls()[i]))
                std::abort();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] != ClassOf(*gui.GetToolbarButtons()[i]))
                std::abort();
        gui.FinishCreate();
        for (cControl_X* control : gui.GetControls())
        {
            Drive(*control);
            std::unique_ptr<cControl_X> copy(control->Clone());
            copy->FinishCreate();
        }
        gui.Dispose();
    }
    for (const sCONTROL_PARAM& param : algorithm.GetParams())
        if (!param.controllers.empty())
            std::abort(); // a deleted control is still called back
    return 0;
}
