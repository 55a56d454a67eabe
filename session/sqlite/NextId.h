// NextId: per-table row-id counters, preset from the tables when a database is opened and shared
// between the store's code and the SQL function get_next_id. They are not transactional.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

namespace tq_session
{

class NextId
{
public:
    // For each table name: the counter becomes the largest id + 1, or 0 for an empty table.
    void init(sqlite3* db, const char* const* table_names, int count);
    // The next id of a name; a name without a counter starts at 0.
    int next_id(const std::string& name);
    void clear() { m_ids.clear(); }
    bool empty() const { return m_ids.empty(); }

private:
    std::map<std::string, int> m_ids;
};

} // namespace tq_session
