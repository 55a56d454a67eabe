// Command lists for the mapping editor's tests.
#pragma once

#include <gtest/gtest.h>

#include "rceditor/model/ZCCommandManager.h"

namespace tq_test
{

// One command for each of the 46 slots, each with its own MIDI event of a message type a command of
// its kind may take, and its own key.
inline void FillAllSlots(ZCCommandManager& manager)
{
    const char* const triggers[] = {"Control Change", "Note On", "Program Change", "Note Off",
                                    "NRPN Control Change"};
    const char* const values[] = {"Control Change", "RPN Control Change", "Note Off", "NRPN Control Change"};
    for (int i = 0; i < kCommandSlotCount; ++i)
    {
        const ZSCommandSlotDescription& s = kCommandSlots[i];
        const char* type = s.kind == eCommandKindRelative ? triggers[i % 5] : values[i % 4];
        const ZCMIDIEvent event(type, static_cast<uint8_t>(i + 60), 0, i % 16, static_cast<int16_t>(i * 300));
        ASSERT_NE(manager.AddCommand(s.commandName, event), nullptr) << s.commandName;
        ASSERT_NE(manager.AddCommand(s.commandName, ZCKeyEvent(33 + 2 * i)), nullptr) << s.commandName;
    }
}

} // namespace tq_test
