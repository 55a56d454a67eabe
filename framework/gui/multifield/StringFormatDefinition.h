// StringFormatDefinition: the field layout of a multi-field text: numeric fields of given lengths,
// one separator character between each two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StringFormatDefinition
{
public:
    StringFormatDefinition() = default;
    // count fields of the length each.
    StringFormatDefinition(int64_t count, int64_t length);

    void SetStringFormatDefinition(const std::vector<int64_t>& lengths) { m_Lengths = lengths; }
    const std::vector<int64_t>& GetLengths() const { return m_Lengths; }
    int64_t GetNumFields() const { return static_cast<int64_t>(m_Lengths.size()); }
    // 0 for a field outside the list.
    int64_t GetFieldLength(int64_t field) const;
    void SetFieldLength(int64_t field, int64_t length);

    // 0-based positions: the first character of the field (0 for k <= 0) and its last one.
    int64_t GetFieldStart(int64_t field) const;
    int64_t GetFieldLast(int64_t field) const;
    // Every field and the separators between them.
    int64_t GetTotalLength() const;
    // The field of a 1-based position, its following separator counted with it; -1 for positions
    // <= 0 and beyond the last field.
    int64_t GetFieldOfPosition(int64_t position) const;
    // The 0-based position of the d-th digit from the right (separators not counted); 0 when d <= 0
    // or beyond the digits of every field.
    int64_t GetPositionOfDigitFromRight(int64_t digit) const;

private:
    std::vector<int64_t> m_Lengths;
};
