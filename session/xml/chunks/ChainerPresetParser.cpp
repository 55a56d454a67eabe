// ChainerPresetParser: only the chunk inside "/Channel" is read; any other root reads nothing.
#include "session/xml/chunks/ChainerPresetParser.h"

#include "session/xml/chunks/ChainerXmlHanlder.h"

namespace tq_session
{

void ChainerPresetParser::parse(SqliteTQSession& session, ZSChainer& chainer, char const* text)
{
    ChainerPresetParser parser(session, chainer);
    parser.parse_xml_string(text != nullptr ? text : "");
}

ChainerPresetParser::ChainerPresetParser(SqliteTQSession& session, ZSChainer& chainer) : m_session(session)
{
    add_handler("/Channel", new ChainerXmlHanlder(*this, chainer), false);
}

} // namespace tq_session
