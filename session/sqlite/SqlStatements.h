// Typed one-statement helpers: each prepares its statement, binds its inputs at positions 1, 2, ...
// in argument order, runs it and reads columns in order into outputs or records.
#pragma once

#include "session/sqlite/SqlStmt.h"
#include "session/sqlite/SqlValues.h"

#include <cstring>
#include <string>
#include <vector>

namespace tq_session
{

inline SqlStmt::Ptr sql_prepare(sqlite3* db, const char* sql)
{
    return SqlStmt::create(db, sql, static_cast<int>(std::strlen(sql)));
}

// The same on a statement prepared earlier (one kept for reuse): the values are bound, the statement
// runs to completion and is reset for its next run.
template <class... V> void sql_one_shot(const SqlStmt::Ptr& stmt, const V&... values)
{
    sql_values::bind_all(*stmt, 1, values...);
    stmt->step_done();
    stmt->reset();
}

// Binds the values (taken by value, so bound texts live as long as the statement) and runs it to
// completion.
template <class... V> void sql_one_shot(sqlite3* db, const char* sql, V... values)
{
    sql_one_shot(sql_prepare(db, sql), values...);
}

// Reads the first row into the outputs and answers whether there was one; with no row the outputs
// keep their values.
template <class... O> bool sql_select_one(sqlite3* db, const char* sql, O&... outputs)
{
    SqlStmt::Ptr stmt = sql_prepare(db, sql);
    if (!stmt->step_raw())
        return false;
    sql_values::read_all(*stmt, 0, outputs...);
    return true;
}

// On a statement prepared earlier; it is reset after the read, so it holds no row for its next run.
template <class I1, class... O>
bool sql_select_one_from_one(const SqlStmt::Ptr& stmt, const I1& in1, O&... outputs)
{
    sql_values::bind_all(*stmt, 1, in1);
    const bool found = stmt->step_raw();
    if (found)
        sql_values::read_all(*stmt, 0, outputs...);
    stmt->reset();
    return found;
}

template <class I1, class... O>
bool sql_select_one_from_one(sqlite3* db, const char* sql, I1 in1, O&... outputs)
{
    return sql_select_one_from_one(sql_prepare(db, sql), in1, outputs...);
}

template <class I1, class I2, class... O>
bool sql_select_one_from_two(const SqlStmt::Ptr& stmt, const I1& in1, const I2& in2, O&... outputs)
{
    sql_values::bind_all(*stmt, 1, in1, in2);
    const bool found = stmt->step_raw();
    if (found)
        sql_values::read_all(*stmt, 0, outputs...);
    stmt->reset();
    return found;
}

template <class I1, class I2, class... O>
bool sql_select_one_from_two(sqlite3* db, const char* sql, I1 in1, I2 in2, O&... outputs)
{
    return sql_select_one_from_two(sql_prepare(db, sql), in1, in2, outputs...);
}

template <class I1, class O1, class O2, class O3>
bool sql_select_three_from_one(sqlite3* db, const char* sql, I1 in1, O1& o1, O2& o2, O3& o3)
{
    return sql_select_one_from_one(db, sql, in1, o1, o2, o3);
}

template <class I1, class I2, class O1, class O2, class O3, class O4, class O5>
bool sql_select_five_from_two(sqlite3* db, const char* sql, I1 in1, I2 in2, O1& o1, O2& o2, O3& o3, O4& o4,
                              O5& o5)
{
    return sql_select_one_from_two(db, sql, in1, in2, o1, o2, o3, o4, o5);
}

template <class I1, class O1, class O2, class O3, class O4, class O5, class O6>
bool sql_select_six_from_one(sqlite3* db, const char* sql, I1 in1, O1& o1, O2& o2, O3& o3, O4& o4, O5& o5,
                             O6& o6)
{
    return sql_select_one_from_one(db, sql, in1, o1, o2, o3, o4, o5, o6);
}

namespace sql_values
{

template <class Record> inline void map_columns(const SqlStmt::Ptr&, int, Record&) {}
template <class Record, class Mapper, class... Rest>
inline void map_columns(const SqlStmt::Ptr& stmt, int column, Record& record)
{
    Mapper::colum(stmt, column, record);
    map_columns<Record, Rest...>(stmt, column + 1, record);
}

template <class Container, class... Mappers> void collect_rows(const SqlStmt::Ptr& stmt, Container& rows)
{
    while (stmt->step_raw())
    {
        typename Container::value_type record;
        map_columns<typename Container::value_type, Mappers...>(stmt, 0, record);
        rows.push_back(record);
    }
}

} // namespace sql_values

// One record per row, filled by the mappers in column order and appended (the list is not cleared).
template <class Container, class... Mappers>
void sql_select_many(sqlite3* db, const char* sql, Container& rows)
{
    SqlStmt::Ptr stmt = sql_prepare(db, sql);
    sql_values::collect_rows<Container, Mappers...>(stmt, rows);
}

// On a statement prepared earlier; it is reset after the rows are read.
template <class Container, class... Mappers, class I1>
void sql_select_many_from_one(const SqlStmt::Ptr& stmt, const I1& in1, Container& rows)
{
    sql_values::bind_all(*stmt, 1, in1);
    sql_values::collect_rows<Container, Mappers...>(stmt, rows);
    stmt->reset();
}

template <class Container, class... Mappers, class I1>
void sql_select_many_from_one(sqlite3* db, const char* sql, I1 in1, Container& rows)
{
    sql_select_many_from_one<Container, Mappers...>(sql_prepare(db, sql), in1, rows);
}

template <class Container, class... Mappers, class I1, class I2>
void sql_select_many_from_two(sqlite3* db, const char* sql, I1 in1, I2 in2, Container& rows)
{
    SqlStmt::Ptr stmt = sql_prepare(db, sql);
    sql_values::bind_all(*stmt, 1, in1, in2);
    sql_values::collect_rows<Container, Mappers...>(stmt, rows);
}

// Column 0 of every row, appended to the list.
inline void sql_select_many_from_one(sqlite3* db, const char* sql, const std::string& in1,
                                     std::vector<int>& out)
{
    SqlStmt::Ptr stmt = sql_prepare(db, sql);
    sql_values::bind_all(*stmt, 1, in1);
    while (stmt->step_raw())
        out.push_back(stmt->column_int(0));
}

} // namespace tq_session
