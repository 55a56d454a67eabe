// CControlForAutomation_X: the automation-only control.
#include "framework/gui/automation/CControlForAutomation_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <cstdlib>

// Reads an optional step count from the GUI tree and reports it to host automation. The count
// takes effect only together with the discrete flag; without the flag, zero states are reported.
CControlForAutomation_X::~CControlForAutomation_X() = default;

void CControlForAutomation_X::ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const zxZefraV9_7::XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Steps")
            m_Steps = static_cast<int32_t>(std::strtol(child->GetText().c_str(), nullptr, 10));
        else if (child->GetName() == "DiscreteStep")
            m_Discrete = true;
    }
}

int CControlForAutomation_X::GetControlAutomationInfo(ControllerAutomationInfoVer9* info)
{
    const int result = cControl_X::GetControlAutomationInfo(info);
    // Set after the base call, so this count is the one that stays in the record.
    if (info)
        info->fNumberOfStates = m_Discrete ? m_Steps : 0;
    return result;
}
