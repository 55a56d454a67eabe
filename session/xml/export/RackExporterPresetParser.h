// RackExporterPresetParser: re-reads a rack's stored preset chunk during an XML export and writes it
// into the export.
#pragma once

#include "session/xml/XmlParser.h"
#include "session/records/ZSTQChainer.h"

namespace tq_session
{

class XmlExporter;

class RackExporterPresetParser : public XmlParser
{
public:
    // Writes the chunk of rack.m_preset; a preset of any other root writes nothing. Throws the XML
    // reader's errors for a text that is no XML document.
    static void parse(XmlExporter& exporter, const ZSTQChainer& rack);

    RackExporterPresetParser(XmlExporter& exporter, const ZSTQChainer& rack);
};

} // namespace tq_session
