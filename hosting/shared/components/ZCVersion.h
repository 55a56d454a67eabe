// ZCVersion: the maker's four-part version number (major.minor.third.fourth), read from and written
// as dotted text, compared part by part, and packed into one 32-bit word.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLable.h"

namespace ZPAPI_1
{
struct ZefraVersion;
}

namespace zxZefraV9_7
{

class ZCVersion : public XML::ZCXMLable
{
public:
    ZCVersion(unsigned major = 0, unsigned minor = 0, unsigned third = 0, unsigned fourth = 0);
    ZCVersion(const ZCVersion& other) = default;
    explicit ZCVersion(const char* text);
    ZCVersion& operator=(const ZCVersion& other) = default;
    ~ZCVersion() override;

    // Parses an unsigned number, then ".number" up to three times; stops at the first other character
    // and keeps the parts read so far (all parts start at 0). Never fails: "1.2x" gives 1.2.0.0.
    void ReadFromString(const char* text);
    // The first n parts joined by dots; nothing for n = 0.
    ZCFixedString<63> GetString(unsigned n = 4) const;
    bool Empty() const;

    bool operator<(const ZCVersion& other) const;
    bool operator==(const ZCVersion& other) const;
    bool operator!=(const ZCVersion& other) const { return !(*this == other); }
    bool operator<=(const ZCVersion& other) const;
    // Lexicographic over the first n parts; the major part is always compared.
    static bool less(const ZCVersion& a, const ZCVersion& b, unsigned n);

    // major << 24 | minor << 16 | third << 8 | fourth; parts are not masked, so one above 255 spills
    // into the byte above it.
    unsigned GetVersionAsBinaryNumber() const;
    void SetVersionFromBinaryNumber(unsigned value);

    void InitFromZPAPI_1(const ZPAPI_1::ZefraVersion& record);
    // Fills the four parts and the record's version and size words.
    void CopyToZPAPI_1(ZPAPI_1::ZefraVersion& record) const;

    // The element's text: the four-part string.
    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    unsigned GetMajor() const { return m_Parts[0]; }
    unsigned GetMinor() const { return m_Parts[1]; }
    unsigned GetThird() const { return m_Parts[2]; }
    unsigned GetFourth() const { return m_Parts[3]; }

private:
    unsigned m_Parts[4];
};

} // namespace zxZefraV9_7
