// The name vocabulary of the mapping file.
#include "remote/mapping/ZURemoteCommandNames.h"

#include <string.h>

#include "engineapi/TQCTypes.h"

namespace
{

struct FixedName
{
    const char* name;
    uint32_t code;
};

const FixedName kFixed[] = {
    {"Rack On/Off", TQRC_RACK_ON_OFF},
    {"Bypass On/Off", TQRC_BYPASS_ON_OFF},
    {"Rack Mute On/Off", TQRC_RACK_MUTE_ON_OFF},
    {"Next Rack Navigation", TQRC_NEXT_RACK},
    {"Previous Rack Navigation", TQRC_PREVIOUS_RACK},
    {"Input Gain", TQRC_INPUT_GAIN},
    {"Output Gain", TQRC_OUTPUT_GAIN},
    {"Recall Next Snapshot", TQRC_RECALL_NEXT_SNAPSHOT},
    {"Recall Previous Snapshot", TQRC_RECALL_PREVIOUS_SNAPSHOT},
    {"Store Snapshot", TQRC_STORE_SNAPSHOT},
    {"Next Plug-in Navigation", TQRC_NEXT_PLUGIN},
    {"Previous Plug-in Navigation", TQRC_PREVIOUS_PLUGIN},
    {"Open/Close Plug-in GUI", TQRC_OPEN_CLOSE_PLUGIN_GUI},
    {"Next Page Navigation", TQRC_NEXT_PAGE},
    {"Previous Page Navigation", TQRC_PREVIOUS_PAGE},
    {"MessageBox Default Button Selection", TQRC_MESSAGEBOX_DEFAULT_BUTTON},
    {"Tab Key Navigation", TQRC_TAB_KEY_NAVIGATION},
};

struct NumberedName
{
    const char* prefix;
    uint32_t code;
    int highest;
    bool midiOnly;
};

const NumberedName kNumbered[] = {
    {"Continuous Control #", TQRC_CONTINUOUS_CONTROL, 8, false},
    {"Discrete Control #", TQRC_DISCRETE_CONTROL, 8, false},
    {"Recall Hot Snapshot #", TQRC_RECALL_HOT_SNAPSHOT, 8, false},
    {"Recall Hot Plug-in #", TQRC_RECALL_HOT_PLUGIN, 8, false},
    {"Input Gain Rack #", TQRC_INPUT_GAIN_RACK, 64, true},
    {"Output Gain Rack #", TQRC_OUTPUT_GAIN_RACK, 64, true},
    {"Mute On/Off Rack #", TQRC_MUTE_ON_OFF_RACK, 64, true},
};

// n written in decimal without leading zeros, 1 to highest; 0 otherwise.
int NumberAfter(const std::string& name, size_t at, int highest)
{
    if (at >= name.size() || name.size() - at > 2 || name[at] == '0')
        return 0;
    int n = 0;
    for (size_t i = at; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n <= highest ? n : 0;
}

} // namespace

bool RemoteCommandCarriesPair(uint32_t code)
{
    return code == TQRC_CONTINUOUS_CONTROL || code == TQRC_DISCRETE_CONTROL || code == TQRC_INPUT_GAIN_RACK ||
           code == TQRC_OUTPUT_GAIN_RACK || code == TQRC_MUTE_ON_OFF_RACK;
}

bool LookUpRemoteCommandName(const std::string& name, bool midi, ZSRemoteCommandName& found)
{
    for (const FixedName& f : kFixed)
    {
        if (name == f.name)
        {
            found = {f.code, 0, false};
            return true;
        }
    }
    for (const NumberedName& f : kNumbered)
    {
        if (f.midiOnly && !midi)
            continue;
        const size_t length = strlen(f.prefix);
        if (name.compare(0, length, f.prefix) != 0)
            continue;
        int n = NumberAfter(name, length, f.highest);
        if (n == 0)
            return false;
        found = {f.code, n, RemoteCommandCarriesPair(f.code)};
        return true;
    }
    return false;
}
