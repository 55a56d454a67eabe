// ZCParamControllerInterface: what a parameter asks of a control registered on it. The GUI
// toolkit's control base implements it, so the model never includes the toolkit.
#pragma once

#include "foundation/base/ZCFixedString.h"

class ZCParamControllerInterface
{
public:
    virtual ~ZCParamControllerInterface() = default;

    // The parameter's value changed to the state (0 to 1000) from outside the control.
    virtual void NotifySetControlValue(unsigned long paramIndex, double state) = 0;
    virtual void NotifyTouch(unsigned long paramIndex) = 0;
    virtual void NotifyRelease(unsigned long paramIndex) = 0;
    // The control redraws from the parameter's current state.
    virtual void UpdatePointer(unsigned long paramIndex) = 0;
    // The parameter's disabled mode changed.
    virtual void UpdateDisabledMode(unsigned long paramIndex) = 0;

    // The control's registrations as the algorithm's sub-view binding reads them: their count, the
    // parameter-array name of one (empty once bound or for none) and its parameter (-1 unbound).
    virtual unsigned long GetNumParamRegistrations() const { return 0; }
    virtual const char* GetParamRegistrationArrayName(unsigned long) const { return ""; }
    virtual unsigned long GetParamRegistrationParam(unsigned long) const
    {
        return static_cast<unsigned long>(-1);
    }
    // The parameter of the lead registration; -1 without one.
    virtual long GetLeadParamIndex() const { return -1; }
    // Binds the first unbound registration of the array to the parameter: 0, or -1 for none.
    virtual int RegisterFromParamArrayRegData(const zxZefraV9_7::ZCFixedString<127>&, unsigned long)
    {
        return -1;
    }
};
