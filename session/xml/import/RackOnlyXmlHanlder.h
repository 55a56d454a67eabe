// RackOnlyXmlHanlder: the root of a rack preset read on its own. It puts the preset-chunk reader on
// both forms a rack preset comes in, a chunk ("PresetChunkXMLTree") and a preset file ("PresetXMLTree").
#pragma once

#include "session/xml/handlers/XmlHanlder.h"
#include "session/xml/XmlSharedInfo.h"
#include "session/records/ZSChainer.h"

namespace tq_session
{

class RackOnlyXmlHanlder : public XmlHanlder
{
public:
    // Registers two PresetChunkXmlHanlder objects over rack, with their sub-trees, on the parser.
    RackOnlyXmlHanlder(XmlSharedInfo& parser, ZSChainer& rack);
};

} // namespace tq_session
