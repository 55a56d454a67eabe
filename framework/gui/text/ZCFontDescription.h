// ZCFontDescription: a font as the GUI-tree XML names it: family, size in points and style flags
// (bit 0 antialias, bit 1 underline, bit 2 italic, bit 3 bold).
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/types/TBitVector.h"
#include "foundation/xml/serial/ZCXMLable.h"

#include <cstdint>

namespace zxOGL
{
namespace Draw
{

class ZCFontDescription : public zxZefraV9_7::XML::ZCXMLable, public zxZefraV9_7::ZUValidatable
{
public:
    enum : unsigned
    {
        kAntialias = 0x1,
        kUnderline = 0x2,
        kItalic = 0x4,
        kBold = 0x8
    };

    ZCFontDescription(const char* name = "Helvetica", uint16_t size = 9) : m_Name(name), m_Size(size) {}
    ZCFontDescription(const ZCFontDescription& other) = default;
    ZCFontDescription& operator=(const ZCFontDescription& other) = default;

    bool operator==(const ZCFontDescription& other) const
    {
        return m_Name == other.m_Name && m_Size == other.m_Size && m_Type == other.m_Type;
    }
    bool operator!=(const ZCFontDescription& other) const { return !(*this == other); }

    // "Name", "Size", then the flags "Bold", "Italic", "Underline", "Antialias" as empty elements.
    void SerializeXML(zxZefraV9_7::XML::ZCXMLSerializer& serializer) override;
    // A family and a size above 4.
    bool IsValidSelf() const override { return !m_Name.empty() && m_Size > 4; }

    zxZefraV9_7::ZCFixedString<31> m_Name;
    uint16_t m_Size;
    zxZefraV9_7::TBitVector<unsigned int> m_Type;
};

} // namespace Draw
} // namespace zxOGL
