// Owner of one expat parser handle.
#include "session/xml/AutoXMLParser.h"

#include "session/xml/xml_parser_errors.h"

namespace tq_session
{

AutoXMLParser::~AutoXMLParser()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
}

void AutoXMLParser::init()
{
    if (m_parser != nullptr)
        return;
    m_parser = XML_ParserCreate("UTF-8");
    if (m_parser == nullptr)
        throw xml_parser_failed_to_create_expat(); // no throw location: nothing to add when out of memory
}

} // namespace tq_session
