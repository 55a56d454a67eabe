// Preset undo steps.
#include "framework/model/undo/ZCUndoCommandPreset.h"

#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/presets/sPresetData.h"

namespace zxUndo
{

// Holds a full preset, copied from the caller or saved from the algorithm, and marks it for undo
// with all load flags set. The first data block is stamped with the setup active at construction.
// Execute loads the preset back and updates the algorithm only if loading succeeded.
ZCUndoCommandPreset::ZCUndoCommandPreset(const CPublicAlg& algorithm, uint32_t type,
                                         const CPresetInfo* preset)
    : Command("Setup change", type), m_Algorithm(algorithm)
{
    if (preset != nullptr)
        m_Preset = *preset;
    else
    {
        m_Preset.m_Name = algorithm.GetSetupName();
        algorithm.SaveToPreset(&m_Preset, true, false, true);
    }
    m_Preset.m_Flags |= kUndoPresetFlag;
    m_Preset.SetAllLoadFlags(true);
    if (!m_Preset.m_PresetData.empty())
    {
        const int setup = algorithm.GetActiveSetup();
        m_Preset.m_PresetData.front()->m_Setup = static_cast<EPluginSetup>(setup);
        // Setup 1 gives "SETUP_B"; a value that is neither setup, such as eActiveSetup, gives an
        // empty name.
        m_Preset.m_ActiveSetup = setup == eSetupA ? "SETUP_A" : setup == eSetupB ? "SETUP_B" : "";
    }
}

bool ZCUndoCommandPreset::IsSameType(const Command* other) const
{
    // The name is built from the events, so two preset commands with different events do not
    // merge.
    const ZCUndoCommandPreset* preset = dynamic_cast<const ZCUndoCommandPreset*>(other);
    return preset != nullptr && preset->GetType() == GetType() && preset->GetName() == GetName();
}

bool ZCUndoCommandPreset::operator==(const Command& other) const
{
    const ZCUndoCommandPreset* preset = dynamic_cast<const ZCUndoCommandPreset*>(&other);
    return preset != nullptr && CPresetInfo::IsSamePreset(m_Preset, preset->m_Preset, true);
}

int ZCUndoCommandPreset::Execute()
{
    const int err = m_Algorithm.LoadFromPreset(&m_Preset, true, true);
    if (err != 0)
        return err;
    m_Algorithm.UpdateAlg();
    return 0;
}

void ZCUndoCommandPreset::SetEvents(const ZTEventSet& events)
{
    Command::SetEvents(events);
    // The name starts empty, so an empty event set also removes "Setup change". Events come in set
    // order without duplicates, and the trailing space stays.
    zxZefraV9_7::ZCFixedString<255> name;
    for (const zxZefraV9_7::ZCFixedString<63>& event : events)
    {
        name += event;
        name += " ";
    }
    m_Name = name;
}

} // namespace zxUndo
