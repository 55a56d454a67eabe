// The presets manager's side of the host's preset chunk: the whole state, or the active setup, as a
// "PresetChunkXMLTree" text, and a chunk loaded back into the plug-in.
#include "framework/model/presets/CPresetsManager.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/presets/CPresetAPI.h"

#include "foundation/memory/ZCStMemObj.h"

using namespace zxZefraV9_7;

namespace
{

ZTErr MakeChunk(const CPublicAlg& algorithm, Utils::ZCStMemObj& out, bool withPluginData, bool bothSetups)
{
    CPresetsFileInfo file;
    file.m_Section = bothSetups ? ePresetSectionChunkBothSetups : ePresetSectionChunkCurrentSetup;
    file.m_Format = ePresetsFormatChunk;
    CPresetInfo preset(file);
    if (bothSetups)
    {
        preset.m_Name = algorithm.GetSetupName();
        preset.m_Flags |= CPresetInfo::eReadOnlyFlag;
    }
    ZTErr err = algorithm.SaveToPreset(&preset, true, bothSetups, withPluginData);
    if (err != eNoErr)
        return err;
    if (CPresetsManager* manager = algorithm.GetPresetsManagerIfExists())
        preset.m_Index = manager->GetCurrentPreset().m_Index;
    err = CPresetAPI::WritePresetInfo(algorithm, preset);
    if (err == eNoErr)
        out.Assign(preset.m_Text.data(), static_cast<unsigned long>(preset.m_Text.size()));
    return err;
}

} // namespace

ZTErr CPresetsManager::PreparePresetChunk(const CPublicAlg& algorithm, Utils::ZCStMemObj& out,
                                          bool withPluginData)
{
    return MakeChunk(algorithm, out, withPluginData, true);
}

ZTErr CPresetsManager::GetCurrentSetupPresetChunk(const CPublicAlg& algorithm, Utils::ZCStMemObj& out,
                                                  bool withPluginData)
{
    return MakeChunk(algorithm, out, withPluginData, false);
}

ZTErr CPresetsManager::SetPresetChunk(const CPublicAlg& algorithm, const Utils::ZCStConstMemObj& chunk)
{
    CPresetInfo preset;
    const ZTErr parsed = CPresetAPI::SetPresetChunk(algorithm, preset, chunk);
    // A chunk that does not parse changes nothing and says why.
    if (parsed != eNoErr)
        return parsed;
    preset.m_Section = ePresetSectionChunkBothSetups;
    return algorithm.LoadFromPreset(&preset, false, true);
}
