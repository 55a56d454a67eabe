// IOBoxXmlHanlder: one I/O box of the system inventory of a session file.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class IOBoxXmlHanlder : public SessionXmlHanlder
{
public:
    explicit IOBoxXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    int m_assign = 0;
    std::string m_mac;
    std::string m_description;
    std::string m_version;
    std::string m_boot_version;
    int m_channel_count = 0;
};

} // namespace tq_session
