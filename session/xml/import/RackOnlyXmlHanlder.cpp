// RackOnlyXmlHanlder: the chunk readers belong to the parser from their registration on.
#include "session/xml/import/RackOnlyXmlHanlder.h"

#include "session/xml/chunks/PresetChunkXmlHanlder.h"

namespace tq_session
{

RackOnlyXmlHanlder::RackOnlyXmlHanlder(XmlSharedInfo& parser, ZSChainer& rack)
{
    parser.add_handler("/PresetChunkXMLTree", new PresetChunkXmlHanlder(rack), true);
    parser.add_handler("/PresetXMLTree", new PresetChunkXmlHanlder(rack), true);
}

} // namespace tq_session
