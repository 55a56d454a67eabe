// ConnectionXmlHanlder: one audio connection of a session file, with its source and destination ends.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class ConnectionXmlHanlder : public SessionXmlHanlder
{
public:
    explicit ConnectionXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    int m_on_off = 0;
    int m_src_gender = 0;
    int m_src_index = 0;
    int m_src_from_channel = 0;
    int m_src_to_channel = 0;
    int m_dst_gender = 0;
    int m_dst_index = 0;
    int m_dst_from_channel = 0;
    int m_dst_to_channel = 0;
};

} // namespace tq_session
