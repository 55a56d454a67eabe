// CStandardGUI_X: rebinding the controls of a link group's members when the group is switched.
#include "framework/gui/host/CStandardGUI_X.h"

#include "framework/gui/controls/cControl_X.h"
#include "framework/model/algorithm/cALGORITHM.h"

#include <algorithm>

// Rebuilds the extra registrations of controls whose first registration is bound to a member.
// Switched on, with members 3, 5 and 8, a control on 5 ends with 5, 3, 8; switched off, it keeps 5
// alone.
void CStandardGUI_X::RebindLinkGroupControls(const std::vector<unsigned long>& members, bool active)
{
    for (cControl_X* control : m_Controls)
    {
        if (control == nullptr || control->GetRegistrations().empty())
            continue;
        const ZCParamRegistrationData& first = control->GetRegistrations().front();
        if (!first.IsBound())
            continue;
        const unsigned long own = first.GetRegisteredParam();
        if (std::find(members.begin(), members.end(), own) == members.end())
            continue;
        // Removing index 1 repeatedly keeps the lead registration and prevents duplicates on a
        // repeated switch.
        while (control->GetRegistrations().size() > 1)
            control->UnRegister(1);
        if (!active || control->GetRegistrations().size() != 1)
            continue;
        // A copy, because Register may grow the vector and leave a reference dangling.
        const ZCParamRegistrationData lead = control->GetRegistrations().front();
        cALGORITHM* algorithm = lead.GetAlgorithm();
        for (unsigned long member : members)
        {
            if (member == own)
                continue;
            ZCParamRegistrationData registration(algorithm, member, lead.GetUpdateGraphics(),
                                                 lead.GetRegisterInfo());
            control->Register(registration, algorithm->GetExecCallBack());
        }
    }
}
