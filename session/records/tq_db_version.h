// tq_db_version: a session database format version; versions order by major, then minor.
#pragma once

namespace tq_session
{

struct tq_db_version
{
    int m_major;
    int m_minor;

    bool operator<(const tq_db_version& other) const
    {
        return m_major != other.m_major ? m_major < other.m_major : m_minor < other.m_minor;
    }
    bool operator==(const tq_db_version& other) const
    {
        return m_major == other.m_major && m_minor == other.m_minor;
    }
};

} // namespace tq_session
