// StringFormatDefinition: positions of fields and digits in a multi-field text.
#include "framework/gui/multifield/StringFormatDefinition.h"

// Converts between field numbers and character positions by summing the field lengths, with one
// more character per field for its separator. Nothing is cached, so a changed length shifts the
// later fields at once. A negative count makes an empty layout.
StringFormatDefinition::StringFormatDefinition(int64_t count, int64_t length)
    : m_Lengths(static_cast<size_t>(count > 0 ? count : 0), length)
{
}

int64_t StringFormatDefinition::GetFieldLength(int64_t field) const
{
    return field >= 0 && field < GetNumFields() ? m_Lengths[static_cast<size_t>(field)] : 0;
}

void StringFormatDefinition::SetFieldLength(int64_t field, int64_t length)
{
    if (field >= 0 && field < GetNumFields())
        m_Lengths[static_cast<size_t>(field)] = length;
}

int64_t StringFormatDefinition::GetFieldStart(int64_t field) const
{
    // Lengths 2, 2, 2, as in "12:34:56", give the starts 0, 3 and 6.
    int64_t start = 0;
    for (int64_t k = 0; k < field && k < GetNumFields(); ++k)
        start += m_Lengths[static_cast<size_t>(k)] + 1;
    return start;
}

int64_t StringFormatDefinition::GetFieldLast(int64_t field) const
{
    return GetFieldStart(field) + GetFieldLength(field) - 1;
}

int64_t StringFormatDefinition::GetTotalLength() const
{
    int64_t total = 0;
    for (int64_t length : m_Lengths)
        total += length + 1;
    // The last field has no separator after it; an empty layout gives -1.
    return total - 1;
}

int64_t StringFormatDefinition::GetFieldOfPosition(int64_t position) const
{
    if (position <= 0)
        return -1;
    int64_t end = 0;
    for (int64_t k = 0; k < GetNumFields(); ++k)
    {
        // In "12:34:56" position 3, the first separator, still gives field 0, and position 4 gives
        // field 1.
        end += m_Lengths[static_cast<size_t>(k)] + 1;
        if (end >= position)
            return k;
    }
    return -1;
}

int64_t StringFormatDefinition::GetPositionOfDigitFromRight(int64_t digit) const
{
    if (digit <= 0)
        return 0;
    int64_t counted = 0;
    for (int64_t k = GetNumFields() - 1; k >= 0; --k)
    {
        counted += m_Lengths[static_cast<size_t>(k)];
        // For digit 3 of "12:34:56", counted reaches 4 in field 1, so the result is 3 + 4 - 3 = 4.
        if (counted >= digit)
            return GetFieldStart(k) + counted - digit;
    }
    return 0;
}
