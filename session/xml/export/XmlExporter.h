// XmlExporter: the value writers of an XML export, each writing one element on one line.
#pragma once

#include "session/records/SessionEnums.h"
#include "session/xml/export/XmlExporterBase.h"

#include <string>

namespace tq_session
{

class XmlExporter : public XmlExporterBase
{
public:
    explicit XmlExporter(std::ostream& out) : XmlExporterBase(out) {}

    // Decimal numbers, the rack mode as its number, and a text written as it is (not escaped).
    void export_value(const std::string& name, int value);
    void export_value(const std::string& name, unsigned long value);
    void export_value(const std::string& name, ZERackMode value);
    void export_value(const std::string& name, const char* text);
    // "1" or "0".
    void export_one_zero(const std::string& name, bool value);
    // "true" or "false".
    void export_true_false(const std::string& name, bool value);
    // Fixed-point with that many decimals, whatever the process's locale.
    void export_double(const std::string& name, double value, int decimals);
    // The text escaped.
    void export_str(const std::string& name, const std::string& text);
    // The text unchanged inside one CDATA section (split where the text holds the section's end),
    // on lines of its own, two levels below the element.
    void export_cdata(const std::string& name, const std::string& text);
};

} // namespace tq_session
