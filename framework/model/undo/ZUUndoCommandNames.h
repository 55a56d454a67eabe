// The names the GUI gives undo steps: the first snapshot of an instance, a loaded preset (followed by
// its name) and a setup switch.
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxUndo
{

extern const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_InitialSettings; // "Initial Settings"
extern const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_LoadPreset;      // "Load Preset: "
extern const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_SwitchSetup;     // "Switch Setup"

} // namespace zxUndo
