// zxUndo::ZCUndoCommandPreset: an undo step holding the whole setup as a preset (its parameter
// values, plug-in data and setup name), loaded back by Execute.
#pragma once

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/undo/ZCUndoCommand.h"

namespace zxUndo
{

class ZCUndoCommandPreset : public Command
{
public:
    // Bit set in the held preset's flags: a preset made for undo.
    static constexpr uint32_t kUndoPresetFlag = 0x20;

    // A copy of the preset, or (null) the algorithm's active setup saved now.
    ZCUndoCommandPreset(const CPublicAlg& algorithm, uint32_t type, const CPresetInfo* preset);

    bool IsSameType(const Command* other) const override;
    bool operator==(const Command& other) const override;
    int Execute() override;
    // The name becomes every event name followed by a space.
    void SetEvents(const ZTEventSet& events) override;

    const CPresetInfo& GetPreset() const { return m_Preset; }

private:
    CPublicAlg m_Algorithm;
    CPresetInfo m_Preset;
};

} // namespace zxUndo
