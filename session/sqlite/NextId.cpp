// NextId: counters handed out in memory, so ids are never read back from the tables after open.
#include "session/sqlite/NextId.h"

#include "session/sqlite/SqlStatements.h"

namespace tq_session
{

void NextId::init(sqlite3* db, const char* const* table_names, int count)
{
    for (int i = 0; i < count; ++i)
    {
        std::string sql = "select ifnull(max(id)+1,0) from `:table_name`";
        sql.replace(sql.find(":table_name"), 11, table_names[i]);
        int next = 0;
        if (sql_select_one(db, sql.c_str(), next))
            m_ids[table_names[i]] = next;
    }
}

int NextId::next_id(const std::string& name)
{
    auto it = m_ids.find(name);
    if (it == m_ids.end())
    {
        m_ids[name] = 1;
        return 0;
    }
    return it->second++;
}

} // namespace tq_session
