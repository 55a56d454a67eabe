// GroupInfo: one latency group (one row of table group).
#pragma once

#include <string>

namespace tq_session
{

struct GroupInfo
{
    // Declaring the constructor below suppresses the implicit default one, so this line keeps the
    // type default-constructible; such an object has number -1, an empty name and zero latency
    // fields.
    GroupInfo() = default;
    GroupInfo(int number, const std::string& name, int latency_type, int latency_value_unit,
              int latency_value_x10)
        : m_number(number), m_name(name), m_latency_type(latency_type),
          m_latency_value_unit(latency_value_unit), m_latency_value_x10(latency_value_x10)
    {
    }

    int m_number = -1;
    std::string m_name;
    int m_latency_type = 0;
    int m_latency_value_unit = 0;
    int m_latency_value_x10 = 0;
};

} // namespace tq_session
