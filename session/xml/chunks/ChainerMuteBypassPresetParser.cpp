// ChainerMuteBypassPresetParser: four flag readers, two paths per flag.
#include "session/xml/chunks/ChainerMuteBypassPresetParser.h"

#include "session/xml/chunks/ValueXmlHanlder.h"

namespace tq_session
{

// Picks two flags out of a preset text by exact element path while the XML is read, so nothing
// else of the preset is kept. Each flag has one handler per possible document root, and both
// handlers write into the same variable of the caller; a document has a single root, so at most
// one of the two is fed.
void ChainerMuteBypassPresetParser::parse(char const* text, bool& bypass, bool& mute)
{
    ChainerMuteBypassPresetParser parser(bypass, mute);
    parser.read(text);
}

void ChainerMuteBypassPresetParser::read(char const* text)
{
    // The handlers fall back to false only when they are built or meet an empty element, so
    // without this reset a preset that lacks the element would show the flag of the preset read
    // before it.
    m_bypass = false;
    m_mute = false;
    parse_xml_string(text != nullptr ? text : "");
}

ChainerMuteBypassPresetParser::ChainerMuteBypassPresetParser(bool& bypass, bool& mute)
    : m_bypass(bypass), m_mute(mute)
{
    add_handler("/PresetXMLTree/Preset/PresetData/PluginSpecificXMLData/rack_bypass",
                new ValueXmlHanlder<bool>(bypass, false), false);
    add_handler("/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData/rack_bypass",
                new ValueXmlHanlder<bool>(bypass, false), false);
    add_handler("/PresetXMLTree/Preset/PresetData/PluginSpecificXMLData/rack_mute",
                new ValueXmlHanlder<bool>(mute, false), false);
    add_handler("/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData/rack_mute",
                new ValueXmlHanlder<bool>(mute, false), false);
}

} // namespace tq_session
