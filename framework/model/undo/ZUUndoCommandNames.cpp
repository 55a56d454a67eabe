// The undo step names.
#include "framework/model/undo/ZUUndoCommandNames.h"

namespace zxUndo
{

// Defines the texts that label undo steps; IsPresetCommand searches the last step's name for the
// first two.
const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_InitialSettings("Initial Settings");
const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_LoadPreset("Load Preset: ");
const zxZefraV9_7::ZCFixedString<255> kUndoCommandName_SwitchSetup("Switch Setup");

} // namespace zxUndo
