// InfoData: the session's single info row; the master MAC travels as text and is stored as an integer.
#pragma once

#include <string>

namespace tq_session
{

struct InfoData
{
    int m_format_version_major = 0;
    int m_format_version_minor = 0;
    std::string m_application;
    double m_speed_of_sound = 0.0;
    double m_monitor_level = 0.0;
    int m_sampling_rate = 0;
    int m_buffer_size = 0;
    int m_network_buffer_size = 0;
    int m_driver_buffer_size = 0;
    std::string m_master_mac;
};

} // namespace tq_session
