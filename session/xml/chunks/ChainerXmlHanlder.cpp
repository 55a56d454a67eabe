// ChainerXmlHanlder: the chunk reader belongs to the parser from its registration on.
#include "ChainerXmlHanlder.h"

#include "PresetChunkXmlHanlder.h"

namespace tq_session
{

ChainerXmlHanlder::ChainerXmlHanlder(ISessionXmlParser& parser, ZSChainer& chainer)
    : SessionXmlHanlder(parser), m_chainer(chainer)
{
    parser.add_handler("/Channel/PresetChunkXMLTree", new PresetChunkXmlHanlder(m_chainer), true);
}

} // namespace tq_session
