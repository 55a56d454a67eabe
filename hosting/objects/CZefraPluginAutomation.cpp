// The automation part of a plug-in object.
#include "hosting/objects/CZefraPluginAutomation.h"

#include "hosting/instances/ZCChainerInstanceProxy.h"

#include <cstring>

namespace zxZefraV9_7
{

// Passes the engine's automation calls on to the instance proxy, either through a proxy method of
// its own or as an info query named by a four-character selector. The int results are the proxy's,
// handed back as they come, while values travel through the out parameters. Only
// TranslateController and GetControlAutomationInfo do work of their own, on the caller's buffer
// and record.
int CZefraPluginAutomation::SetAutomationRefCons(int control, long first, long second)
{
    return m_Proxy->SetAutomationRefCons(control, first, second);
}

int CZefraPluginAutomation::SetControlHighlightInfo(int control, bool highlighted, bool second)
{
    return m_Proxy->SetControlHighlightInfo(control, highlighted, second);
}

int CZefraPluginAutomation::SetControllerValue(int control, double value)
{
    return m_Proxy->SetControllerValue(control, value);
}

int CZefraPluginAutomation::TranslateController(int control, double value, char* out, int length)
{
    ZCFixedString<127> text;
    const int err = m_Proxy->TranslateController(control, value, text);
    // The copy does not depend on err, so out ends up terminated even when the proxy reports an
    // error. A negative length must stay out, as the cast to size_t would turn it into a huge
    // count.
    if (out != nullptr && length >= 0)
    {
        // strncpy writes no terminator when the text fills the count, hence the next line: with
        // length 4, "-12.5" becomes "-12." and out[4] the zero.
        std::strncpy(out, text.c_str(), static_cast<size_t>(length));
        out[length] = 0;
    }
    return err;
}

int CZefraPluginAutomation::GetControlNameOfLength(int control, int length, char** out)
{
    return m_Proxy->GetControlNameOfLength(control, length, out);
}

int CZefraPluginAutomation::GetAutomatableControlsList(std::vector<ControllerAutomationInfoVer9>& list)
{
    return m_Proxy->GetAutomatableControlsList(list);
}

int CZefraPluginAutomation::GetControlAutomationInfo(int control, ControllerAutomationInfoVer9* info)
{
    if (info == nullptr)
        return eMemNullPointer;
    // The query's extra argument is 0, so the control's index travels inside the record and must
    // be set before the call.
    info->fControlIndex = control;
    return m_Proxy->GetPluginInfo(ZTGetPluginInfo_selector<void*>(ZPAPI_1::MakeFourCC('c', 'a', 'u', 'i')),
                                  static_cast<void*>(info), 0);
}

int CZefraPluginAutomation::GetNumberOfRegisteredParams(unsigned int which, unsigned int& out)
{
    // The extra argument carries which; out receives the answer.
    return m_Proxy->GetPluginInfo(
        ZTGetPluginInfo_selector<unsigned int>(ZPAPI_1::MakeFourCC('r', 'g', 'p', 'r')), out,
        static_cast<long>(which));
}

int CZefraPluginAutomation::SetSelectedControl(unsigned int control)
{
    return m_Proxy->SetPluginInfo(
        ZTSetPluginInfo_selector<unsigned int>(ZPAPI_1::MakeFourCC('s', 'c', 't', 'r')), control, 0);
}

int CZefraPluginAutomation::SelectChildControl(unsigned int slot, unsigned int control)
{
    return m_Proxy->SelectChildControl(slot, control);
}

int CZefraPluginAutomation::GetSelectedControl(int& out)
{
    return m_Proxy->GetPluginInfo(ZTGetPluginInfo_selector<int>(ZPAPI_1::MakeFourCC('C', 't', 'r', 'l')), out,
                                  0);
}

int CZefraPluginAutomation::GetNumOfSelectedControls(unsigned int& out)
{
    return m_Proxy->GetPluginInfo(
        ZTGetPluginInfo_selector<unsigned int>(ZPAPI_1::MakeFourCC('s', 'e', 'l', 'c')), out, 0);
}

int CZefraPluginAutomation::GetGraphDrawInstructions(unsigned long graph, zxOGL::Utils::ZCDrawNode& node)
{
    return m_Proxy->GetGraphDrawInstructions(graph, node);
}

int CZefraPluginAutomation::ProcessMixerControl(void* control)
{
    return m_Proxy->ProcessMixerControl(control);
}

} // namespace zxZefraV9_7
