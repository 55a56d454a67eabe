// The knob, knob-meter, scroll-bar, scroll-button and increment/decrement controls of a GUI tree:
// each made by its class name on an algorithm with a continuous, a discrete and a graph parameter,
// read (film strips, angle ranges, centres, scale marks, colours, steps), finished, written and read
// back (from the second writing on the text must stay the same), then driven: every registration's
// update, presses at points across the control (the scale-marks angle, page steps), drags with and
// without Alt, releases, repeat ticks, a clone, and the element applied again as a skin.
#include "tests/fuzz/TQFuzzAlgorithm.h"
#include "tests/fuzz/TQFuzzGUIHarness.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/incdec/CIncDec.h"
#include "framework/gui/knobs/CRotationKnob.h"
#include "framework/gui/knobs/CRotationKnobMeter.h"
#include "framework/gui/scroll/CScroller.h"
#include "framework/gui/scroll/CScrollerButton.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"
#include "tests/fuzz/TQFuzzGUITree.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

class FuzzGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& name) override
    {
        if (name == "RotationKnob")
            return new CRotationKnob(this);
        if (name == "RotationKnobMeter")
            return new CRotationKnobMeter(this);
        if (name == "Scrollbar")
            return new CScroller(this);
        if (name == "ScrollerButton")
            return new CScrollerButton(this);
        if (name == "IncDec")
            return new CIncDec(this);
        return nullptr;
    }
};

class FuzzAlgorithm : public TQFuzzAlgorithm
{
public:
    FuzzAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : TQFuzzAlgorithm(info, container)
    {
        AddParam("Gain", 0, 100, 0.01);
        AddParam("Mode", 0, 0, 0, 5);
        AddParam("Zoom", 1, 100, 0.01);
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

void Free(cALGORITHM& algorithm, cALGORITHM::BUFFER_HEADER* chain)
{
    if (chain != nullptr)
        algorithm.FreeBuffers(chain);
}

void Drive(cControl_X& control, cALGORITHM& algorithm)
{
    for (unsigned long i = 0; i < control.GetRegistrations().size(); ++i)
        control.UpdatePointer(i);
    const ZURect<short> rect = control.GetDrawableRect();
    const short points[][2] = {
        {rect.left, rect.top},
        {static_cast<short>((rect.left + rect.right) / 2), static_cast<short>(rect.top - 1)},
        {static_cast<short>((rect.left + rect.right) / 2), static_cast<short>((rect.top + rect.bottom) / 2)},
        {static_cast<short>(rect.right - 1), static_cast<short>(rect.bottom - 1)},
        {rect.right, rect.bottom}};
    for (const auto& p : points)
        for (int alt = 0; alt < 2; ++alt)
        {
            PVM::ZCEventData event;
            event.mouseLocation = ZCPoint2D<short>(p[0], p[1]);
            event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, true);
            event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
            event.SetKeyModifier(ZPAPI_1_Enums::eModifierOption, alt != 0);
            ZURect<double> limits(50000, 50000, -50000, -50000);
            bool hide = false;
            Free(algorithm, control.MouseDown(&event, &limits, hide));
            event.mouseLocation =
                ZCPoint2D<short>(static_cast<short>(p[0] + 7), static_cast<short>(p[1] - 9));
            Free(algorithm, control.MouseDrag(&event, 7, 9, &limits));
            if (auto* button = dynamic_cast<CIncDec*>(&control))
                for (int tick = 0; tick < 8; ++tick)
                    button->YourCallbackFunc();
            event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
            Free(algorithm, control.MouseUp(&event));
        }
    std::unique_ptr<cControl_X> clone(control.Clone());
    for (unsigned long i = 0; i < clone->GetRegistrations().size(); ++i)
        clone->UpdatePointer(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQFuzzGUIHarness<FuzzAlgorithm> h(data, size);
    FuzzGUI gui(h.container, nullptr);
    std::vector<const XML::CXMLElement*> elements;
    CollectControls(h.root, elements);
    for (const XML::CXMLElement* element : elements)
    {
        const XML::CXMLElement* classElement = nullptr;
        for (const XML::CXMLElement* child : element->GetSubElements())
            if (child->GetName() == "Class")
                classElement = child;
        ZCFixedString<31> type;
        if (classElement == nullptr || !classElement->GetAttrib("Type", type))
            continue;
        std::unique_ptr<cControl_X> control(gui.CreateSpecificControls(type));
        if (!control)
            continue;
        control->ReadFromXML(element, &h.algorithm, nullptr, true);
        control->FinishCreate();
        // A setting the reader normalises (a range whose end lies below a later start, a step the
        // writer rounds) reads back as one it writes: from the second writing on the text stays.
        std::string text = ClassText(*control, &h.algorithm);
        for (int round = 0; round < 2; ++round)
        {
            XML::CXMLElement written;
            XML::CXMLTreeBuilder builder(written);
            if (builder.BuildFromSingleBuffer(text.data(), text.size()) != 0)
                std::abort(); // what the control writes parses
            std::unique_ptr<cControl_X> next(gui.CreateSpecificControls(type));
            next->ReadFromXMLSelf(&written, &h.algorithm);
            next->FinishCreate();
            const std::string again = ClassText(*next, &h.algorithm);
            if (round == 1 && again != text)
                std::abort(); // the written element reads back the same
            text = again;
        }
        Drive(*control, h.algorithm);
        control->UpdateFromXMLSelf(classElement, &h.algorithm);
        control->FinishCreateSelf();
        Drive(*control, h.algorithm);
    }
    return 0;
}
