// An XML reader whose handlers write a session document into the SQLite store.
#pragma once

#include "session/xml/XmlParser.h"

namespace tq_session
{

class SqliteTQSession;

class ISessionXmlParser : public XmlParser
{
public:
    virtual SqliteTQSession& session() = 0;
};

} // namespace tq_session
