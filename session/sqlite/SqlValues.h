// How one typed value is bound to a statement parameter and read back from a column.
#pragma once

#include "session/sqlite/SqlStmt.h"

#include <string>
#include <type_traits>

namespace tq_session
{
namespace sql_values
{

// Overload resolution on the C++ type picks how a value is bound or read, and bind_all and
// read_all walk an argument list through these overloads. New overloads belong above those two
// templates, which would not find later ones for built-in types.
inline void bind_value(SqlStmt& s, int index, int value)
{
    s.bind_int(index, value);
}
inline void bind_value(SqlStmt& s, int index, bool value)
{
    s.bind_int(index, value ? 1 : 0);
}
inline void bind_value(SqlStmt& s, int index, double value)
{
    s.bind_double(index, value);
}
// SQLite integers are signed, so values from 2^63 up are stored as negative numbers: 2^64-1
// becomes -1, and read_value casts it back unchanged. SQL comparisons see the negative number.
inline void bind_value(SqlStmt& s, int index, unsigned long long value)
{
    s.bind_int64(index, static_cast<sqlite3_int64>(value));
}
// The string must stay alive and unchanged until the run ends.
inline void bind_value(SqlStmt& s, int index, const std::string& value)
{
    s.bind_text(index, value.data(), static_cast<int>(value.size()));
}
inline void bind_value(SqlStmt& s, int index, const IntOrNull& value)
{
    s.bind(index, value);
}
// Texts are bound without a copy, so a temporary std::string made from a pointer would dangle.
void bind_value(SqlStmt& s, int index, const char* value) = delete;
template <class E, typename std::enable_if<std::is_enum<E>::value, int>::type = 0>
inline void bind_value(SqlStmt& s, int index, E value)
{
    s.bind_int(index, static_cast<int>(value));
}

// SQL NULL reads as 0 here, and so as false for a bool.
inline void read_value(SqlStmt& s, int column, int& out)
{
    out = s.column_int(column);
}
inline void read_value(SqlStmt& s, int column, bool& out)
{
    out = s.column_int(column) != 0;
}
inline void read_value(SqlStmt& s, int column, double& out)
{
    out = s.column_double(column);
}
inline void read_value(SqlStmt& s, int column, unsigned long long& out)
{
    out = static_cast<unsigned long long>(s.column_int64(column));
}
inline void read_value(SqlStmt& s, int column, std::string& out)
{
    out = s.column_text(column);
}
// The number is not checked against the enumerators.
template <class E, typename std::enable_if<std::is_enum<E>::value, int>::type = 0>
inline void read_value(SqlStmt& s, int column, E& out)
{
    out = static_cast<E>(s.column_int(column));
}

// Ends the recursion once no values are left.
inline void bind_all(SqlStmt&, int) {}
template <class V, class... Rest>
inline void bind_all(SqlStmt& s, int index, const V& value, const Rest&... rest)
{
    bind_value(s, index, value);
    // bind_all(s, 1, a, b) binds a at 1 and b at 2.
    bind_all(s, index + 1, rest...);
}

inline void read_all(SqlStmt&, int) {}
template <class O, class... Rest> inline void read_all(SqlStmt& s, int column, O& out, Rest&... rest)
{
    read_value(s, column, out);
    read_all(s, column + 1, rest...);
}

} // namespace sql_values
} // namespace tq_session
