// 16-byte identifiers and their Base64 text form.
#include "foundation/codec/ZC16BytesID.h"

#include <string.h>

#include <vector>

#include "foundation/codec/ZCBase64.h"

namespace zxZefraV9_7
{

ZC16BytesID::ZC16BytesID()
{
    clear();
}

ZC16BytesID::ZC16BytesID(const unsigned char* bytes)
{
    if (bytes != nullptr)
        memcpy(m_bytes, bytes, sizeof(m_bytes));
    else
        clear();
}

ZC16BytesID::ZC16BytesID(const ZC16BytesID& other)
{
    memcpy(m_bytes, other.m_bytes, sizeof(m_bytes));
}

ZC16BytesID& ZC16BytesID::operator=(const ZC16BytesID& other)
{
    // memmove, unlike memcpy, allows source and destination to be the same bytes, so assigning an
    // identifier to itself is well defined.
    memmove(m_bytes, other.m_bytes, sizeof(m_bytes));
    return *this;
}

void ZC16BytesID::clear()
{
    memset(m_bytes, 0, sizeof(m_bytes));
}

bool ZC16BytesID::IsDefault() const
{
    for (unsigned char b : m_bytes)
        if (b != 0)
            return false;
    return true;
}

bool ZC16BytesID::operator==(const ZC16BytesID& other) const
{
    return memcmp(m_bytes, other.m_bytes, sizeof(m_bytes)) == 0;
}

bool ZC16BytesID::operator<(const ZC16BytesID& other) const
{
    return memcmp(m_bytes, other.m_bytes, sizeof(m_bytes)) < 0;
}

std::string ZC16BytesID::Encode() const
{
    std::string text;
    // Sixteen bytes make five full groups and one left-over byte, 6 * 4 = 24 characters. That is
    // below the 19 groups of a full line, so no line break gets into the text.
    ZCBase64::Encode(m_bytes, sizeof(m_bytes), text);
    return text;
}

void ZC16BytesID::Decode(const std::string& text)
{
    // Clearing first makes short input end in zeros: "AQI=" gives the bytes 1 and 2 followed by
    // fourteen zeros.
    clear();
    std::vector<unsigned char> bytes;
    ZCBase64::Decode(text.data(), text.size(), bytes);
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!bytes.empty())
        memcpy(m_bytes, bytes.data(), bytes.size() < sizeof(m_bytes) ? bytes.size() : sizeof(m_bytes));
}

} // namespace zxZefraV9_7
