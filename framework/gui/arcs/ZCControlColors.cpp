// The colour lists of the arc and bar controls.
#include "framework/gui/arcs/ZCControlColors.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <string>

using zxZefraV9_7::ZCRGBAColor;

// Sorts colour elements into six lists by name and answers colour queries by index. The expected
// order is ReadFromXML per child element, then Complete, then RangeColor and MarkColor. The prefix
// is kept as a pointer, so its text must outlive this object and its copies.
ZCControlColors::ZCControlColors(const char* prefix) : m_Prefix(prefix) {}

bool ZCControlColors::ReadFromXML(const zxZefraV9_7::XML::CXMLElement* child)
{
    if (child == nullptr)
        return false;
    const std::string name = child->GetName().c_str();
    const std::string prefix = m_Prefix;
    ZTColors* list = nullptr;
    if (name == prefix + "Color")
        list = &m_Plain;
    else if (name == prefix + "SwappedColor")
        list = &m_Swapped;
    else if (name == prefix + "HighlightColor")
        list = &m_Highlight;
    else if (name == prefix + "SwappedHighlightColor")
        list = &m_SwappedHighlight;
    else if (name == "MarkColor")
        list = &m_Mark;
    else if (name == "MarkHighlightColor")
        list = &m_MarkHighlight;
    if (list == nullptr)
        return false;
    ZCRGBAColor color;
    zxZefraV9_7::XML::ReadFromXML_ZCRGBAColor(child, color);
    list->push_back(color);
    return true;
}

void ZCControlColors::Pad(ZTColors& highlight, const ZTColors& plain)
{
    // Only the missing tail is copied: with three plain colours and one highlight colour, plain
    // entries 1 and 2 are appended.
    for (size_t i = highlight.size(); i < plain.size(); ++i)
        highlight.push_back(plain[i]);
}

void ZCControlColors::Complete()
{
    // Defaults go in before the padding, because Pad copies from these lists and would add nothing
    // from an empty one.
    if (m_Plain.empty())
        m_Plain.push_back(ZCRGBAColor(0, 100, 200, 255));
    if (m_Swapped.empty())
        m_Swapped.push_back(ZCRGBAColor(200, 100, 0, 255));
    Pad(m_Highlight, m_Plain);
    Pad(m_SwappedHighlight, m_Swapped);
    if (m_Mark.empty())
        m_Mark.push_back(ZCRGBAColor(255, 255, 255, 255));
    Pad(m_MarkHighlight, m_Mark);
}

ZCRGBAColor ZCControlColors::Pick(const ZTColors& colors, uint16_t index)
{
    if (colors.empty())
        return ZCRGBAColor();
    // Index 5 in a list of three gives entry 2. The empty list has to be handled above, since
    // size() - 1 would wrap around.
    return colors[index < colors.size() ? index : colors.size() - 1];
}

ZCRGBAColor ZCControlColors::RangeColor(uint16_t index, bool highlight, bool swapped) const
{
    if (highlight)
        return Pick(swapped ? m_SwappedHighlight : m_Highlight, index);
    return Pick(swapped ? m_Swapped : m_Plain, index);
}

ZCRGBAColor ZCControlColors::MarkColor(uint16_t index, bool highlight) const
{
    return Pick(highlight ? m_MarkHighlight : m_Mark, index);
}
