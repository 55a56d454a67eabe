// ChainerXmlHanlder: the handler of a chainer preset's "Channel" element. It does nothing itself;
// it puts the preset-chunk reader on the chunk inside the element.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"
#include "session/records/ZSChainer.h"

namespace tq_session
{

class ChainerXmlHanlder : public SessionXmlHanlder
{
public:
    // Registers a PresetChunkXmlHanlder over chainer on "/Channel/PresetChunkXMLTree" and below.
    ChainerXmlHanlder(ISessionXmlParser& parser, ZSChainer& chainer);

private:
    ZSChainer& m_chainer;
};

} // namespace tq_session
