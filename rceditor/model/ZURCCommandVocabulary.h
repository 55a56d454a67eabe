// The mapping editor's command vocabulary: the 46 command slots of its window (one constant table
// beside the command table's names and codes), the kinds that decide which MIDI messages a command
// may take, and the system-exclusive names.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include <wx/string.h>

#include "foundation/base/ZCFixedString.h"

// A command name as the model stores it.
typedef zxZefraV9_7::ZCFixedString<63> ZTCommandName;

// The text as a command name: a text longer than 63 bytes is cut after its last whole UTF-8
// character, so that the name written back is still text a reader takes.
ZTCommandName CommandNameOf(const std::string& text);

// The kind of a command name; also the command type of the mapping model.
enum ZECommandKind
{
    eCommandKindNone = 0,
    eCommandKindRelative = 1,   // a trigger
    eCommandKindToggle = 2,     // on and off
    eCommandKindContinuous = 3, // a value, the system-exclusive commands among them
};

enum
{
    kCommandSlotCount = 46,
    kFirstCommandButtonId = 6999 // slot i belongs to the button with id 6999 + i
};

// One slot of the window: its command button, the command's code and n of a numbered name (else 0),
// the command name as the mapping file spells it, the editor's own short label, the kind, the
// button's normal image (the selected one adds "Focus") and where the button stands.
struct ZSCommandSlotDescription
{
    int slot;
    int buttonId;
    uint32_t code;
    int number;
    const char* commandName;
    const char* label;
    ZECommandKind kind;
    const char* image;
    int x;
    int y;
};

// The 46 slots, in slot order.
extern const std::array<ZSCommandSlotDescription, kCommandSlotCount> kCommandSlots;

// The window's own copy of a slot's texts.
struct ZSCommandSlot
{
    wxString label;
    wxString commandName;
};

// Fills the 46 slots with their labels and command names.
void InitializeCommandName(ZSCommandSlot (&slots)[kCommandSlotCount]);
// The label of the first slot whose command name is exactly the name, with that slot; an empty
// label and -1 when none is.
wxString GetDisplayCommandName(const ZSCommandSlot (&slots)[kCommandSlotCount], const wxString& name,
                               int& slot);

// Exact, case-sensitive tests of a name against the kind tables. A continuous command is one of the
// ten continuous names or a system-exclusive one.
bool IsRelativeCommand(const ZTCommandName& name);
bool IsContinuousCommand(const ZTCommandName& name);
bool IsToggleCommand(const ZTCommandName& name);
bool IsSysExCommand(const ZTCommandName& name);

// The process-wide list of system-exclusive command names, empty until first used.
std::vector<std::string>& SysExCommandList();
// Appends "Output Gain Rack #n" and "Mute On/Off Rack #n" for n = 1 to 128 to the list.
void InitializeSysExCommandList();
