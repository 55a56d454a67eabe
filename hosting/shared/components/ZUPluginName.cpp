// AddMonoStereoToPluginName: the short forms keep names inside their fixed capacity.
#include "hosting/shared/components/ZUPluginName.h"

namespace zxZefraV9_7
{

namespace
{

// The name of a channel count; Mono and Stereo also have one-letter forms. Sets isShort when the
// short form was taken.
const char* ChannelFormat(unsigned channels, bool roomForMono, bool roomForStereo, bool& isShort)
{
    isShort = false;
    switch (channels)
    {
    case 1:
        isShort = !roomForMono;
        return roomForMono ? "Mono" : "M";
    case 2:
        isShort = !roomForStereo;
        return roomForStereo ? "Stereo" : "S";
    case 5:
        return "5.0";
    case 6:
        return "5.1";
    default:
        return "?";
    }
}

} // namespace

ZCFixedStringBase& AddMonoStereoToPluginName(ZCFixedStringBase& name, unsigned inputs, unsigned outputs)
{
    const long room = static_cast<long>(name.capacity()) - static_cast<long>(name.length()) - 1;
    if (room < 3)
        return name;
    name << " ";
    bool bracket = false;
    if (inputs != 0)
    {
        const char* format = ChannelFormat(inputs, room >= 8, room >= 10, bracket);
        if (bracket)
            name << "[";
        name << format;
    }
    if (outputs != inputs)
    {
        if (inputs != 0)
            name << "/";
        const long free = static_cast<long>(name.capacity()) - static_cast<long>(name.length());
        bool isShort = false;
        name << ChannelFormat(outputs, free >= 4, free >= 6, isShort);
    }
    if (bracket)
        name << "]";
    return name;
}

} // namespace zxZefraV9_7
