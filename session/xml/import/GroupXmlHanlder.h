// GroupXmlHanlder: one latency group of a session file. The file counts groups from 1 and writes the
// 17th as 0; the database counts from 0.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class GroupXmlHanlder : public SessionXmlHanlder
{
public:
    explicit GroupXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    int m_number = 0;
    std::string m_name;
    int m_latency_type = 0;
    int m_latency_value_unit = 0;
    int m_latency_value_x10 = 0;
};

} // namespace tq_session
