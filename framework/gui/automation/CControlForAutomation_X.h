// CControlForAutomation_X: the GUI tree's class "ControlForAutomation": an invisible control that
// exposes its parameter to host automation, stepped exactly when the GUI tree says so.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CControlForAutomation_X : public cControl_X
{
public:
    explicit CControlForAutomation_X(CStandardGUI_X* gui) : cControl_X(gui), m_Steps(0), m_Discrete(false) {}
    CControlForAutomation_X(const CControlForAutomation_X& other) = default;
    ~CControlForAutomation_X() override;

    cControl_X* Clone() const override { return new CControlForAutomation_X(*this); }
    // "Steps" (a number) and "DiscreteStep" (present or not); neither is written back.
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // The base's record and result, with its number of states the tree's steps when discrete, else 0.
    int GetControlAutomationInfo(ControllerAutomationInfoVer9* info) override;
    // Nothing to see.
    int DrawSelf() override { return ClearRefresh(); }

    int32_t GetSteps() const { return m_Steps; }
    bool IsDiscrete() const { return m_Discrete; }

private:
    int32_t m_Steps;
    bool m_Discrete;
};
