// ValueXmlHanlder: reads the text of one element into one variable (a flag, an int, a double or a
// text). The variable takes the default at once and again whenever the element is empty.
#pragma once

#include "session/xml/handlers/IXmlHanlder.h"

#include <string>

namespace tq_session
{

// Whole-text conversions of an element's text; each throws when the text is not a complete value.
// Flags follow convert_string2bool; numbers may have white space around them.
void convert_xml_value(std::string const& text, bool& out);
void convert_xml_value(std::string const& text, int& out);
void convert_xml_value(std::string const& text, double& out);
void convert_xml_value(std::string const& text, std::string& out);
// A text is handed over instead of copied: the reader's own text is emptied at the next start anyway.
void convert_xml_value(std::string& text, std::string& out);

template <class T> class ValueXmlHanlder : public IXmlHanlder
{
public:
    // Both references must outlive the handler.
    ValueXmlHanlder(T& target, T const& default_value) : m_target(target), m_default(default_value)
    {
        m_target = m_default;
    }

    void startElement(char const*, char const**) override { m_text.clear(); }
    void characterDataHandler(char const* s, int len) override
    {
        if (len > 0)
            m_text.append(s, static_cast<std::size_t>(len));
    }
    void endElement(char const*) override
    {
        if (m_text.empty())
            m_target = m_default;
        else
            convert_xml_value(m_text, m_target);
    }

private:
    T& m_target;
    T m_default;
    std::string m_text;
};

} // namespace tq_session
