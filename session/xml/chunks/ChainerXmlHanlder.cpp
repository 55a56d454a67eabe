// ChainerXmlHanlder: the chunk reader belongs to the parser from its registration on.
#include "session/xml/chunks/ChainerXmlHanlder.h"

#include "session/xml/chunks/PresetChunkXmlHanlder.h"

namespace tq_session
{

ChainerXmlHanlder::ChainerXmlHanlder(ISessionXmlParser& parser, ZSChainer& chainer)
    : SessionXmlHanlder(parser), m_chainer(chainer)
{
    parser.add_handler("/Channel/PresetChunkXMLTree", new PresetChunkXmlHanlder(m_chainer), true);
}

} // namespace tq_session
