// RackExporterXmlHanlder: writes a stored rack preset chunk into an XML export at the export's
// indentation, with the rack's eight chain positions inserted after its "selected_slot" element (or
// at the end of its specific data when it has none).
#pragma once

#include "session/xml/handlers/IXmlHanlder.h"
#include "session/records/ZSTQChainer.h"

#include <string>
#include <vector>

namespace tq_session
{

class XmlExporter;

class RackExporterXmlHanlder : public IXmlHanlder
{
public:
    // Both must outlive the handler; the rack's plugs fill the slots.
    RackExporterXmlHanlder(XmlExporter& exporter, const ZSTQChainer& rack);

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;
    void characterDataHandler(char const* s, int len) override;

private:
    // Per open element: 0 while its start tag is still open, bit 1 once a child was started, bit 2
    // once text was written.
    enum : unsigned
    {
        k_open = 0,
        k_has_child = 1,
        k_has_text = 2
    };

    void export_slots();
    void export_slot(const ZSPlug& plug);

    XmlExporter& m_exporter;
    const ZSTQChainer& m_rack;
    std::string m_xpath;
    std::vector<unsigned> m_states;
    bool m_slots_written = false; // in the specific data being written
};

} // namespace tq_session
