// Atributes: numbers need no escaping.
#include "session/xml/export/Atributes.h"

#include "session/xml/export/TqxsExportText.h"

#include <locale>

namespace tq_session
{

// Collects the attributes of a start tag as finished text in its own stream, each with a leading
// blank so that the whole can follow the tag's name directly. A constructor writes the first
// attribute and the add methods append the others in call order; a repeated name is not checked
// for.
Atributes::Atributes(const std::string& name, const std::string& text)
{
    // Set before the first number is written: under a global locale with digit grouping, 1000
    // could otherwise come out as 1,000.
    imbue(std::locale::classic());
    add_str(name, text);
}

Atributes::Atributes(const std::string& name, unsigned long value)
{
    imbue(std::locale::classic());
    add_value(name, value);
}

Atributes& Atributes::add_str(const std::string& name, const std::string& text)
{
    *this << ' ' << name << "=\"" << xml_encode_attribute(text) << '"';
    return *this;
}

Atributes& Atributes::add_value(const std::string& name, int value)
{
    *this << ' ' << name << "=\"" << value << '"';
    return *this;
}

Atributes& Atributes::add_value(const std::string& name, unsigned long value)
{
    *this << ' ' << name << "=\"" << value << '"';
    return *this;
}

Atributes& Atributes::add_value(const std::pair<std::string, int>& name, int value)
{
    *this << ' ' << name.first << name.second << "=\"" << value << '"';
    return *this;
}

} // namespace tq_session
