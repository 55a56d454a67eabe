// CZefraPluginCore: the core part of a plug-in object: channels, latency, processing states and the
// chainer's control, answered by the instance proxy (info queries with their defaults).
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

// Declares the core part as a thin layer between the engine's interface and one instance proxy. It
// stores two pointers and no plug-in values, so the queries sent to the proxy are answered afresh
// at each call. Getters that return a value directly hide a failed query behind a default, whereas
// methods returning int beside an out parameter report the proxy's result code. The proxy must
// therefore outlive this object.
class ZCChainerInstanceProxy;

class CZefraPluginCore : public CPluginInterface::CCore
{
public:
    // Stores both pointers without taking ownership; the class deletes neither. The proxy must not
    // be null, since the methods use it without a check.
    CZefraPluginCore(ZCChainerInstanceProxy* proxy, CPluginInterface::ProcessObjects* objects)
        : m_Proxy(proxy), m_ProcessObjects(objects)
    {
    }

    int GetSideChainChannels() override;
    int GetInputChannels() override;
    int GetOutputChannels() override;
    int GetMaxNumOfChannels() override;
    // Unlike the channel getters above, the returned int is a result code and the count arrives in
    // out.
    int GetChainerNumOutputs(unsigned long& out) override;
    unsigned long GetParamIDFromName(ZCFixedString<127>& name) override;
    // Returns -1 when the query is not answered, so check for it before using the result as an
    // index.
    int GetControlIndexByName(const char* name) override;
    int GetLatency() override;
    bool GetIsMIDIListener() override;
    bool GetIsMidiRealtime() override;
    bool GetIsMIDIBroadcaster() override;
    bool IsChainerProcessingAudio() override;
    double GetMaxSampleRate() override;
    double GetSampleRate() override { return 0.0; }
    bool GetIsBypass() override;
    int GetDelayInfo(ZCDelayInfo& info) override;
    const ZCFixedStringBase& GetShortName() override;
    ZCFourCC GetChainerType() override;
    int GetChainerOutputsOffsets(char* out) override;
    int GetControlInfoByControlID(const char* id, char* out) override;
    int GetChainerMixMatrixOffset(int& out) override;
    int GetMixerParamListFromChainer(char* out) override;
    int GetPluginCategories(Utils::ZCStMemObj& out) override;
    int GetPluginsForCategory(unsigned int category, const Utils::ZCStMemObj& zpapis,
                              Utils::ZCStMemObj& out) override;
    int IsSlotPopulated(unsigned int slot, bool& out) override;
    int RegisterForPluginsMeters(bool on) override;
    int SetBypass(bool on) override;
    // The rate's fraction is dropped.
    int SetSampleRate(double rate) override;
    int SetDelay(int delay) override;
    int SetMute(bool on) override;
    int SetOutputMute(bool on) override;
    int SetProcessActive(bool on) override;
    int SetChainerOutputsOffset(int a, int b) override;
    int SetChainerInputsOffset(int a, int b) override;
    int SetChainerSideChainOffset(int a, int b) override;
    int SetChainerNumOfSideChains(int count) override;
    int SetChainerInternalChannelsOffset(int offset) override;
    int SetChainerConfigData(ZSConfigData& data) override;
    int SetAssignmentSources(const char* sources) override;
    int RemoveAssignmentSources(const char* sources) override;
    int SetAssignmentDestination(const char* destination) override;
    int RemoveAssignmentDestination(const char* destination) override;
    int LoadPluginToChainerSlot(const ZSPluginLoadData* data) override;
    int RemovePluginFromChainerSlot(unsigned int slot) override;
    int UpdateDisplayOfNonChainerParams() override;
    int SetChainerInfo(unsigned int selector, void* info) override;
    int GetChainerInfo(unsigned int selector, void* info) override;
    int ForceDoIdle() override;
    // Three overloads differ only in the type of the value, so cast an argument whose type is not
    // exactly void*, int or bool; a long or a double is ambiguous between int and bool.
    int SetPluginInfo(unsigned int pointerSelector, void* value, long extra) override;
    int SetPluginInfo(unsigned int intSelector, int value, long extra) override;
    int SetPluginInfo(unsigned int boolSelector, bool value, long extra) override;
    int GetChildBypass(unsigned int slot, bool& out) override;
    int SetChildBypass(unsigned int slot, bool on) override;
    ZefraComponentInfo GetZefraComponentInfo() override;
    int GetChildInfo(int slot, void* info, short selector) override;
    int SetChildHotPlugin(int slot, int number) override;
    int RemoveChildHotPlugin(int slot) override;
    int SetChildRecallSafe(int slot, bool on) override;
    int EnableChildSideChain(int slot, bool on) override;
    int ProcessMixerControl(void* control) override;

    // The stem's arrangement (0 input, otherwise output): the plug-in's own ('istm', 'ostm'), else
    // 101 for stereo and 100 for mono main channels, else 0.
    int GetSpeakerArrangement(int stemType);

private:
    // The preset is what the caller gets when the proxy writes nothing, so choose one that cannot
    // be taken for a real answer where that matters. The extra argument can carry a number or an
    // address cast to long, as the lookup by name does.
    int InfoInt(uint32_t selector, int preset, long extra = 0);
    bool InfoBool(uint32_t selector);

    // Borrowed from the plug-in object's loader, which is deleted after this part.
    ZCChainerInstanceProxy* m_Proxy;
    [[maybe_unused]] CPluginInterface::ProcessObjects* m_ProcessObjects; // kept for the layout
};

} // namespace zxZefraV9_7
