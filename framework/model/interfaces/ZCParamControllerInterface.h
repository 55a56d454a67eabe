// ZCParamControllerInterface: what a parameter asks of a control registered on it. The GUI
// toolkit's control base implements it, so the model never includes the toolkit.
#pragma once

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
};
