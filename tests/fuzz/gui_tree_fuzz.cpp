// A plug-in's GUI tree as the standard GUI reads it: controls made by class with their names expanded,
// the control order with its placeholders, the tab ring, view rectangles, pictures and flags; the
// controls finished; the tree written and read back twice: the writer leaves out what reads as
// nothing (pictures without a resource, then their empty lists), so from the second writing on the
// text must stay the same. Each control element is also read by a control on an algorithm with
// parameters: its registrations are bound, written and read back to the same parameter list, driven
// by every gesture, and once the controls are gone no controller list of the algorithm keeps them.
#include "tests/fuzz/TQFuzzAlgorithm.h"
#include "tests/fuzz/TQFuzzGUIHarness.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"
#include "tests/fuzz/TQFuzzGUITree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

namespace
{

using FuzzControl = TQFuzzControl;

class FuzzGUI : public TQFuzzTestControlGUI<CStandardGUI_X>
{
public:
    using TQFuzzTestControlGUI<CStandardGUI_X>::TQFuzzTestControlGUI;
    void PrepareAll()
    {
        PrepareTabOrder();
        PrepareControlOrder();
        for (cControl_X* control : GetControls())
            control->FinishCreate();
        BuildSelectableList();
        PrepereCurrSelectedList();
    }
};

// An algorithm with a continuous, a discrete and a dragged parameter, and nothing to compute.
class FuzzAlgorithm : public TQFuzzAlgorithm
{
public:
    FuzzAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : TQFuzzAlgorithm(info, container)
    {
        AddParam("Gain", 0, 1, 0.001);
        AddParam("Mode", 0, 0, 0, 4);
        AddParam("Drag", 0, 1, 0.001, 0, sCONTROL_PARAM::kDrag);
    }
};

std::string ParameterList(const cControl_X& control, cALGORITHM* algorithm)
{
    XML::CXMLElement element("cCONTROLLER");
    control.WriteToXML(&element, algorithm);
    std::string text;
    for (const XML::CXMLElement* child : element.GetSubElements())
        if (child->GetName() == "ParameterList")
            XML::AppendXMLToString(text, *child, false, false, 0);
    return text;
}

void DriveRegistrations(cControl_X& control)
{
    static const bool keys[4] = {false, false, false, false};
    control.RegisterFromParamArrayRegData(ZCFixedString<127>("Bands"), 0);
    for (ZCParamRegistrationData& registration : control.GetRegistrationsRef())
    {
        for (int type = 0; type < eNumRegisterTypes; ++type)
        {
            registration.OffsetParamValue(3, static_cast<ERegisterType>(type),
                                          registration.GetRegisterInfo().m_Modifiers);
            registration.SetParamValue(500, static_cast<ERegisterType>(type), keys);
        }
        registration.OffsetParamValueToNextDifferentValue(1, eRegNone, keys);
        registration.FinishDragParam();
        registration.Touch();
        registration.Release();
        registration.Reset();
        registration.UpdateValue();
        registration.UpdateLabel();
        registration.UpdateUnits();
        registration.GetParamCurrentImage();
    }
    for (unsigned long i = 0; i < control.GetRegistrations().size(); ++i)
        control.UpdatePointer(i);
    control.Move(5, 7);
    control.Resize(20, 30);
    control.DoYouIntersect(ZURect<short>(0, 0, 100, 100), nullptr);
    control.ChgRegister(
        control.GetRegistrations().empty() ? nullptr : control.GetRegistrations()[0].GetAlgorithm(), 0, 1, 1);
    if (!control.GetRegistrations().empty())
        control.UnRegister(0);
}

void ReadRegistrations(const XML::CXMLElement& root, CStandardGUI_X& gui)
{
    ZTResContainerType container = nullptr;
    FuzzAlgorithm algorithm(ZefraComponentInfo(), container);
    std::vector<const XML::CXMLElement*> elements;
    CollectControls(root, elements);
    for (const XML::CXMLElement* element : elements)
    {
        FuzzControl control(&gui);
        control.ReadFromXML(element, &algorithm, nullptr, true);
        // Like the tree, the parameter list reads back the same from its second writing on (a
        // rectangle the writer cannot express reads back as one it can).
        FuzzControl second(&gui);
        {
            XML::CXMLElement written("cCONTROLLER");
            control.WriteToXML(&written, &algorithm);
            second.ReadFromXML(&written, &algorithm, nullptr, true);
        }
        const std::string text = ParameterList(second, &algorithm);
        {
            FuzzControl third(&gui);
            XML::CXMLElement written("cCONTROLLER");
            second.WriteToXML(&written, &algorithm);
            third.ReadFromXML(&written, &algorithm, nullptr, true);
            if (ParameterList(third, &algorithm) != text)
                std::abort(); // the written registrations read back the same
            DriveRegistrations(third);
        }
        DriveRegistrations(second);
        DriveRegistrations(control);
    }
    AbortIfAControlIsLeft(algorithm);
}

std::string Written(const CStandardGUI_X& gui)
{
    XML::CXMLElement root("GUITree");
    gui.WriteToXML(&root);
    std::string text;
    XML::AppendXMLToString(text, root, false, false, 0);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQFuzzGUIInput h(data, size);
    std::string first;
    {
        FuzzGUI gui(h.container, nullptr);
        gui.ReadFromXML(&h.root);
        gui.PrepareAll();
        first = Written(gui);
        ReadRegistrations(h.root, gui);
    }
    std::string previous = first;
    for (int round = 0; round < 2; ++round)
    {
        XML::CXMLElement again;
        {
            XML::CXMLTreeBuilder builder(again);
            if (builder.BuildFromSingleBuffer(previous.data(), previous.size()) != 0)
                std::abort(); // what the GUI writes parses
        }
        FuzzGUI next(h.container, nullptr);
        next.ReadFromXML(&again);
        next.PrepareAll();
        const std::string written = Written(next);
        if (round == 1 && written != previous)
            std::abort(); // the written tree reads back the same
        previous = written;
    }
    return 0;
}
