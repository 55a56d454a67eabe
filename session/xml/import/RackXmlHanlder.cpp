// RackXmlHanlder: values missing from a rack carry over from the rack before, except the name, the
// preset and the plug-ins, which every rack brings anew.
#include "session/xml/import/RackXmlHanlder.h"

#include "session/xml/import/ImportValues.h"
#include "session/xml/chunks/PresetChunkXmlHanlder.h"
#include "session/store/SqliteTQSession.h"

namespace tq_session
{

// One record is reused for the racks of the file: value readers write straight into its fields,
// the preset-chunk reader works on the record as a whole, and the rack's end tag stores it and
// prepares it for the next.
RackXmlHanlder::RackXmlHanlder(ISessionXmlParser& parser) : SessionXmlHanlder(parser)
{
    const std::string rack = "/TrelliqSession/Racks/Rack";
    add_import_value(parser, rack + "/Number", m_rack.m_number);
    add_import_value(parser, rack + "/Name", m_rack.m_name);
    add_import_value(parser, rack + "/Group", m_rack.m_group_number);
    add_import_value(parser, rack + "/Mode", m_mode);
    add_import_value(parser, rack + "/InChannel", m_rack.m_in_channel);
    add_import_value(parser, rack + "/OutChannel", m_rack.m_out_channel);
    add_import_value(parser, rack + "/SideChainChannel", m_rack.m_side_chain_channel);
    add_import_value(parser, rack + "/Active", m_rack.m_active);
    add_import_value(parser, rack + "/Bypassed", m_rack.m_bypass);
    add_import_value(parser, rack + "/Muted", m_rack.m_mute);
    add_import_value(parser, rack + "/RecallSafe", m_rack.m_recall_safe);
    add_import_value(parser, rack + "/MonitorChannel", m_rack.m_monitor_channel);
    parser.add_handler((rack + "/Preset/PresetChunkXMLTree").c_str(), new PresetChunkXmlHanlder(m_rack),
                       true);
}

void RackXmlHanlder::endElement(char const*)
{
    // The mode must be set before the insert. m_mode is not reset, so a rack without a Mode
    // element gets the mode of the rack before.
    m_rack.m_mode = static_cast<ZERackMode>(m_mode);
    session().insert_rack(m_rack);
    // Cleared only once the rack is stored. Otherwise an unnamed rack following "Drums" would be
    // stored as "Drums" too, and one without a preset chunk would keep the earlier plug-ins.
    m_rack.m_name.clear();
    m_rack.m_preset.clear();
    m_rack.m_plugs.clear();
}

} // namespace tq_session
