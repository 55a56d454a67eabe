// A handler of a session document: keeps the parser it was made for, through which it registers
// further handlers and reaches the store the document is read into.
#pragma once

#include "session/xml/ISessionXmlParser.h"
#include "session/xml/handlers/XmlHanlder.h"

namespace tq_session
{

class SessionXmlHanlder : public XmlHanlder
{
public:
    explicit SessionXmlHanlder(ISessionXmlParser& parser) : m_parser(&parser) {}

    ISessionXmlParser& parser() const { return *m_parser; }
    SqliteTQSession& session() const { return m_parser->session(); }

private:
    ISessionXmlParser* m_parser; // not owned: the parser owns this handler
};

} // namespace tq_session
