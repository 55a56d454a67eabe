// Column mappers: each copies one column into one record member, with a fixed default for SQL NULL.
#pragma once

#include "session/sqlite/SqlStmt.h"

#include <string>
#include <type_traits>

namespace tq_session
{

// An int or bool member declared in Owner (the record may be a class derived from Owner).
template <class T, class Owner, T Owner::*Member, T NullDefault> struct ColumMember
{
    template <class Record> static void colum(const SqlStmt::Ptr& stmt, int column, Record& record)
    {
        if (stmt->column_type(column) == SQLITE_NULL)
            record.*Member = NullDefault;
        else
        {
            if constexpr (std::is_same<T, bool>::value)
                record.*Member = stmt->column_int(column) != 0;
            else
                record.*Member = static_cast<T>(stmt->column_int(column));
        }
    }
};

template <class E, class Owner, E Owner::*Member, E NullDefault> struct ColumEnumMember
{
    template <class Record> static void colum(const SqlStmt::Ptr& stmt, int column, Record& record)
    {
        if (stmt->column_type(column) == SQLITE_NULL)
            record.*Member = NullDefault;
        else
            record.*Member = static_cast<E>(stmt->column_int(column));
    }
};

template <class Owner, std::string Owner::*Member> struct ColumStrMember
{
    template <class Record> static void colum(const SqlStmt::Ptr& stmt, int column, Record& record)
    {
        if (stmt->column_type(column) == SQLITE_NULL)
            (record.*Member).clear();
        else
            record.*Member = stmt->column_text(column);
    }
};

} // namespace tq_session
