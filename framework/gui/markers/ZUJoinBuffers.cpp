// Joining a control's buffer chains.
#include "framework/gui/markers/ZUJoinBuffers.h"

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"

// Hands back the other chain when one is null, so an algorithm is needed just for two real chains.
// The GUI's algorithm has precedence; without it the registrations are searched in list order for
// the first that has an algorithm.
cALGORITHM::BUFFER_HEADER* JoinControlBuffers(cControl_X& control, cALGORITHM::BUFFER_HEADER* first,
                                              cALGORITHM::BUFFER_HEADER* second)
{
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    CStandardGUI_X* gui = control.GetGUI();
    if (gui != nullptr && gui->GetAlgorithm() != nullptr)
        return gui->ChainBuffers(first, second);
    for (const ZCParamRegistrationData& registration : control.GetRegistrations())
        if (registration.GetAlgorithm() != nullptr)
            return registration.GetAlgorithm()->ChainBufs(first, second);
    return first;
}
