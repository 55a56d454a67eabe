// The preset part of a plug-in object.
#include "hosting/objects/CZefraPluginPreset.h"

#include "hosting/instances/ZCChainerInstanceProxy.h"

namespace zxZefraV9_7
{

namespace
{
// All four chunk calls below use this one identifier, so state read by GetPreset or GetChildPreset
// carries the same tag when it is set again.
const unsigned int kPresetChunk = ZPAPI_1::MakeFourCC('X', 'P', 's', 't');
}

int CZefraPluginPreset::SetPreset(const Utils::ZCStConstMemObj& preset)
{
    return m_Proxy->SetChunk(kPresetChunk, preset);
}

int CZefraPluginPreset::GetPreset(Utils::ZCStMemObj& preset)
{
    return m_Proxy->GetChunk(kPresetChunk, preset, true);
}

int CZefraPluginPreset::GetChildPreset(Utils::ZCStMemObj& preset, unsigned int slot)
{
    // The child calls take the slot first and the chunk identifier last, unlike the plain chunk
    // calls, where the identifier comes first. Both are plain integers, so the compiler would not
    // notice a swap.
    return m_Proxy->GetChildChunk(slot, preset, true, kPresetChunk);
}

int CZefraPluginPreset::SetChildPreset(const Utils::ZCStMemObj& preset, unsigned int slot)
{
    return m_Proxy->SetChildChunk(slot, preset, true, kPresetChunk);
}

int CZefraPluginPreset::SetActiveSetupType(unsigned int setup)
{
    return m_Proxy->SetActiveSetupType(setup);
}

int CZefraPluginPreset::GetActiveSetupType(unsigned int& setup)
{
    return m_Proxy->GetActiveSetupType(setup);
}

} // namespace zxZefraV9_7
