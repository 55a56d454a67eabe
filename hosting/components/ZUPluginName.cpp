// AddMonoStereoToPluginName: the short forms keep names inside their fixed capacity.
#include "hosting/components/ZUPluginName.h"

namespace zxZefraV9_7
{

// Appends a channel description to a plug-in name, choosing long or short words by the space left.
// Equal input and output counts are written once, and different ones as a pair with a slash.
ZCFixedStringBase& AddMonoStereoToPluginName(ZCFixedStringBase& name, unsigned inputs, unsigned outputs)
{
    // The extra 1 is for the space written before the suffix.
    const long room = static_cast<long>(name.capacity()) - static_cast<long>(name.length()) - 1;
    if (room < 3)
        return name;
    name << " ";
    bool bracket = false;
    switch (inputs)
    {
    case 0:
        break;
    case 1:
        // 8 holds "Mono/5.1"; the 10 for stereo holds "Stereo/5.1".
        if (room >= 8)
            name << "Mono";
        else
        {
            name << "[M";
            bracket = true;
        }
        break;
    case 2:
        if (room >= 10)
            name << "Stereo";
        else
        {
            name << "[S";
            bracket = true;
        }
        break;
    case 5:
        name << "5.0";
        break;
    case 6:
        name << "5.1";
        break;
    default:
        name << "?";
        break;
    }
    if (outputs != inputs)
    {
        // With no inputs the output stands alone, without a slash.
        if (inputs != 0)
            name << "/";
        // Measured after the slash: "Mono/" with a room of 11 leaves 6, enough for "Stereo", while
        // 10 leaves 5 and gives "S".
        const long free = static_cast<long>(name.capacity()) - static_cast<long>(name.length());
        switch (outputs)
        {
        case 1:
            name << (free >= 4 ? "Mono" : "M");
            break;
        case 2:
            name << (free >= 6 ? "Stereo" : "S");
            break;
        case 5:
            name << "5.0";
            break;
        case 6:
            name << "5.1";
            break;
        default:
            name << "?";
            break;
        }
    }
    if (bracket)
        name << "]";
    return name;
}

} // namespace zxZefraV9_7
