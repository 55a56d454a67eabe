// DAWXmlHanlder: one DAW host of the system inventory of a session file.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class DAWXmlHanlder : public SessionXmlHanlder
{
public:
    explicit DAWXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    int m_assign = 0;
    std::string m_mac;
    std::string m_hostname;
    int m_channel_count = 0;
};

} // namespace tq_session
