// ChainerPresetParser: reads a chainer preset document (a "Channel" element around a rack preset
// chunk) into a rack record: the rack's own preset text, the chainer's name and its plug-ins.
#pragma once

#include "session/xml/ISessionXmlParser.h"
#include "session/records/ZSChainer.h"

namespace tq_session
{

class ChainerPresetParser : public ISessionXmlParser
{
public:
    // Throws the XML reader's errors (xml_parser_error, xml_parser_aborted with the cause nested).
    static void parse(SqliteTQSession& session, ZSChainer& chainer, char const* text);

    ChainerPresetParser(SqliteTQSession& session, ZSChainer& chainer);

    SqliteTQSession& session() override { return m_session; }

private:
    SqliteTQSession& m_session;
};

} // namespace tq_session
