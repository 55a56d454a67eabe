// The remote-control commands of the engine's channel table (engineapi/TQCChannel.def) as C++ reads
// them: each code with its name in the mapping file, what its argument word carries and what the
// mapping editor offers of its names.
#pragma once

#include "engineapi/TQCTypes.h"

#include <stdint.h>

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
    TQC_DATA_KIND data;
    TQC_COMMAND_NAMING naming;
    TQC_COMMAND_IN_EDITOR editor;
};

// Every row, in code order.
inline constexpr ZSRemoteCommandRow kRemoteCommandRows[] = {
#define TQC_COMMAND(code, name, text, data, naming, editor) {code, #name, text, data, naming, editor},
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
constexpr int HighestRemoteCommandNumber(TQC_COMMAND_NAMING naming)
{
    return naming == TQC_NAME_NUMBERED ? 8 : naming == TQC_NAME_RACK ? 64 : 0;
}
