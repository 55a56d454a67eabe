// DeviceNamesXmlHanlder: one user name of a device in a session file. It names the stored device with
// that MAC, or creates an unassigned device of the given kind when there is none.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class DeviceNamesXmlHanlder : public SessionXmlHanlder
{
public:
    explicit DeviceNamesXmlHanlder(ISessionXmlParser& parser);

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;

private:
    std::string m_mac;
    int m_gender = -1;
    std::string m_name;
};

} // namespace tq_session
