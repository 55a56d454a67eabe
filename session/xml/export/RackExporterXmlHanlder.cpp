// RackExporterXmlHanlder: CDATA sections of the stored chunk arrive as text and are written escaped.
#include "session/xml/export/RackExporterXmlHanlder.h"

#include "session/xml/export/Atributes.h"
#include "session/xml/export/Tag.h"
#include "session/xml/export/TqxsExportText.h"
#include "session/xml/export/XmlExporter.h"

#include <cstring>

namespace tq_session
{

namespace
{

// Copies an XML chunk from reader events to the exporter's stream and adds the rack's slots on the
// way. A stack with one state per open element decides how a start tag is finished and how the
// element is closed, because neither is known until the next event. The path of the innermost open
// element tells where the slots belong, and m_slots_written keeps the end of the specific data
// from adding them again.
const char k_specific_path[] = "/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData";
const char k_selected_slot_path[] =
    "/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData/selected_slot";
const int k_chain_positions = 8;

} // namespace

RackExporterXmlHanlder::RackExporterXmlHanlder(XmlExporter& exporter, const ZSTQChainer& rack)
    : m_exporter(exporter), m_rack(rack)
{
}

void RackExporterXmlHanlder::startElement(char const* name, char const** atts)
{
    std::ostream& out = m_exporter.out();
    // The parent's start tag was left without its ">" in case the parent turned out empty; this
    // first child settles that.
    if (!m_states.empty() && m_states.back() == k_open)
    {
        out << ">\n";
        m_states.back() |= k_has_child;
    }
    m_xpath += '/';
    m_xpath += name;
    // Reset for each specific data element, so the check at its end concerns this element alone.
    if (m_xpath == k_specific_path)
        m_slots_written = false;
    m_exporter.write_indent();
    out << '<' << name;
    // The array holds name and value pairs up to a null name. The reader delivers values with
    // their entities resolved, so they have to be escaped again.
    for (char const** a = atts; a != nullptr && a[0] != nullptr; a += 2)
        out << ' ' << a[0] << "=\"" << xml_encode_attribute(a[1] != nullptr ? a[1] : "") << '"';
    m_states.push_back(k_open);
    m_exporter.inc_depth();
}

void RackExporterXmlHanlder::characterDataHandler(char const* s, int len)
{
    if (m_states.empty() || len <= 0)
        return;
    std::ostream& out = m_exporter.out();
    // Text may come in several pieces; only the first one finds the start tag unfinished.
    if (m_states.back() == k_open)
    {
        out << '>';
        m_states.back() |= k_has_text;
    }
    out << xml_encode(std::string(s, static_cast<std::size_t>(len)));
}

void RackExporterXmlHanlder::endElement(char const* name)
{
    if (m_states.empty())
        return;
    std::ostream& out = m_exporter.out();
    // A chunk without a selected slot keeps its plug-ins too: the slots close its specific data.
    if (m_xpath == k_specific_path && !m_slots_written)
    {
        // The slots must begin on a new line after a finished start tag. If a child was written
        // before, both are already done.
        if (m_states.back() == k_open)
            out << ">\n";
        else if (m_states.back() == k_has_text)
            out << '\n';
        // Makes the state differ from both k_open and k_has_text, so the closing code below writes
        // a full end tag on its own line.
        m_states.back() |= k_has_child;
        export_slots();
    }
    // Comes after the slots above, which are children of this element, and before the indentation
    // of the end tag, which must line up with the start tag.
    m_exporter.dec_depth();
    const unsigned state = m_states.back();
    if (state == k_open)
        out << "/>\n";
    else if (state == k_has_text)
        out << "</" << name << ">\n";
    else
    {
        out << '\n';
        m_exporter.write_indent();
        out << "</" << name << ">\n";
    }
    // By now selected_slot is closed and the depth is back at its own level, so the slots become
    // its siblings. m_xpath must still name the element here and is shortened only afterwards.
    if (m_xpath == k_selected_slot_path)
        export_slots();
    const std::string::size_type slash = m_xpath.rfind('/');
    // Drops the last name: "/PresetChunkXMLTree/Preset" becomes "/PresetChunkXMLTree".
    m_xpath.erase(slash == std::string::npos ? 0 : slash);
    m_states.pop_back();
}

void RackExporterXmlHanlder::export_slots()
{
    m_slots_written = true;
    // The number of slots is fixed whatever the rack holds. With three plugs, index 0 to 2 carry
    // their data and 3 to 7 only the defaults false and -1; plugs beyond the eighth are not
    // written.
    for (int j = 0; j < k_chain_positions; ++j)
    {
        Tag slot(m_exporter, "slot", Atributes("index", static_cast<unsigned long>(j)));
        if (j < static_cast<int>(m_rack.m_plugs.size()))
        {
            const ZSPlug& plug = m_rack.m_plugs[static_cast<std::size_t>(j)];
            export_slot(plug);
            m_exporter.export_true_false("slot_recall_safe", plug.m_recall_safe);
            m_exporter.export_value("slot_hot_plugin", plug.m_hot_plugin);
        }
        else
        {
            m_exporter.export_true_false("slot_recall_safe", false);
            m_exporter.export_value("slot_hot_plugin", -1);
        }
    }
}

void RackExporterXmlHanlder::export_slot(const ZSPlug& plug)
{
    // Lives until this method returns, so the recall-safe and hot-plugin values that export_slots
    // writes next stand beside slot_data, where PresetChunkXmlHanlder looks for them.
    Tag slot_data(m_exporter, "slot_data");
    m_exporter.export_cdata("plugin_preset", plug.m_preset);
    m_exporter.export_value("plugin_current_setup", plug.m_setup_type == eSetupType_B ? "setB" : "setA");
    m_exporter.export_str("plugin_name", plug.m_plugin_name);
    m_exporter.export_str("plugin_id", plug.m_plugin_id);
    m_exporter.export_true_false("plugin_bypass", plug.m_bypass);
    m_exporter.export_true_false("plugin_disabled", plug.m_disabled);
    m_exporter.export_true_false("plugin_side_chain", plug.m_side_chain);
}

} // namespace tq_session
