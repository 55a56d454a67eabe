// CZefraPluginAutomation: the automation part of a plug-in object: control values, names, display
// texts, selection and automation descriptions, answered by the instance proxy.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCChainerInstanceProxy;

class CZefraPluginAutomation : public CPluginInterface::CAutomation
{
public:
    explicit CZefraPluginAutomation(ZCChainerInstanceProxy* proxy) : m_Proxy(proxy) {}

    // The references reach the plug-in unchanged; it sends the second back with its control messages.
    int SetAutomationRefCons(int control, long first, long second) override;
    int SetControlHighlightInfo(int control, bool highlighted, bool second) override;
    int SetControllerValue(int control, double value) override;
    // At most length characters of the display text, the rest of out (length + 1 characters)
    // filled with zeros.
    int TranslateController(int control, double value, char* out, int length) override;
    int GetControlNameOfLength(int control, int length, char** out) override;
    int GetAutomatableControlsList(std::vector<ControllerAutomationInfoVer9>& list) override;
    int GetControlAutomationInfo(int control, ControllerAutomationInfoVer9* info) override;
    int GetNumberOfRegisteredParams(unsigned int which, unsigned int& out) override;
    int SetSelectedControl(unsigned int control) override;
    int SelectChildControl(unsigned int slot, unsigned int control) override;
    int GetSelectedControl(int& out) override;
    int GetNumOfSelectedControls(unsigned int& out) override;
    int GetGraphDrawInstructions(unsigned long graph, zxOGL::Utils::ZCDrawNode& node) override;
    int ProcessMixerControl(void* control) override;

private:
    ZCChainerInstanceProxy* m_Proxy;
};

} // namespace zxZefraV9_7
