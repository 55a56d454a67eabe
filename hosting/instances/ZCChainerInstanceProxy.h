// ZCChainerInstanceProxy: the proxy of a rack's chainer, adding the chainer-only entry points (child
// slots, chainer offsets, assignments, mixer matrix, plug-in lists). Every one passes the result on.
#pragma once

#include "hosting/instances/ZCPluginInstanceProxy.h"

namespace zxZefraV9_7
{

// Extends the general plug-in proxy with typed methods and adds no data of its own, so
// construction, state and the forwarding itself all rest with the base class. A method only packs
// its arguments for the inherited Pass call and returns the resulting code. Results other than
// that code come back through reference or pointer parameters, which count only once the code has
// been checked.
class ZCChainerInstanceProxy : public ZCPluginInstanceProxy
{
public:
    ZCChainerInstanceProxy() = default;
    // Explicit, like the two constructors after it, so that a component info, an instance or a
    // loader never turns into a proxy unnoticed when passed as an argument.
    explicit ZCChainerInstanceProxy(const ZefraComponentInfo& info) : ZCPluginInstanceProxy(info) {}
    explicit ZCChainerInstanceProxy(PluginInstance& instance) : ZCPluginInstanceProxy(instance) {}
    explicit ZCChainerInstanceProxy(ZCPluginLoader& loader) : ZCPluginInstanceProxy(loader) {}
    // Overrides a virtual destructor, so deleting a chainer proxy through a base pointer is well
    // defined.
    ~ZCChainerInstanceProxy() override = default;

    ZTErr GetChildChunk(unsigned int slot, Utils::ZCStMemObj& chunk, bool flag, unsigned int type);
    ZTErr SetChildChunk(unsigned int slot, const Utils::ZCStMemObj& chunk, bool flag, unsigned int type);
    ZTErr GetChildBypass(unsigned int slot, bool& bypass);
    ZTErr SetChildBypass(unsigned int slot, bool bypass);
    // The void pointer gives up type checking; the caller has to pair it with a fitting selector.
    ZTErr GetChildInfo(int slot, void* info, short selector);
    ZTErr SetChildHotPlugin(int slot, int number);
    ZTErr RemoveChildHotPlugin(int slot);
    ZTErr SetChildRecallSafe(int slot, bool safe);
    ZTErr SelectChildControl(unsigned int slot, unsigned int control);
    ZTErr EnableChildSideChain(int slot, bool enable);
    ZTErr SetChainerOutputsOffset(int a, int b);
    ZTErr SetChainerInputsOffset(int a, int b);
    ZTErr SetChainerSideChainOffset(int a, int b);
    ZTErr SetChainerNumOfSideChains(int count);
    ZTErr SetChainerInternalChannelsOffset(int offset);
    ZTErr RescanPlugins();
    ZTErr SetSelectedZpapis(const Utils::ZCStMemObj& list, bool flag);
    ZTErr GetPluginsPathForZpapi(const Utils::ZCStMemObj& zpapi, ZCFixedString<1023>& path);
    ZTErr GetPluginCategories(Utils::ZCStMemObj& categories);
    ZTErr GetPluginsForCategory(unsigned int category, const Utils::ZCStMemObj& zpapis,
                                Utils::ZCStMemObj& plugins);
    ZTErr IsSlotPopulated(unsigned int slot, bool& populated);
    ZTErr RegisterForPluginsMeters(bool enable);
    ZTErr SetChainerInfo(unsigned int selector, void* info);
    ZTErr GetChainerInfo(unsigned int selector, void* info);
    ZTErr GetChainerOutputsOffsets(char* offsets);
    // The first pointer is const and only read through; the second is the caller's writable
    // buffer, whose size is not part of the call.
    ZTErr GetControlInfoByControlID(const char* id, char* info);
    ZTErr GetChainerMixMatrixOffset(int& offset);
    ZTErr GetMixerParamListFromChainer(char* list);
    ZTErr IsChainerProcessingAudio(bool& processing);
    ZTErr GetChainerNumOutputs(unsigned long& count);
    ZTErr SetChainerConfigData(void* data);
    ZTErr SetAssignmentSources(const char* sources);
    ZTErr RemoveAssignmentSources(const char* sources);
    ZTErr SetAssignmentDestination(const char* destination);
    ZTErr RemoveAssignmentDestination(const char* destination);
    ZTErr LoadPluginToChainerSlot(const char* description);
    ZTErr RemovePluginFromChainerSlot(unsigned int slot);
    ZTErr UpdateDisplayOfNonChainerParams();
    ZTErr ProcessMixerControl(void* control);
    ZTErr SetOutputMute(bool mute);
    ZTErr NotifyVXStatus(unsigned int status);
};

} // namespace zxZefraV9_7
