// RackExporterPresetParser: the handler belongs to the parser.
#include "session/xml/export/RackExporterPresetParser.h"

#include "session/xml/export/RackExporterXmlHanlder.h"

namespace tq_session
{

// Feeds a rack's stored preset through the XML reader to a handler that writes into the export
// while the events arrive, so a text that fails midway has already put its beginning into the
// output.
void RackExporterPresetParser::parse(XmlExporter& exporter, const ZSTQChainer& rack)
{
    RackExporterPresetParser parser(exporter, rack);
    parser.parse_xml_string(rack.m_preset);
}

RackExporterPresetParser::RackExporterPresetParser(XmlExporter& exporter, const ZSTQChainer& rack)
{
    // The sub-tree flag is needed because the handler copies each element below the root, not just
    // the root itself.
    add_handler("/PresetChunkXMLTree", new RackExporterXmlHanlder(exporter, rack), true);
}

} // namespace tq_session
