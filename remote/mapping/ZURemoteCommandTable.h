// The remote-control commands of the engine's channel table (engineapi/TQCChannel.def) as C++ reads
// them: each code with its name in the mapping file, what its argument word carries and what the
// mapping editor offers of its names.
#pragma once

#include <stdint.h>

// What a command's argument word carries; the enumerators are the table's own words.
enum class ZERemoteCommandData
{
    TQC_DATA_VALUE,  // the value word of a mapped event
    TQC_DATA_INDEX,  // n-1 of the numbered name
    TQC_DATA_PAIR,   // a pointer to a ZCTQ_RC_PLUGIN_CONTROL_PARAM {n-1, value}
    TQC_DATA_NUMBER, // a number: a snapshot, a rack, a mode
    TQC_DATA_RECORD, // a pointer to an argument record
    TQC_DATA_NONE,   // 0
};

// How the mapping file names a command.
enum class ZERemoteCommandNaming
{
    TQC_NAME_FIXED,    // the text alone, MIDI and keyboard
    TQC_NAME_NUMBERED, // the text and n = 1 to 8, MIDI and keyboard
    TQC_NAME_RACK,     // the text and a rack n = 1 to 64, MIDI System Exclusive only
    TQC_NAME_NONE,     // no name in the mapping file
};

// What the mapping editor offers of a command's names.
enum class ZERemoteCommandInEditor
{
    TQC_EDITOR_BUTTON,      // a command button of its window for each name
    TQC_EDITOR_SYSEX,       // its list of system-exclusive names
    TQC_EDITOR_NOT_OFFERED, // none: its window has no button for the command
    TQC_EDITOR_NO_NAME,     // none: the command has no name in the mapping file
};

// The commands by the names of their rows, each with its code.
enum class ZERemoteCommand : uint32_t
{
#define TQC_COMMAND(code, name, text, data, naming, editor) name = code,
#include "engineapi/TQCChannel.def"
};

// One row of the table.
struct ZSRemoteCommandRow
{
    uint32_t code;
    const char* name; // the row's name
    const char* text; // the name in the mapping file, of a numbered name the text before n; "" for none
    ZERemoteCommandData data;
    ZERemoteCommandNaming naming;
    ZERemoteCommandInEditor editor;
};

// Every row, in code order.
inline constexpr ZSRemoteCommandRow kRemoteCommandRows[] = {
#define TQC_COMMAND(code, name, text, data, naming, editor)                                                  \
    {code,                                                                                                   \
     #name,                                                                                                  \
     text,                                                                                                   \
     ZERemoteCommandData::data,                                                                              \
     ZERemoteCommandNaming::naming,                                                                          \
     ZERemoteCommandInEditor::editor},
#include "engineapi/TQCChannel.def"
};

// The row of the code; null when no row has it.
constexpr const ZSRemoteCommandRow* FindRemoteCommandRow(uint32_t code)
{
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

// The highest n of a numbered name of this naming (n runs from 1); 0 for a name without a number.
constexpr int HighestRemoteCommandNumber(ZERemoteCommandNaming naming)
{
    return naming == ZERemoteCommandNaming::TQC_NAME_NUMBERED ? 8
           : naming == ZERemoteCommandNaming::TQC_NAME_RACK   ? 64
                                                              : 0;
}
