// ZCChainerInstanceProxy: each chainer operation is one pass-through call.
#include "hosting/instances/ZCChainerInstanceProxy.h"

namespace zxZefraV9_7
{
// Turns typed C++ calls into calls of Pass, each with an entry constant of ZCZefraAPIFuncPtrs
// followed by the arguments. References become addresses, while numbers, flags and existing
// pointers go on as they are. Nothing is checked, preset or stored on the way, and the result of
// Pass goes straight back to the caller. The constant and the argument order must therefore match
// the entry point, as a mistake in either would not show up in this layer.
typedef ZCZefraAPIFuncPtrs F;

// The chunk object's own address goes on, so the entry point works on the caller's object and no
// copy is made here.
ZTErr ZCChainerInstanceProxy::GetChildChunk(unsigned int slot, Utils::ZCStMemObj& chunk, bool flag,
                                            unsigned int type)
{
    return Pass(F::eZP_GetChildChunk, slot, &chunk, flag, type);
}

ZTErr ZCChainerInstanceProxy::SetChildChunk(unsigned int slot, const Utils::ZCStMemObj& chunk, bool flag,
                                            unsigned int type)
{
    return Pass(F::eZP_SetChildChunk, slot, &chunk, flag, type);
}

// The flag is not preset: should the call fail before writing it, the caller's old value remains,
// so the result has to be checked first.
ZTErr ZCChainerInstanceProxy::GetChildBypass(unsigned int slot, bool& bypass)
{
    return Pass(F::eZP_GetChildBypass, slot, &bypass);
}

ZTErr ZCChainerInstanceProxy::SetChildBypass(unsigned int slot, bool bypass)
{
    return Pass(F::eZP_SetChildBypass, slot, bypass);
}

// The slot is signed here but unsigned in the chunk and bypass calls: -1 arrives as -1 here, but
// as 4294967295 there with a 32-bit unsigned int. The selector comes after the info pointer,
// unlike in GetChainerInfo.
ZTErr ZCChainerInstanceProxy::GetChildInfo(int slot, void* info, short selector)
{
    return Pass(F::eZP_GetChildInfo, slot, info, selector);
}

ZTErr ZCChainerInstanceProxy::SetChildHotPlugin(int slot, int number)
{
    return Pass(F::eZP_SetChildHotPlugin, slot, number);
}

ZTErr ZCChainerInstanceProxy::RemoveChildHotPlugin(int slot)
{
    return Pass(F::eZP_RemoveChildHotPlugin, slot);
}

ZTErr ZCChainerInstanceProxy::SetChildRecallSafe(int slot, bool safe)
{
    return Pass(F::eZP_SetChildRecallSafe, slot, safe);
}

ZTErr ZCChainerInstanceProxy::SelectChildControl(unsigned int slot, unsigned int control)
{
    return Pass(F::eZP_SelectChildControl, slot, control);
}

ZTErr ZCChainerInstanceProxy::EnableChildSideChain(int slot, bool enable)
{
    return Pass(F::eZP_EnableChildSideChain, slot, enable);
}

// Both numbers have the same type, so swapping them would still compile; their order must be kept.
ZTErr ZCChainerInstanceProxy::SetChainerOutputsOffset(int a, int b)
{
    return Pass(F::eZP_SetChainerOutputsOffset, a, b);
}

ZTErr ZCChainerInstanceProxy::SetChainerInputsOffset(int a, int b)
{
    return Pass(F::eZP_SetChainerInputsOffset, a, b);
}

ZTErr ZCChainerInstanceProxy::SetChainerSideChainOffset(int a, int b)
{
    return Pass(F::eZP_SetChainerSideChainOffset, a, b);
}

ZTErr ZCChainerInstanceProxy::SetChainerNumOfSideChains(int count)
{
    return Pass(F::eZP_SetChainerNumOfSideChains, count);
}

ZTErr ZCChainerInstanceProxy::SetChainerInternalChannelsOffset(int offset)
{
    return Pass(F::eZP_SetChainerInternalChannelsOffset, offset);
}

ZTErr ZCChainerInstanceProxy::RescanPlugins()
{
    return Pass(F::eZP_RescanPlugins);
}

ZTErr ZCChainerInstanceProxy::SetSelectedZpapis(const Utils::ZCStMemObj& list, bool flag)
{
    return Pass(F::eZP_SetSelectedZpapis, &list, flag);
}

// What goes on is the address of the string object, not of its characters, so the receiver has to
// use the same ZCFixedString<1023> type.
ZTErr ZCChainerInstanceProxy::GetPluginsPathForZpapi(const Utils::ZCStMemObj& zpapi,
                                                     ZCFixedString<1023>& path)
{
    return Pass(F::eZP_GetPluginsPathForZpapi, &zpapi, &path);
}

ZTErr ZCChainerInstanceProxy::GetPluginCategories(Utils::ZCStMemObj& categories)
{
    return Pass(F::eZP_GetPluginCategories, &categories);
}

// Two blocks of the same type go by address; only the const on zpapis tells the input from the
// block to be filled.
ZTErr ZCChainerInstanceProxy::GetPluginsForCategory(unsigned int category, const Utils::ZCStMemObj& zpapis,
                                                    Utils::ZCStMemObj& plugins)
{
    return Pass(F::eZP_GetPluginsForCategory, category, &zpapis, &plugins);
}

ZTErr ZCChainerInstanceProxy::IsSlotPopulated(unsigned int slot, bool& populated)
{
    return Pass(F::eZP_IsSlotPopulated, slot, &populated);
}

ZTErr ZCChainerInstanceProxy::RegisterForPluginsMeters(bool enable)
{
    return Pass(F::eZP_RegisterForPluginsMeters, enable);
}

// The info pointer is untyped and goes on without a size, so this layer cannot tell whether it
// fits the selector.
ZTErr ZCChainerInstanceProxy::SetChainerInfo(unsigned int selector, void* info)
{
    return Pass(F::eZP_SetChainerInfo, selector, info);
}

ZTErr ZCChainerInstanceProxy::GetChainerInfo(unsigned int selector, void* info)
{
    return Pass(F::eZP_GetChainerInfo, selector, info);
}

// The argument is already a pointer and needs no address operator. No buffer length goes with it,
// so the caller must provide enough room.
ZTErr ZCChainerInstanceProxy::GetChainerOutputsOffsets(char* offsets)
{
    return Pass(F::eZP_GetChainerOutputsOffsets, offsets);
}

ZTErr ZCChainerInstanceProxy::GetControlInfoByControlID(const char* id, char* info)
{
    return Pass(F::eZP_GetControlInfoByControlID, id, info);
}

ZTErr ZCChainerInstanceProxy::GetChainerMixMatrixOffset(int& offset)
{
    return Pass(F::eZP_GetChainerMixMatrixOffset, &offset);
}

ZTErr ZCChainerInstanceProxy::GetMixerParamListFromChainer(char* list)
{
    return Pass(F::eZP_GetMixerParamListFromChainer, list);
}

ZTErr ZCChainerInstanceProxy::IsChainerProcessingAudio(bool& processing)
{
    return Pass(F::eZP_IsChainerProcessingAudio, &processing);
}

// The address of an unsigned long goes on, and that type has 4 bytes on 64-bit Windows but 8 on
// 64-bit macOS; the receiver must write the same width.
ZTErr ZCChainerInstanceProxy::GetChainerNumOutputs(unsigned long& count)
{
    return Pass(F::eZP_GetChainerNumOutputs, &count);
}

ZTErr ZCChainerInstanceProxy::SetChainerConfigData(void* data)
{
    return Pass(F::eZP_SetChainerConfigData, data);
}

// Only the pointer is handed on, here and in the three assignment calls that follow, so the text
// must stay valid at least until the call returns.
ZTErr ZCChainerInstanceProxy::SetAssignmentSources(const char* sources)
{
    return Pass(F::eZP_SetAssignmentSources, sources);
}

ZTErr ZCChainerInstanceProxy::RemoveAssignmentSources(const char* sources)
{
    return Pass(F::eZP_RemoveAssignmentSources, sources);
}

ZTErr ZCChainerInstanceProxy::SetAssignmentDestination(const char* destination)
{
    return Pass(F::eZP_SetAssignmentDestination, destination);
}

ZTErr ZCChainerInstanceProxy::RemoveAssignmentDestination(const char* destination)
{
    return Pass(F::eZP_RemoveAssignmentDestination, destination);
}

// There is no separate slot argument, unlike in RemovePluginFromChainerSlot; the description is
// all the entry point gets.
ZTErr ZCChainerInstanceProxy::LoadPluginToChainerSlot(const char* description)
{
    return Pass(F::eZP_LoadPluginToChainerSlot, description);
}

ZTErr ZCChainerInstanceProxy::RemovePluginFromChainerSlot(unsigned int slot)
{
    return Pass(F::eZP_RemovePluginFromChainerSlot, slot);
}

ZTErr ZCChainerInstanceProxy::UpdateDisplayOfNonChainerParams()
{
    return Pass(F::eZP_UpdateDisplayOfNonChainerParams);
}

// The pointer is not const, so the caller must allow for its control data being changed by the
// call.
ZTErr ZCChainerInstanceProxy::ProcessMixerControl(void* control)
{
    return Pass(F::eZP_ProcessMixerControl, control);
}

ZTErr ZCChainerInstanceProxy::SetOutputMute(bool mute)
{
    return Pass(F::eZP_SetOutputMute, mute);
}

ZTErr ZCChainerInstanceProxy::NotifyVXStatus(unsigned int status)
{
    return Pass(F::eZP_NotifyVXStatus, status);
}

} // namespace zxZefraV9_7
