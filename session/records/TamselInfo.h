// TamselInfo: the automixer window state (the tamsel row with id 0).
#pragma once

#include <string>

namespace tq_session
{

struct TamselInfo
{
    std::string m_name;
    bool m_enabled = false;
    int m_top = 0;
    int m_left = 0;
    int m_width = 0;
    int m_height = 0;
    std::string m_preset;
};

} // namespace tq_session
