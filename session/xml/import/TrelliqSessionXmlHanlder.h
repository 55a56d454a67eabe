// TrelliqSessionXmlHanlder: the session values of a session file, written into the info row when the root
// element ends.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"

#include <string>

namespace tq_session
{

class TrelliqSessionXmlHanlder : public SessionXmlHanlder
{
public:
    explicit TrelliqSessionXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    std::string m_application;
    double m_speed_of_sound = 0;
    double m_monitor_level = 0;
    int m_sampling_rate = 0;
    int m_buffer_size = 0;
    int m_network_buffer_size = 0;
    int m_driver_buffer_size = 0;
};

} // namespace tq_session
