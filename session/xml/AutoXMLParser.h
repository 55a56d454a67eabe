// Owner of one expat parser handle, created on demand and freed with the owner.
#pragma once

#include <expat.h>

namespace tq_session
{

class AutoXMLParser
{
public:
    AutoXMLParser() = default;
    ~AutoXMLParser();
    AutoXMLParser(const AutoXMLParser&) = delete;
    AutoXMLParser& operator=(const AutoXMLParser&) = delete;

    // Creates the parser with the fixed encoding UTF-8 (overriding what a document declares);
    // throws xml_parser_failed_to_create_expat when expat cannot make one.
    void init();
    XML_Parser get() const { return m_parser; }

private:
    XML_Parser m_parser = nullptr;
};

} // namespace tq_session
