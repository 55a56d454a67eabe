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

    // The same as parse() into the flags given at construction, for a list of presets read with one
    // parser; each preset starts from false again.
    void read(char const* text);

private:
    bool& m_bypass;
    bool& m_mute;
};

} // namespace tq_session
