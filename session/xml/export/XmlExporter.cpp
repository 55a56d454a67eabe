// XmlExporter: every value writer builds its text and writes it through a value Tag.
#include "session/xml/export/XmlExporter.h"

#include "session/xml/export/Tag.h"
#include "session/xml/export/TqxsExportText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace tq_session
{

// Turns each kind of value into text and hands it to a local Tag, whose destructor writes the end
// tag when the method returns. Tag does not escape, so only the string writer encodes its text
// first. The CDATA writer uses a container Tag instead and places the lines itself.
void XmlExporter::export_value(const std::string& name, int value)
{
    Tag tag(*this, name, std::to_string(value));
}

void XmlExporter::export_value(const std::string& name, unsigned long value)
{
    Tag tag(*this, name, std::to_string(value));
}

void XmlExporter::export_value(const std::string& name, ZERackMode value)
{
    Tag tag(*this, name, std::to_string(static_cast<int>(value)));
}

void XmlExporter::export_value(const std::string& name, const char* text)
{
    // A null pointer becomes an empty text and so an empty-element tag.
    Tag tag(*this, name, std::string(text != nullptr ? text : ""));
}

void XmlExporter::export_one_zero(const std::string& name, bool value)
{
    Tag tag(*this, name, value ? "1" : "0");
}

void XmlExporter::export_true_false(const std::string& name, bool value)
{
    Tag tag(*this, name, value ? "true" : "false");
}

void XmlExporter::export_double(const std::string& name, double value, int decimals)
{
    std::ostringstream text;
    // Keeps the decimal separator a dot: 1.5 with two decimals gives "1.50".
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << value;
    Tag tag(*this, name, text.str());
}

void XmlExporter::export_str(const std::string& name, const std::string& text)
{
    Tag tag(*this, name, xml_encode(text));
}

void XmlExporter::export_cdata(const std::string& name, const std::string& text)
{
    Tag tag(*this, name);
    // The container tag has already added one level; this adds the second.
    inc_depth();
    out() << '\n';
    write_indent();
    out() << "<![CDATA[\n" << cdata_safe(text) << '\n';
    write_indent();
    out() << "]]>\n";
    // Must be undone before the tag's destructor runs, or the end tag would be indented one level
    // too far.
    dec_depth();
}

} // namespace tq_session
