// ChainerMuteBypassPresetParser: reads only a rack's bypass and mute flags out of a rack preset,
// whether the preset is a chunk ("PresetChunkXMLTree") or a preset-file tree ("PresetXMLTree").
#pragma once

#include "session/xml/XmlParser.h"

namespace tq_session
{

class ChainerMuteBypassPresetParser : public XmlParser
{
public:
    // Both flags become false, then take the values of their elements where present (the last
    // occurrence wins). Throws the XML reader's errors; flags set before a failure keep their values.
    static void parse(char const* text, bool& bypass, bool& mute);

    ChainerMuteBypassPresetParser(bool& bypass, bool& mute);
};

} // namespace tq_session
