// The core part of a plug-in object.
#include "hosting/objects/CZefraPluginCore.h"

#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"

namespace zxZefraV9_7
{

// Answers the engine's core calls by forwarding them to the instance proxy, in two styles. Plain
// getters go through InfoInt or InfoBool, which put a default in a local, let the proxy overwrite
// it and return it; the query's result code is dropped, so a query that writes nothing yields the
// default. Other methods hand back the proxy's own result and use out parameters for values.
// GetSpeakerArrangement combines several queries into one answer.
int CZefraPluginCore::InfoInt(uint32_t selector, int preset, long extra)
{
    int value = preset;
    m_Proxy->GetPluginInfo(ZTGetPluginInfo_selector<int>(selector), value, extra);
    return value;
}

// Works as InfoInt does, with false as the fixed default, so a false answer can also mean that the
// plug-in gave none.
bool CZefraPluginCore::InfoBool(uint32_t selector)
{
    bool value = false;
    m_Proxy->GetPluginInfo(ZTGetPluginInfo_selector<bool>(selector), value, 0);
    return value;
}

int CZefraPluginCore::GetSideChainChannels()
{
    // GetSpeakerArrangement sends this same query to take the side chains off the input count.
    return InfoInt(ZPAPI_1::MakeFourCC('n', 's', 'c', 'i'), 0);
}
int CZefraPluginCore::GetInputChannels()
{
    return InfoInt(ZPAPI_1::MakeFourCC('i', 'n', 'p', 'u'), 0);
}
int CZefraPluginCore::GetOutputChannels()
{
    return InfoInt(ZPAPI_1::MakeFourCC('o', 'u', 't', 'p'), 0);
}
int CZefraPluginCore::GetMaxNumOfChannels()
{
    return InfoInt(ZPAPI_1::MakeFourCC('m', 'n', 'c', 'h'), 0);
}
int CZefraPluginCore::GetChainerNumOutputs(unsigned long& out)
{
    return m_Proxy->GetChainerNumOutputs(out);
}

unsigned long CZefraPluginCore::GetParamIDFromName(ZCFixedString<127>& name)
{
    unsigned long value = 0;
    // The name goes in as the address of its characters, held in the long extra argument; this
    // compiles only where a long is wide enough for a pointer. An unanswered query leaves 0.
    m_Proxy->GetPluginInfo(ZCGetPluginInfo_size_t_selector(ZPAPI_1::MakeFourCC('p', 'i', 'f', 'n')), value,
                           reinterpret_cast<long>(name.c_str()));
    return value;
}

int CZefraPluginCore::GetControlIndexByName(const char* name)
{
    // The preset is -1 because 0 could be a real index: a caller can tell an unanswered query from
    // the first control.
    return InfoInt(ZPAPI_1::MakeFourCC('I', 'f', 'r', 'N'), -1, reinterpret_cast<long>(name));
}

int CZefraPluginCore::GetLatency()
{
    return InfoInt(ZPAPI_1::MakeFourCC('d', 'l', 'a', 'y'), 0);
}
bool CZefraPluginCore::GetIsMIDIListener()
{
    return InfoBool(ZPAPI_1::MakeFourCC('i', 's', 'm', 'l'));
}
bool CZefraPluginCore::GetIsMidiRealtime()
{
    return InfoBool(ZPAPI_1::MakeFourCC('i', 's', 'm', 'r'));
}
bool CZefraPluginCore::GetIsMIDIBroadcaster()
{
    return InfoBool(ZPAPI_1::MakeFourCC('i', 's', 'm', 'b'));
}

bool CZefraPluginCore::IsChainerProcessingAudio()
{
    // Preset to false because the proxy's result is dropped: a failed call then reads as not
    // processing.
    bool processing = false;
    m_Proxy->IsChainerProcessingAudio(processing);
    return processing;
}

double CZefraPluginCore::GetMaxSampleRate()
{
    // Asked for as an int and widened afterwards, so the answer is a whole number, and 0 when the
    // plug-in gives none.
    return static_cast<double>(InfoInt(ZPAPI_1::MakeFourCC('m', 'a', 'x', 'r'), 0));
}
bool CZefraPluginCore::GetIsBypass()
{
    return InfoBool(ZPAPI_1::MakeFourCC('b', 'y', 'p', 's'));
}

int CZefraPluginCore::GetDelayInfo(ZCDelayInfo& info)
{
    // The record's address is the value of this query, and the return is the result code, not a
    // delay.
    return m_Proxy->GetPluginInfo(ZTGetPluginInfo_selector<void*>(ZPAPI_1::MakeFourCC('d', 'e', 'l', 'i')),
                                  static_cast<void*>(&info), 0);
}

const ZCFixedStringBase& CZefraPluginCore::GetShortName()
{
    return m_Proxy->GetShortName();
}
ZCFourCC CZefraPluginCore::GetChainerType()
{
    return m_Proxy->SubComponentType();
}
int CZefraPluginCore::GetChainerOutputsOffsets(char* out)
{
    return m_Proxy->GetChainerOutputsOffsets(out);
}
int CZefraPluginCore::GetControlInfoByControlID(const char* id, char* out)
{
    return m_Proxy->GetControlInfoByControlID(id, out);
}
int CZefraPluginCore::GetChainerMixMatrixOffset(int& out)
{
    return m_Proxy->GetChainerMixMatrixOffset(out);
}
int CZefraPluginCore::GetMixerParamListFromChainer(char* out)
{
    return m_Proxy->GetMixerParamListFromChainer(out);
}
int CZefraPluginCore::GetPluginCategories(Utils::ZCStMemObj& out)
{
    return m_Proxy->GetPluginCategories(out);
}

int CZefraPluginCore::GetPluginsForCategory(unsigned int category, const Utils::ZCStMemObj& zpapis,
                                            Utils::ZCStMemObj& out)
{
    return m_Proxy->GetPluginsForCategory(category, zpapis, out);
}

int CZefraPluginCore::IsSlotPopulated(unsigned int slot, bool& out)
{
    return m_Proxy->IsSlotPopulated(slot, out);
}
int CZefraPluginCore::RegisterForPluginsMeters(bool on)
{
    return m_Proxy->RegisterForPluginsMeters(on);
}
int CZefraPluginCore::SetBypass(bool on)
{
    return m_Proxy->SetBypass(on);
}
int CZefraPluginCore::SetSampleRate(double rate)
{
    return m_Proxy->ChangeSampleRate(static_cast<int>(rate));
}

int CZefraPluginCore::SetDelay(int delay)
{
    // The delay is written under 'sdly', while GetLatency reads 'dlay': two separate selectors, so
    // neither method can stand in for the other's query.
    return m_Proxy->SetPluginInfo(ZTSetPluginInfo_selector<int>(ZPAPI_1::MakeFourCC('s', 'd', 'l', 'y')),
                                  delay, 0);
}

int CZefraPluginCore::SetMute(bool on)
{
    return m_Proxy->SetMute(on);
}
int CZefraPluginCore::SetOutputMute(bool on)
{
    return m_Proxy->SetOutputMute(on);
}
int CZefraPluginCore::SetProcessActive(bool on)
{
    return m_Proxy->SetProcessActive(on);
}
int CZefraPluginCore::SetChainerOutputsOffset(int a, int b)
{
    return m_Proxy->SetChainerOutputsOffset(a, b);
}
int CZefraPluginCore::SetChainerInputsOffset(int a, int b)
{
    return m_Proxy->SetChainerInputsOffset(a, b);
}
int CZefraPluginCore::SetChainerSideChainOffset(int a, int b)
{
    return m_Proxy->SetChainerSideChainOffset(a, b);
}
int CZefraPluginCore::SetChainerNumOfSideChains(int count)
{
    return m_Proxy->SetChainerNumOfSideChains(count);
}
int CZefraPluginCore::SetChainerInternalChannelsOffset(int offset)
{
    return m_Proxy->SetChainerInternalChannelsOffset(offset);
}
int CZefraPluginCore::SetChainerConfigData(ZSConfigData& data)
{
    // The interface takes a reference and the proxy a pointer, so the proxy is given the address
    // of the caller's own record, not of a copy.
    return m_Proxy->SetChainerConfigData(&data);
}
int CZefraPluginCore::SetAssignmentSources(const char* sources)
{
    return m_Proxy->SetAssignmentSources(sources);
}
int CZefraPluginCore::RemoveAssignmentSources(const char* sources)
{
    return m_Proxy->RemoveAssignmentSources(sources);
}
int CZefraPluginCore::SetAssignmentDestination(const char* destination)
{
    return m_Proxy->SetAssignmentDestination(destination);
}
int CZefraPluginCore::RemoveAssignmentDestination(const char* destination)
{
    return m_Proxy->RemoveAssignmentDestination(destination);
}

int CZefraPluginCore::LoadPluginToChainerSlot(const ZSPluginLoadData* data)
{
    // The cast changes only the pointer's type: the record's bytes are neither converted nor
    // copied here, and a null pointer is passed on as it is.
    return m_Proxy->LoadPluginToChainerSlot(reinterpret_cast<const char*>(data));
}

int CZefraPluginCore::RemovePluginFromChainerSlot(unsigned int slot)
{
    return m_Proxy->RemovePluginFromChainerSlot(slot);
}
int CZefraPluginCore::UpdateDisplayOfNonChainerParams()
{
    return m_Proxy->UpdateDisplayOfNonChainerParams();
}
int CZefraPluginCore::SetChainerInfo(unsigned int selector, void* info)
{
    // The selector and the untyped pointer go on unchecked, so the caller must pair each selector
    // with the kind of record it expects.
    return m_Proxy->SetChainerInfo(selector, info);
}
int CZefraPluginCore::GetChainerInfo(unsigned int selector, void* info)
{
    return m_Proxy->GetChainerInfo(selector, info);
}
int CZefraPluginCore::ForceDoIdle()
{
    return m_Proxy->ForceDoIdle();
}

// The type of the value picks the overload, and with it the selector type the proxy sees. A
// pointer to const does not convert to void* but does convert to bool, so such an argument would
// choose the bool overload.
int CZefraPluginCore::SetPluginInfo(unsigned int pointerSelector, void* value, long extra)
{
    return m_Proxy->SetPluginInfo(ZTSetPluginInfo_selector<void*>(pointerSelector), value, extra);
}

int CZefraPluginCore::SetPluginInfo(unsigned int intSelector, int value, long extra)
{
    // A plain literal 0 comes here, as int is its exact type; a null pointer value needs nullptr
    // or a cast.
    return m_Proxy->SetPluginInfo(ZTSetPluginInfo_selector<int>(intSelector), value, extra);
}

int CZefraPluginCore::SetPluginInfo(unsigned int boolSelector, bool value, long extra)
{
    // Reached by a real bool; an int 1 would go out under the int selector type instead.
    return m_Proxy->SetPluginInfo(ZTSetPluginInfo_selector<bool>(boolSelector), value, extra);
}

int CZefraPluginCore::GetChildBypass(unsigned int slot, bool& out)
{
    return m_Proxy->GetChildBypass(slot, out);
}
int CZefraPluginCore::SetChildBypass(unsigned int slot, bool on)
{
    return m_Proxy->SetChildBypass(slot, on);
}
ZefraComponentInfo CZefraPluginCore::GetZefraComponentInfo()
{
    return m_Proxy->GetZefraComponentInfo();
}
int CZefraPluginCore::GetChildInfo(int slot, void* info, short selector)
{
    return m_Proxy->GetChildInfo(slot, info, selector);
}
int CZefraPluginCore::SetChildHotPlugin(int slot, int number)
{
    return m_Proxy->SetChildHotPlugin(slot, number);
}
int CZefraPluginCore::RemoveChildHotPlugin(int slot)
{
    return m_Proxy->RemoveChildHotPlugin(slot);
}
int CZefraPluginCore::SetChildRecallSafe(int slot, bool on)
{
    return m_Proxy->SetChildRecallSafe(slot, on);
}
int CZefraPluginCore::EnableChildSideChain(int slot, bool on)
{
    return m_Proxy->EnableChildSideChain(slot, on);
}
int CZefraPluginCore::ProcessMixerControl(void* control)
{
    return m_Proxy->ProcessMixerControl(control);
}

// Takes the plug-in's own arrangement when it is non-zero and otherwise derives one from the
// channel count. Zero is thus both the plug-in's way of giving none and the final answer when the
// count is neither 1 nor 2.
int CZefraPluginCore::GetSpeakerArrangement(int stemType)
{
    const int inputs = GetInputChannels();
    const int outputs = GetOutputChannels();
    if (stemType != 0)
    {
        const int own = InfoInt(ZPAPI_1::MakeFourCC('o', 's', 't', 'm'), 0);
        if (own != 0)
            return own;
        // Output channels count in full: 2 gives 101, 1 gives 100, and 6 gives 0.
        return outputs == 2 ? 101 : outputs == 1 ? 100 : 0;
    }
    const int own = InfoInt(ZPAPI_1::MakeFourCC('i', 's', 't', 'm'), 0);
    // Queried before own is tested, though only the fallback below uses it.
    const int sideChains = InfoInt(ZPAPI_1::MakeFourCC('n', 's', 'c', 'i'), 0);
    if (own != 0)
        return own;
    // Side chains are part of the input count and must come off first: 3 inputs with 1 side chain
    // leave 2, so 101, and 2 inputs with 1 side chain leave 1, so 100. Without the subtraction the
    // second case would pass for stereo.
    const int main = inputs - sideChains;
    return main == 2 ? 101 : main == 1 ? 100 : 0;
}

} // namespace zxZefraV9_7
