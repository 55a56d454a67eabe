// TqxsParser: reads an XML session file (tqxs) into the open session database. Each section of the
// file has its handler, and everything is written through the store as its element ends.
#pragma once

#include "session/xml/ISessionXmlParser.h"

namespace tq_session
{

class TqxsParser : public ISessionXmlParser
{
public:
    // Parses the file at path into the store, inside the caller's transaction. Throws the XML
    // reader's errors; a handler's failure (a value that does not convert, a failing store
    // operation) stops the parse and is nested in xml_parser_aborted.
    static void parse(SqliteTQSession& store, char const* path);

    explicit TqxsParser(SqliteTQSession& store);

    SqliteTQSession& session() override { return m_store; }

private:
    SqliteTQSession& m_store;
};

} // namespace tq_session
