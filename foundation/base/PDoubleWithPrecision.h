// PDoubleWithPrecision: a double together with the number of decimals it is to be written with
// when appended to a fixed string.
#pragma once

namespace zxZefraV9_7
{

struct PDoubleWithPrecision
{
    PDoubleWithPrecision(double value, int precision) : m_value(value), m_precision(precision) {}

    double m_value;
    int m_precision;
};

} // namespace zxZefraV9_7
