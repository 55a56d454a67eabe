// KPAXmlHanlder: one networked-audio server of the system inventory of a session file; servers always have
// 128 channels each way.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class KPAXmlHanlder : public SessionXmlHanlder
{
public:
    explicit KPAXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    int m_assign = 0;
    std::string m_mac;
    std::string m_version;
};

} // namespace tq_session
