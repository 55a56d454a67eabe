// CToolReset_X: the "Reset" button of the toolbar: a release inside resets every parameter of its
// "ParameterList" to its reset state and sends the reset command.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class CToolReset_X : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~CToolReset_X() override;
    cControl_X* Clone() const override { return new CToolReset_X(*this); }

    // Each "Param" of each "ParameterList" naming a parameter of the algorithm becomes a
    // registration; other names are skipped.
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // A "ParameterList" with one "Param" per registration, when there is one.
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    // The chained coefficient buffers of the reset, for the GUI to send.
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
