// A handler base that ignores every event; readers override only what they need.
#pragma once

#include "session/xml/handlers/IXmlHanlder.h"

namespace tq_session
{

class XmlHanlder : public IXmlHanlder
{
public:
    void startElement(char const*, char const**) override {}
    void endElement(char const*) override {}
    void characterDataHandler(char const*, int) override {}
};

} // namespace tq_session
