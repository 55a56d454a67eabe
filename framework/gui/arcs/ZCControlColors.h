// ZCControlColors: the colour lists of the vector-drawn arc and bar controls (plain, swapped,
// highlighted and swapped highlighted colours of the range, and the mark's plain and highlighted
// colours), read from the control's class element and completed when the control finishes.
#pragma once

#include "foundation/types/ZCRGBAColor.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCControlColors
{
public:
    typedef std::vector<zxZefraV9_7::ZCRGBAColor> ZTColors;

    // The element names start with the prefix ("Arc" or "Bar"): "<prefix>Color", "<prefix>SwappedColor",
    // "<prefix>HighlightColor", "<prefix>SwappedHighlightColor"; the mark's are "MarkColor" and
    // "MarkHighlightColor".
    explicit ZCControlColors(const char* prefix);

    // Appends the child's colour to its list; false when the child is no colour element.
    bool ReadFromXML(const zxZefraV9_7::XML::CXMLElement* child);
    // Empty lists get their defaults (range 0, 100, 200; swapped 200, 100, 0; mark white) and every
    // highlight list shorter than its plain list is completed from the plain list, so entry i of a
    // highlight list exists for every entry i of its plain list.
    void Complete();

    // The colour for the index: entry min(index, size - 1); black for an empty list.
    static zxZefraV9_7::ZCRGBAColor Pick(const ZTColors& colors, uint16_t index);
    // The range colour: highlighted while hovered, swapped when asked.
    zxZefraV9_7::ZCRGBAColor RangeColor(uint16_t index, bool highlight, bool swapped) const;
    // The mark colour, highlighted when asked.
    zxZefraV9_7::ZCRGBAColor MarkColor(uint16_t index, bool highlight) const;

    ZTColors m_Plain;
    ZTColors m_Swapped;
    ZTColors m_Highlight;
    ZTColors m_SwappedHighlight;
    ZTColors m_Mark;
    ZTColors m_MarkHighlight;

private:
    static void Pad(ZTColors& highlight, const ZTColors& plain);

    const char* m_Prefix;
};
