// ZPAPIXmlHanlder: one entry of the DSP-process-API list of a session file.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class ZPAPIXmlHanlder : public SessionXmlHanlder
{
public:
    explicit ZPAPIXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    std::string m_description;
    std::string m_version;
    std::string m_path;
    std::string m_plugins_folder_path;
    int m_selected = 0;
    std::string m_vendor_name;
};

} // namespace tq_session
