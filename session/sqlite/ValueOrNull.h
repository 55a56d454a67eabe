// ValueOrNull: a value that binds as SQL NULL when it equals the null value of its type.
#pragma once

namespace tq_session
{

template <class T, T NullValue> struct ValueOrNull
{
    explicit ValueOrNull(T v) : value(v) {}
    bool is_null() const { return value == NullValue; }
    T value;
};

// The store's one use: a snapshot reference where -1 means "none".
typedef ValueOrNull<int, -1> IntOrNull;

} // namespace tq_session
