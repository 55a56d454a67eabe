// CToolReset_X: its parameter list and release.
#include "framework/gui/toolbar/CToolReset_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/ZCRegisterInfo.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/views/events/ZCEventData.h"

using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

// Builds registrations from the parameter names in the XML and resets them all when the mouse is
// released inside the button. The registration list links the two halves: reading fills it,
// writing saves it and the release walks it. The buffers of the single resets are joined through
// the GUI and returned as one chain.
CToolReset_X::~CToolReset_X() = default;

void CToolReset_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM* algorithm)
{
    if (!element || !algorithm)
        return;
    for (const CXMLElement* list : element->GetSubElements())
    {
        if (list->GetName() != "ParameterList")
            continue;
        for (const CXMLElement* param : list->GetSubElements())
        {
            std::string name;
            if (param->GetName() != "Param" || !param->GetAttrib("Name", name))
                continue;
            // Kept signed so that a negative index is caught before the cast; otherwise it would
            // turn into a huge unsigned number.
            const long index = algorithm->GetParamIDFromName(name.c_str());
            if (index < 0 || static_cast<unsigned long>(index) >= algorithm->GetNumParams())
                continue;
            ZCParamRegistrationData registration(algorithm, static_cast<unsigned long>(index), false,
                                                 ZCRegisterInfo());
            // The registration takes its settings from the element before it is handed to
            // Register.
            registration.ReadFromXML(param, ResourceContainer(), GetDrawableRect(),
                                     GetGUI() ? GetGUI()->GetTexturesMaster() : nullptr);
            // The GUI's callback is preferred, and the control's own serves when there is no GUI.
            Register(registration, GetGUI() ? GetGUI()->GetExecCallBack() : GetExecCallBack());
        }
    }
}

void CToolReset_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    // With no registrations no list is written, not even an empty one.
    if (!element || GetRegistrations().empty())
        return;
    CXMLElement* list = new CXMLElement("ParameterList");
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        CXMLElement* param = new CXMLElement("Param");
        registration.WriteToXML(param, GetDrawableRect());
        list->push_back(param);
    }
    element->push_back(list);
}

X_CToolbarButton::BUFFER_HEADER* CToolReset_X::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    // Runs for every release, inside or not, and before the resets.
    BaseRelease(event);
    BUFFER_HEADER* chain = nullptr;
    const ZURect<short>& r = GetDrawableRect();
    CStandardGUI_X* gui = GetGUI();
    // The GUI is required because it joins the buffers.
    if (event && gui)
    {
        const auto& p = event->GetMouseLocation();
        if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom)
        {
            for (ZCParamRegistrationData& registration : GetRegistrationsRef())
            {
                BUFFER_HEADER* buffers = registration.Reset();
                chain = gui->ChainBuffers(chain, buffers);
            }
            // Sent once per release inside, after all the registrations are reset, and also when
            // the list is empty.
            Broadcast_ExecuteReset();
        }
    }
    return chain;
}
