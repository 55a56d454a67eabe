// ZCFixedStringBase: behaviour of the fixed-capacity strings.
#include "foundation/base/ZCFixedStringBase.h"

#include "foundation/base/PCurrentDateAndTime.h"
#include "foundation/base/PDoubleWithPrecision.h"
#include "foundation/base/ZCFourCC.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <sstream>
#include <strings.h>

namespace zxZefraV9_7
{

namespace
{

// The text's characters end at its first NUL even when end lies further (a four-character code
// with a zero byte keeps all four bytes but reads as a shorter C string).
unsigned long TextLength(const char* begin, const char* end)
{
    if (begin == nullptr)
        return 0;
    // strnlen stops at the first NUL or at end, whichever comes first: the bytes 'A', 'B', 0, 0
    // count as 2.
    return static_cast<unsigned long>(strnlen(begin, static_cast<size_t>(end - begin)));
}

// A null set holds no character, so the "of" searches then find nothing while the "not_of"
// searches match the first position they look at.
bool HasChar(const char* chars, char c)
{
    if (chars == nullptr)
        return false;
    for (; *chars != '\0'; ++chars)
        if (*chars == c)
            return true;
    return false;
}

} // namespace

// Null storage forces the capacity to 0 and leaves both pointers null, so length() is 0 and
// appends return early. With storage, these rules hold from here on: length() never exceeds the
// capacity, and *m_end is the NUL.
ZCFixedStringBase::ZCFixedStringBase(char* storage, unsigned long capacity)
    : m_begin(storage), m_capacity(storage == nullptr ? 0 : capacity), m_end(storage)
{
    if (m_begin != nullptr)
        *m_begin = '\0';
}

ZCFixedStringBase& ZCFixedStringBase::operator=(const ZCFixedStringBase& other)
{
    // Self-assignment must leave here, since clear() would wipe the source before it is copied.
    if (&other == this)
        return *this;
    clear();
    return *this += other;
}

ZCFixedStringBase& ZCFixedStringBase::operator=(const char* text)
{
    // The text may lie inside this very string: copy it aside first (bounded by the capacity).
    if (text != nullptr && m_begin != nullptr && text >= m_begin && text <= m_end)
    {
        const unsigned long offset = static_cast<unsigned long>(text - m_begin);
        // Measured before the move overwrites the text: for "abcdef" and a pointer to its 'c',
        // offset is 2 and count is 4, which leaves "cdef". A pointer equal to m_end gives an empty
        // string.
        const unsigned long count = TextLength(text, m_end);
        std::memmove(m_begin, m_begin + offset, count);
        m_end = m_begin + count;
        *m_end = '\0';
        return *this;
    }
    clear();
    return *this += text;
}

ZCFixedStringBase& ZCFixedStringBase::operator=(const std::string& text)
{
    clear();
    return *this += text;
}

void ZCFixedStringBase::clear()
{
    m_end = m_begin;
    if (m_begin != nullptr)
        *m_begin = '\0';
}

const char* ZCFixedStringBase::c_str() const
{
    return m_begin == nullptr ? "" : m_begin;
}

void ZCFixedStringBase::AppendBytes(const char* text, unsigned long count)
{
    if (m_begin == nullptr)
        return;
    // Length never exceeds capacity, so this unsigned subtraction cannot wrap. With capacity 5 and
    // "abc" stored, room is 2 and appending "xyz" gives "abcxy"; the NUL goes into the extra char
    // behind the capacity.
    const unsigned long room = m_capacity - length();
    const unsigned long n = std::min(count, room);
    // memmove: the source may be this string's own text.
    std::memmove(m_end, text, n);
    m_end += n;
    *m_end = '\0';
}

ZCFixedStringBase& ZCFixedStringBase::operator+=(const char* text)
{
    if (text == nullptr || m_begin == nullptr)
        return *this;
    // Never read further than what can be stored.
    const unsigned long room = m_capacity - length();
    AppendBytes(text, static_cast<unsigned long>(strnlen(text, room)));
    return *this;
}

ZCFixedStringBase& ZCFixedStringBase::operator+=(const ZCFixedStringBase& other)
{
    if (other.m_begin == nullptr)
        return *this;
    // The length is fixed before the copy, so appending a string to itself turns "ab" into "abab",
    // cut at the capacity.
    AppendBytes(other.m_begin, TextLength(other.m_begin, other.m_end));
    return *this;
}

ZCFixedStringBase& ZCFixedStringBase::operator+=(const std::string& text)
{
    // Going through c_str() ends the append at the first NUL inside the std::string.
    return *this += text.c_str();
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(const std::stringstream& stream)
{
    // str() copies; a stream is never used on the real-time paths.
    return *this += stream.str();
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(unsigned long long value)
{
    if (m_begin == nullptr)
        return *this;
    char* const limit = m_begin + m_capacity;
    char* const run = m_end;
    // Least significant digit first; digits that find no room are dropped, so the low-order ones stay.
    do
    {
        if (m_end < limit)
            *m_end++ = static_cast<char>('0' + value % 10);
        // Divides even when no digit was stored, or a full string would keep the loop running
        // forever.
        value /= 10;
    } while (value != 0);
    *m_end = '\0';
    // Only the digits added by this call are reversed, so earlier text keeps its order: 12345 with
    // room for 3 stores "543", which becomes "345".
    std::reverse(run, m_end);
    return *this;
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(long long value)
{
    // The sign takes its place before the digits, so -12345 in an empty string of capacity 3
    // becomes "-45".
    if (value < 0)
    {
        *this += "-";
        // The magnitude in unsigned arithmetic also holds for the most negative value.
        return *this << (0ULL - static_cast<unsigned long long>(value));
    }
    return *this << static_cast<unsigned long long>(value);
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(bool value)
{
    return *this += value ? "true" : "false";
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(double value)
{
    return *this << PDoubleWithPrecision(value, 10);
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(float value)
{
    return *this << PDoubleWithPrecision(value, 5);
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(const PDoubleWithPrecision& value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", value.m_precision, value.m_value);
    return *this += buffer;
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(const ZCFourCC& code)
{
    // GetString() holds four bytes, but the append stops at the first zero byte: code 0x41420000
    // adds just "AB".
    return *this += code.GetString();
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(const void* pointer)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const unsigned long long bits = reinterpret_cast<uintptr_t>(pointer);
    char text[2 + 2 * sizeof(void*) + 2];
    char* out = text;
    *out++ = '(';
    *out++ = '*';
    // Takes four bits at a time from the top, shift 60 down to 0 with 8-byte pointers, so leading
    // zeros stay: 0x1A2B gives "(*0000000000001A2B)".
    for (int shift = static_cast<int>(8 * sizeof(void*)) - 4; shift >= 0; shift -= 4)
        *out++ = kDigits[(bits >> shift) & 0xF];
    *out++ = ')';
    *out = '\0';
    return *this += text;
}

ZCFixedStringBase& ZCFixedStringBase::operator<<(const PCurrentDateAndTime&)
{
    const std::time_t now = std::time(nullptr);
    char text[64];
    if (ctime_r(&now, text) == nullptr)
        return *this;
    // ctime_r puts a line feed at index 24, after the date; cutting there lets more text follow on
    // the same line.
    text[24] = '\0';
    return *this += text;
}

int ZCFixedStringBase::compare(const ZCFixedStringBase& other) const
{
    if (other.m_begin == nullptr)
        return 1;
    return std::strcmp(c_str(), other.c_str());
}

int ZCFixedStringBase::case_insensitive_compare(const ZCFixedStringBase& other) const
{
    if (other.m_begin == nullptr)
        return 1;
    return strcasecmp(c_str(), other.c_str());
}

bool ZCFixedStringBase::operator<(const ZCFixedStringBase& other) const
{
    // Byte 0xE9 reads as -23 here and sorts before 'A' (65), whereas strcmp takes it as 233. A
    // text that is a prefix of the other sorts first.
    const signed char* a = reinterpret_cast<const signed char*>(c_str());
    const signed char* b = reinterpret_cast<const signed char*>(other.c_str());
    return std::lexicographical_compare(a, a + std::strlen(c_str()), b, b + std::strlen(other.c_str()));
}

bool ZCFixedStringBase::operator==(const std::string& text) const
{
    return std::strcmp(c_str(), text.c_str()) == 0;
}

bool ZCFixedStringBase::operator==(const char* text) const
{
    // A null text equals no string, not even an empty one.
    return text != nullptr && std::strcmp(c_str(), text) == 0;
}

int ZCFixedStringBase::find(const char* text, unsigned long first) const
{
    if (text == nullptr || *text == '\0')
        return -1;
    const unsigned long n = std::strlen(text);
    const unsigned long len = length();
    if (len < n || first >= len)
        return -1;
    // The bound keeps memcmp inside the text: with len 5 and n 2, the last position tried is 3.
    for (unsigned long pos = first; pos + n <= len; ++pos)
        if (std::memcmp(m_begin + pos, text, n) == 0)
            return static_cast<int>(pos);
    return -1;
}

int ZCFixedStringBase::rfind(const char* text) const
{
    if (text == nullptr || *text == '\0')
        return -1;
    const unsigned long n = std::strlen(text);
    const unsigned long len = length();
    if (len < n)
        return -1;
    // pos is unsigned, so it starts one above the last candidate and drops inside the test: with
    // len 5 and n 2 it runs from 3 down to 0.
    for (unsigned long pos = len - n + 1; pos-- > 0;)
        if (std::memcmp(m_begin + pos, text, n) == 0)
            return static_cast<int>(pos);
    return -1;
}

bool ZCFixedStringBase::ends_with(const char* text) const
{
    // An empty ending matches every string, unlike in find and rfind, where it is never found.
    if (text == nullptr || *text == '\0')
        return true;
    const unsigned long n = std::strlen(text);
    const unsigned long len = length();
    if (len < n)
        return false;
    return std::memcmp(m_end - n, text, n) == 0;
}

int ZCFixedStringBase::find_first_of(const char* chars, unsigned long first) const
{
    for (unsigned long pos = first; pos < length(); ++pos)
        if (HasChar(chars, m_begin[pos]))
            return static_cast<int>(pos);
    return -1;
}

int ZCFixedStringBase::find_first_not_of(const char* chars, unsigned long first) const
{
    for (unsigned long pos = first; pos < length(); ++pos)
        if (!HasChar(chars, m_begin[pos]))
            return static_cast<int>(pos);
    return -1;
}

int ZCFixedStringBase::find_last_of(const char* chars, unsigned long first) const
{
    // Comparing before the decrement visits length() - 1 down to first; an empty string, or a
    // first at or past the end, gives -1 without reading a character.
    for (unsigned long pos = length(); pos-- > first;)
        if (HasChar(chars, m_begin[pos]))
            return static_cast<int>(pos);
    return -1;
}

int ZCFixedStringBase::find_last_not_of(const char* chars, unsigned long first) const
{
    // For "ab" followed by two blanks and a set of one blank, this returns 1, the position of the
    // 'b'.
    for (unsigned long pos = length(); pos-- > first;)
        if (!HasChar(chars, m_begin[pos]))
            return static_cast<int>(pos);
    return -1;
}

void ZCFixedStringBase::erase(unsigned long pos, unsigned long count)
{
    const unsigned long len = length();
    if (pos >= len || count == 0)
        return;
    // Comparing with len - pos avoids the sum pos + count, which could overflow; a huge count
    // simply removes the rest.
    const unsigned long k = std::min(count, len - pos);
    // The ranges may overlap, hence memmove: "abcdef" with pos 1 and count 2 moves "def" to index
    // 1 and becomes "adef".
    std::memmove(m_begin + pos, m_begin + pos + k, len - pos - k);
    m_end -= k;
    *m_end = '\0';
}

std::ostream& operator<<(std::ostream& out, const ZCFixedStringBase& text)
{
    return out << text.c_str();
}

} // namespace zxZefraV9_7
