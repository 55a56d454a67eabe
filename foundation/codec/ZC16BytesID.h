// A 16-byte identifier (plug-in component descriptions carry one), compared byte by byte;
// all zero means "no identifier". Its text form is its Base64 encoding.
#pragma once

#include <string>

namespace zxZefraV9_7
{

class ZC16BytesID
{
public:
    ZC16BytesID();
    // Copies 16 raw bytes; a null pointer gives the default identifier.
    explicit ZC16BytesID(const unsigned char* bytes);
    ZC16BytesID(const ZC16BytesID& other);
    ZC16BytesID& operator=(const ZC16BytesID& other);

    void clear();
    bool IsDefault() const;

    bool operator==(const ZC16BytesID& other) const;
    bool operator!=(const ZC16BytesID& other) const { return !(*this == other); }
    // The first differing byte, taken as unsigned, decides.
    bool operator<(const ZC16BytesID& other) const;

    // 24 characters, the last two "=".
    std::string Encode() const;
    // Clears the identifier, then takes the first (up to) 16 bytes decoded from text.
    void Decode(const std::string& text);
    // The 16 bytes in order.
    const unsigned char* GetBytes() const { return m_bytes; }

private:
    unsigned char m_bytes[16];
};

} // namespace zxZefraV9_7
