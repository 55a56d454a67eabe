// ZCVersion: parsing stops quietly where the text stops looking like a version, as the bundles'
// hand-written version texts require.
#include "hosting/shared/components/ZCVersion.h"

#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "pluginapi/ZPAPI_ZefraVersion.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace zxZefraV9_7
{

namespace
{

// Reads an unsigned decimal number at text; false (and text unchanged) when there is none or it
// does not fit.
bool ReadPart(const char*& text, unsigned& out)
{
    // strtoul would skip leading blanks and take a sign, so " 5" and "-1" are refused here. The
    // cast matters because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    // strtoul does not clear errno on success; an old ERANGE would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    // Where unsigned long has 64 bits, 4294967296 converts without ERANGE, so the 32-bit limit
    // needs its own test.
    if (errno == ERANGE || value > 0xFFFFFFFFul)
        return false;
    out = static_cast<unsigned>(value);
    text = end;
    return true;
}

} // namespace

ZCVersion::ZCVersion(unsigned major, unsigned minor, unsigned third, unsigned fourth)
    : m_Parts{major, minor, third, fourth}
{
}

ZCVersion::ZCVersion(const char* text) : m_Parts{0, 0, 0, 0}
{
    ReadFromString(text);
}

ZCVersion::~ZCVersion() = default;

void ZCVersion::ReadFromString(const char* text)
{
    for (unsigned& part : m_Parts)
        part = 0;
    if (text == nullptr || !ReadPart(text, m_Parts[0]))
        return;
    for (int i = 1; i < 4; ++i)
    {
        if (*text != '.')
            return;
        ++text;
        if (!ReadPart(text, m_Parts[i]))
            return;
    }
}

ZCFixedString<63> ZCVersion::GetString(unsigned n) const
{
    ZCFixedString<63> out;
    for (unsigned i = 0; i < n && i < 4; ++i)
    {
        if (i > 0)
            out << ".";
        out << m_Parts[i];
    }
    return out;
}

bool ZCVersion::Empty() const
{
    return m_Parts[0] == 0 && m_Parts[1] == 0 && m_Parts[2] == 0 && m_Parts[3] == 0;
}

// The first differing part among the leading n decides, compared as numbers. For 9.7 and 9.10, n =
// 1 sees no difference and returns false, while n = 2 finds 7 < 10 and returns true. n is held to
// 1 to 4, so 0 still compares the major part.
bool ZCVersion::less(const ZCVersion& a, const ZCVersion& b, unsigned n)
{
    const unsigned parts = n < 1 ? 1 : (n > 4 ? 4 : n);
    for (unsigned i = 0; i < parts; ++i)
    {
        if (a.m_Parts[i] != b.m_Parts[i])
            return a.m_Parts[i] < b.m_Parts[i];
    }
    return false;
}

bool ZCVersion::operator<(const ZCVersion& other) const
{
    return less(*this, other, 4);
}

bool ZCVersion::operator==(const ZCVersion& other) const
{
    for (int i = 0; i < 4; ++i)
        if (m_Parts[i] != other.m_Parts[i])
            return false;
    return true;
}

bool ZCVersion::operator<=(const ZCVersion& other) const
{
    return *this < other || *this == other;
}

unsigned ZCVersion::GetVersionAsBinaryNumber() const
{
    return (m_Parts[0] << 24) | (m_Parts[1] << 16) | (m_Parts[2] << 8) | m_Parts[3];
}

void ZCVersion::SetVersionFromBinaryNumber(unsigned value)
{
    m_Parts[0] = value >> 24;
    m_Parts[1] = (value >> 16) & 0xFF;
    m_Parts[2] = (value >> 8) & 0xFF;
    m_Parts[3] = value & 0xFF;
}

void ZCVersion::InitFromZPAPI_1(const ZPAPI_1::ZefraVersion& record)
{
    m_Parts[0] = record.fMajor;
    m_Parts[1] = record.fMinor;
    m_Parts[2] = record.fThird;
    m_Parts[3] = record.fFourth;
}

void ZCVersion::CopyToZPAPI_1(ZPAPI_1::ZefraVersion& record) const
{
    // The record's version and size are filled in along with the parts, so the caller need not
    // prepare them.
    record.fRecordVersion = 1;
    record.fRecordSize = static_cast<int32_t>(sizeof(ZPAPI_1::ZefraVersion));
    record.fMajor = m_Parts[0];
    record.fMinor = m_Parts[1];
    record.fThird = m_Parts[2];
    record.fFourth = m_Parts[3];
}

void ZCVersion::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    std::string text;
    // When writing, the text must be ready before element_content; when reading, it is parsed
    // after. A missing element returns early and keeps the current version, whereas an element
    // that yields no text resets it to 0.0.0.0.
    if (!serializer.IsReading())
        text = GetString(4).c_str();
    else if (serializer.GetCurrentElement() == nullptr)
        return;
    serializer.element_content(text);
    if (serializer.IsReading())
        ReadFromString(text.c_str());
}

} // namespace zxZefraV9_7
