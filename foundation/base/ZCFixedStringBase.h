// ZCFixedStringBase: all behaviour of the fixed-capacity strings. The characters live in storage the
// derived ZCFixedString<N> holds inline, so no operation allocates; appends past the capacity are
// silently dropped and the text stays NUL-terminated.
#pragma once

#include <iosfwd>
#include <string>

namespace zxZefraV9_7
{

class ZCFourCC;
struct PDoubleWithPrecision;
struct PCurrentDateAndTime;

class ZCFixedStringBase
{
public:
    // Copies the other's text (up to its first NUL) until this string is full.
    ZCFixedStringBase& operator=(const ZCFixedStringBase& other);
    ZCFixedStringBase& operator=(const char* text);
    ZCFixedStringBase& operator=(const std::string& text);

    void clear();
    unsigned long length() const { return static_cast<unsigned long>(m_end - m_begin); }
    unsigned long size() const { return length(); }
    unsigned long capacity() const { return m_capacity; }
    bool empty() const { return m_end == m_begin; }
    const char* c_str() const;

    // Appending: a null text changes nothing; characters beyond the capacity are dropped.
    ZCFixedStringBase& operator+=(const char* text);
    ZCFixedStringBase& operator+=(const ZCFixedStringBase& other);
    ZCFixedStringBase& operator+=(const std::string& text);

    ZCFixedStringBase& operator<<(const char* text) { return *this += text; }
    ZCFixedStringBase& operator<<(const std::string& text) { return *this += text; }
    ZCFixedStringBase& operator<<(const ZCFixedStringBase& other) { return *this += other; }
    ZCFixedStringBase& operator<<(const std::stringstream& stream);
    // Integers keep their low-order digits when they do not fit (12345 in 3 characters is "345").
    ZCFixedStringBase& operator<<(unsigned long long value);
    ZCFixedStringBase& operator<<(long long value);
    ZCFixedStringBase& operator<<(unsigned long value)
    {
        return *this << static_cast<unsigned long long>(value);
    }
    ZCFixedStringBase& operator<<(long value) { return *this << static_cast<long long>(value); }
    ZCFixedStringBase& operator<<(unsigned int value)
    {
        return *this << static_cast<unsigned long long>(value);
    }
    ZCFixedStringBase& operator<<(int value) { return *this << static_cast<long long>(value); }
    ZCFixedStringBase& operator<<(unsigned short value)
    {
        return *this << static_cast<unsigned long long>(value);
    }
    ZCFixedStringBase& operator<<(short value) { return *this << static_cast<long long>(value); }
    ZCFixedStringBase& operator<<(unsigned char value)
    {
        return *this << static_cast<unsigned long long>(value);
    }
    ZCFixedStringBase& operator<<(signed char value) { return *this << static_cast<long long>(value); }
    // A plain char is neither clearly a number nor clearly a character: say which with a cast.
    ZCFixedStringBase& operator<<(char) = delete;
    ZCFixedStringBase& operator<<(bool value);
    ZCFixedStringBase& operator<<(double value); // 10 decimals
    ZCFixedStringBase& operator<<(float value);  // 5 decimals
    ZCFixedStringBase& operator<<(const PDoubleWithPrecision& value);
    ZCFixedStringBase& operator<<(const ZCFourCC& code);
    // "(*" then every hexadecimal digit of the pointer, upper case, most significant first, then ")".
    ZCFixedStringBase& operator<<(const void* pointer);
    // The local time as "Wed Jun 30 21:49:08 1993".
    ZCFixedStringBase& operator<<(const PCurrentDateAndTime&);

    // strcmp order (bytes as unsigned); 1 against a string without storage.
    int compare(const ZCFixedStringBase& other) const;
    int case_insensitive_compare(const ZCFixedStringBase& other) const;
    // Byte order with the bytes taken as signed, so bytes 128 to 255 sort before ASCII (unlike compare).
    bool operator<(const ZCFixedStringBase& other) const;
    bool operator==(const ZCFixedStringBase& other) const { return compare(other) == 0; }
    bool operator!=(const ZCFixedStringBase& other) const { return compare(other) != 0; }
    bool operator==(const std::string& text) const;
    bool operator!=(const std::string& text) const { return !(*this == text); }
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    // Searches answer a position, or -1. An empty (or null) search text is never found.
    int find(const char* text, unsigned long first = 0) const;
    int rfind(const char* text) const;
    bool ends_with(const char* text) const;
    int find_first_of(const char* chars, unsigned long first = 0) const;
    int find_first_not_of(const char* chars, unsigned long first = 0) const;
    // Here first is a lower bound: the highest position >= first holding one of the characters.
    int find_last_of(const char* chars, unsigned long first = 0) const;
    int find_last_not_of(const char* chars, unsigned long first = 0) const;
    // Removes min(count, length - pos) characters at pos; nothing when pos >= length.
    void erase(unsigned long pos, unsigned long count);

protected:
    ZCFixedStringBase(char* storage, unsigned long capacity);
    // A base is never copied as such: its pointers would alias the other's storage.
    ZCFixedStringBase(const ZCFixedStringBase&) = delete;
    ~ZCFixedStringBase() = default;

    void AppendBytes(const char* text, unsigned long count);

    char* m_begin;
    unsigned long m_capacity;
    char* m_end;

    friend class ZCFourCC;
};

std::ostream& operator<<(std::ostream& out, const ZCFixedStringBase& text);

} // namespace zxZefraV9_7
