// The command names of the mapping file and the command codes they give.
#pragma once

#include <stdint.h>

#include <string>

struct ZSRemoteCommandName
{
    uint32_t code;
    int number;      // n of a numbered name ("Continuous Control #3": 3); 0 for a fixed name
    bool pairRecord; // commandData points to a ZCTQ_RC_PLUGIN_CONTROL_PARAM
};

// Looks the name up exactly: the fixed names, the numbered names with n = 1 to 8 and, for MIDI only,
// the per-rack names with n = 1 to 64 (n in decimal without leading zeros). False when unknown.
bool LookUpRemoteCommandName(const std::string& name, bool midi, ZSRemoteCommandName& found);
// Whether a command of this code carries a pointer to a ZCTQ_RC_PLUGIN_CONTROL_PARAM.
bool RemoteCommandCarriesPair(uint32_t code);
