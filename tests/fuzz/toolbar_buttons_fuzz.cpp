// A GUI tree's toolbar and button controls as the standard GUI reads them: every "ToolButton" made by
// its type with its rectangle, text window, state images, texts, history menu and reset parameters,
// and the "TextKnob" and "DigitDisplay" controls. Each button is written, read by a second GUI and
// written again, which must give the same text from the second writing on; then pressed, dragged
// and released inside and outside, given texts by index, asked for its draw instructions, and the
// tree applied again as a skin. Without a view manager every menu fails, which must change nothing.
#include "tests/fuzz/TQFuzzAlgorithm.h"
#include "tests/fuzz/TQFuzzGUIHarness.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/buttons/CDigitDisplay_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/toolbar/X_CToolbarButton.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

namespace
{

class FuzzAlgorithm : public TQFuzzAlgorithm
{
public:
    FuzzAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : TQFuzzAlgorithm(info, container)
    {
        AddParam("Gain", 0, 1, 0.001);
        AddParam("Pan", 0, 1, 0.001);
    }
};

std::string Toolbar(const CStandardGUI_X& gui, cALGORITHM* algorithm)
{
    XML::CXMLElement list("ToolBarControl_List");
    for (const cControl_X* button : gui.GetToolbarButtons())
        button->WriteToolButtonXML(&list, algorithm);
    std::string text;
    XML::AppendXMLToString(text, list, false, false, 0);
    return text;
}

XML::CXMLElement Parse(const std::string& text)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(text.data(), text.size()) != 0)
        std::abort(); // what the buttons write parses
    return root;
}

// The written toolbar as a tree the GUI reads.
std::string AsTree(const std::string& toolbar)
{
    return "<GUITree version=\"4\">" + toolbar + "</GUITree>";
}

void Drive(CStandardGUI_X& gui)
{
    for (cControl_X* control : gui.GetToolbarButtons())
    {
        auto* button = dynamic_cast<X_CToolbarButton*>(control);
        if (!button)
            std::abort(); // the toolbar holds toolbar buttons only
        const ZURect<short>& r = button->GetDrawableRect();
        for (int inside = 0; inside < 2; ++inside)
        {
            PVM::ZCEventData event;
            event.mouseLocation =
                inside ? ZCPoint2D<short>(r.left, r.top) : ZCPoint2D<short>(r.right, r.bottom);
            event.mouseButtonPressed[0] = true;
            event.keyModifiers[0] = inside == 1;
            event.mouseClickCount = static_cast<ZPAPI_1_Enums::ZEClickCount>(inside ? 4 : 1);
            bool hide = true;
            cALGORITHM::BUFFER_HEADER* chain = button->MouseDownSelf(&event, nullptr, hide);
            if (chain)
                std::abort(); // no host to make buffers
            button->MouseDragSelf(&event, 1, 1, nullptr);
            button->MouseUpSelf(&event);
            if (button->IsBusy() || button->GetBMPMode() != X_CToolbarButton::eBmpIdle)
                std::abort(); // a finished click leaves the button idle
        }
        for (unsigned index : {0u, 1u, 7u})
            button->UpdateTextIndex(index);
        button->UpdateText(nullptr);
        button->UpdateText("B: Live*");
        zxOGL::Utils::ZCDrawNode node;
        button->GetDrawInstructions(node);
        if (node.m_Children.size() > 2)
            std::abort(); // at most one image node and the text window
    }
    for (cControl_X* control : gui.GetControls())
        if (auto* digits = dynamic_cast<CDigitDisplay_X*>(control))
        {
            std::string text;
            uint16_t status = 0;
            for (const char* value : {"", "-3.5", "0.5", "25", "123456789012345678901234567890123456"})
            {
                digits->ComposeText(value, text, status);
                if (text.size() > std::size_t{31} + 1 + digits->GetMaximumDisplayDigits())
                    std::abort(); // sign, zeros and padding stay within the maximum
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQFuzzGUIHarness<FuzzAlgorithm> h(data, size);
    std::string second;
    {
        CStandardGUI_X gui(h.container, nullptr);
        gui.InitDefaultGUI(&h.algorithm);
        gui.ReadFromXML(&h.root);
        const XML::CXMLElement once = Parse(AsTree(Toolbar(gui, &h.algorithm)));
        CStandardGUI_X next(h.container, nullptr);
        next.InitDefaultGUI(&h.algorithm);
        next.ReadFromXML(&once);
        second = Toolbar(next, &h.algorithm);
        const XML::CXMLElement twice = Parse(AsTree(second));
        CStandardGUI_X third(h.container, nullptr);
        third.InitDefaultGUI(&h.algorithm);
        third.ReadFromXML(&twice);
        if (Toolbar(third, &h.algorithm) != second)
            std::abort(); // the written buttons read back the same
        Drive(gui);
        // The tree once more as a skin over the GUI it built.
        gui.UpdateFromSkinXML(&h.root);
        Drive(gui);
        gui.Dispose();
        next.Dispose();
        third.Dispose();
    }
    h.CheckNoControlLeft();
    return 0;
}
