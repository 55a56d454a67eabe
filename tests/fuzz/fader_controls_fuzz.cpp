// A GUI tree's sliders, multi-thumb sliders, toggles, radio buttons, meters, automation-only,
// auto-trim and invisible controls as the standard GUI reads them: each finished, put on every state
// of its parameters, clicked, dragged and released at its corners and outside, given the arrow keys,
// moved, asked for its automation record, and its class element written, read by a new control and
// written again, which must give the same text from the second writing on; then the tree applied
// again as a skin.
#include "tests/fuzz/TQFuzzAlgorithm.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/components/ZefraComponentInfo.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "tests/framework/gui/sliders/TQFaderClasses.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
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
        struct
        {
            const char* name;
            int states;
        } params[] = {{"Gain", 1001}, {"Mode", 4}, {"On", 2}};
        for (const auto& p : params)
        {
            sCONTROL_PARAM param;
            param.name = p.name;
            if (p.states == 1001)
                param.SetScale(0, 1, 0.001, 1001, 0, ZCFixedString<127>("linear"), nullptr, nullptr, {}, {});
            else
                param.SetScale(0, 0, p.states, p.states, 0, ZCFixedString<127>("toggle"), nullptr, nullptr,
                               {}, {});
            for (int s = 0; s < 2; ++s)
            {
                param.state[s] = 0;
                param.realWorld[s] = param.StateToRealWorld(0);
            }
            GetParams().push_back(param);
        }
    }
};

// The fader-like classes by their tree names.
class FaderGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& name) override
    {
        return tq_faders::MakeFaderControl(name, this);
    }
};

std::string ClassText(const cControl_X& control, cALGORITHM* algorithm)
{
    XML::CXMLElement element("Class");
    control.WriteToXMLSelf(&element, algorithm);
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    return text;
}

void Drive(CStandardGUI_X& gui, cALGORITHM& algorithm)
{
    for (cControl_X* control : gui.GetControls())
    {
        for (unsigned long param = 0; param < algorithm.GetNumParams(); ++param)
            for (double state : {-5.0, 0.0, 1.0, 3.0, 500.0, 1000.0, 4000.0})
            {
                algorithm.GetParams()[param].state[0] = algorithm.GetParams()[param].state[1] = state;
                for (unsigned long r = 0; r <= control->GetRegistrations().size(); ++r)
                    control->UpdatePointerSelf(r);
            }
        const ZURect<short> r = control->GetDrawableRect();
        const ZCPoint2D<short> points[] = {
            ZCPoint2D<short>(r.left, r.top), ZCPoint2D<short>(r.right - 1, r.bottom - 1),
            ZCPoint2D<short>(r.right, r.bottom), ZCPoint2D<short>(-30000, 30000)};
        int i = 0;
        for (const ZCPoint2D<short>& p : points)
        {
            PVM::ZCEventData event;
            event.mouseLocation = p;
            event.mouseButtonPressed[i % 3] = true;
            event.keyModifiers[3] = i == 1;
            event.mouseClickCount = static_cast<ZPAPI_1_Enums::ZEClickCount>(1 + i);
            ZURect<double> limits(1000, 1000, 0, 0);
            bool hide = false;
            cALGORITHM::BUFFER_HEADER* chain = control->MouseDownSelf(&event, &limits, hide);
            algorithm.SendAndFreeBuffers(chain, 0, false);
            chain = control->MouseDragSelf(&event, 3, -3, &limits);
            algorithm.SendAndFreeBuffers(chain, 0, false);
            chain = control->MouseUpSelf(&event);
            algorithm.SendAndFreeBuffers(chain, 0, false);
            event.keyCode = static_cast<ZPAPI_1_Enums::ZEKeyCode>(ZPAPI_1_Enums::eKeyUpArrow + i);
            bool handled = false;
            chain = control->KeySelf(&event, handled);
            algorithm.SendAndFreeBuffers(chain, 0, false);
            double dh = 0;
            double dv = 0;
            control->GetDelta(p, ZCPoint2D<short>(0, 0), dh, dv);
            ++i;
        }
        ControllerAutomationInfoVer9 info;
        info.PresetForQuery(0);
        control->GetControlAutomationInfo(&info);
        control->Move(r.left + 7, r.top - 3);
        // The class element, written, read by a new control of the class and written again, gives
        // the same text from the second writing on.
        std::unique_ptr<cControl_X> copy(control->Clone());
        const std::string once = ClassText(*copy, &algorithm);
        std::string second;
        for (int round = 0; round < 2; ++round)
        {
            const std::string& text = round == 0 ? once : second;
            XML::CXMLElement root;
            XML::CXMLTreeBuilder builder(root);
            if (builder.BuildFromSingleBuffer(text.data(), text.size()) != 0)
                std::abort(); // what a control writes parses
            // The toolkit's other classes ("Dummy", graphs, text knobs …) have harnesses of their own.
            std::unique_ptr<cControl_X> fresh(gui.CreateSpecificControls(control->GetControlClass()));
            if (!fresh)
                break;
            fresh->SetDrawableRect(control->GetDrawableRect());
            fresh->ReadFromXMLSelf(&root, &algorithm);
            fresh->FinishCreateSelf();
            const std::string written = ClassText(*fresh, &algorithm);
            if (round == 0)
                second = written;
            else if (written != second)
                std::abort(); // written, read and written again: the same text
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    {
        XML::CXMLTreeBuilder builder(root);
        builder.BuildFromSingleBuffer(data, size);
    }
    ZTResContainerType container = nullptr;
    FuzzAlgorithm algorithm(ZefraComponentInfo(), container);
    {
        FaderGUI gui(container, nullptr);
        gui.InitDefaultGUI(&algorithm);
        gui.ReadFromXML(&root);
        gui.FinishCreate();
        Drive(gui, algorithm);
        gui.UpdateFromSkinXML(&root);
        Drive(gui, algorithm);
        gui.Dispose();
    }
    for (const sCONTROL_PARAM& param : algorithm.GetParams())
        if (!param.controllers.empty())
            std::abort(); // a deleted control is still called back
    return 0;
}
