// ZSTQSnapshot: a snapshot as listed (number, name, note).
#pragma once

#include <string>

namespace tq_session
{

struct ZSTQSnapshot
{
    int m_index = -1;
    std::string m_name;
    std::string m_note;
};

} // namespace tq_session
