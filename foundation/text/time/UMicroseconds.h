// UMicroseconds: a time stamp in microseconds since 1 January 1970, read from the time of day.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

class UMicroseconds
{
public:
    explicit UMicroseconds(int64_t microseconds = 0) : m_value(microseconds) {}

    // Sets the value to the current time of day (seconds x 1,000,000 + microseconds).
    void ReadTime();

    int64_t GetValue() const { return m_value; }
    operator int64_t() const { return m_value; }

private:
    int64_t m_value;
};

} // namespace zxZefraV9_7
