// RadioButtonDivision: a free-form radio cell and its neighbour search.
#include "framework/gui/toggles/RadioButtonDivision.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <cstdlib>
#include <string>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Two spans meet when they overlap or touch; the differences are taken in 16 bits, as the
// rectangles' coordinates are.
bool SpansMeet(short aStart, short aEnd, short bStart, short bEnd)
{
    // Holds one free-form cell with its XML form, and finds its nearest neighbour on each side.
    // The caller offers the other divisions one by one to the CheckAndUpdate methods. Each tests
    // that the spans across the direction meet, then hands the gap between the facing edges to
    // Consider, which keeps the smallest. The result builds up over the calls through m_Distances.
    const int16_t first = static_cast<int16_t>(aStart - bEnd);
    const int16_t second = static_cast<int16_t>(bStart - aEnd);
    // The signs agree, or one difference is zero, exactly when the spans meet. For 0..10 and 5..15
    // the differences are -15 and -5, product 75: they meet. For 0..10 and 20..30 they are -30 and
    // 10, product -300: they do not. Two 16-bit factors cannot overflow the 32-bit product.
    return static_cast<int32_t>(first) * static_cast<int32_t>(second) >= 0;
}

const char* const kSides[4] = {"left", "top", "right", "bottom"};

} // namespace

RadioButtonDivision::RadioButtonDivision(zxZefraV9_7::ZTResContainerType& container,
                                         zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCNeighborable<int>(), zxZefraV9_7::RM::ZCResContainerUser(container), m_Image(container, master),
      m_ID(0), m_Distances{-1, -1, -1, -1}
{
    // Named with its class because virtual dispatch in a constructor never reaches a further
    // derived override.
    RadioButtonDivision::Reset();
}

RadioButtonDivision::~RadioButtonDivision() = default;

void RadioButtonDivision::Reset()
{
    for (int side = 0; side < 4; ++side)
        SetNeighbor(static_cast<ENeighbors>(side), -1);
}

bool RadioButtonDivision::HasAnyNeighbor() const
{
    // A negative number means no neighbour, so an ID of 0 counts as one.
    for (int side = 0; side < 4; ++side)
        if (GetNeighbor(static_cast<ENeighbors>(side)) >= 0)
            return true;
    return false;
}

void RadioButtonDivision::ReadFromXML(const CXMLElement* element)
{
    if (!element)
        return;
    ZCFixedString<31> id;
    // Text that is not a number gives 0, while a missing attribute leaves the ID alone.
    if (element->GetAttrib("ID", id))
        m_ID = static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10));
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Image")
            m_Image.ReadFromXML(child);
        else if (child->GetName() == "Rect")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_Rect);
        else if (child->GetName() == "Neighbors")
            for (int side = 0; side < 4; ++side)
            {
                // The side number indexes kSides and is cast to ENeighbors, so both must keep the
                // same order. Neighbours read here leave m_Distances at its value, so a search run
                // on a fresh division afterwards can replace them.
                ZCFixedString<31> value;
                if (child->GetAttrib(kSides[side], value))
                    SetNeighbor(static_cast<ENeighbors>(side),
                                static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
            }
    }
}

void RadioButtonDivision::WriteToXML(CXMLElement* element) const
{
    if (!element)
        return;
    element->AddAttrib("ID", static_cast<int>(m_ID));
    CXMLElement* image = new CXMLElement("Image");
    image->AddAttrib("ResID", static_cast<int>(m_Image.GetResID()));
    element->push_back(image);
    CXMLElement* rect = new CXMLElement("Rect");
    zxZefraV9_7::XML::WriteToXML_ZURect(m_Rect, rect);
    element->push_back(rect);
    CXMLElement* neighbors = new CXMLElement("Neighbors");
    // The names are looked up by side, so this writing order need not match that of kSides.
    for (ENeighbors side : {eTop, eBottom, eLeft, eRight})
        neighbors->AddAttrib(kSides[side], GetNeighbor(side));
    element->push_back(neighbors);
}

bool RadioButtonDivision::IsCutTopOrBottom(const RadioButtonDivision& other) const
{
    return SpansMeet(m_Rect.left, m_Rect.right, other.m_Rect.left, other.m_Rect.right);
}

bool RadioButtonDivision::IsCutAtLeftOrRight(const RadioButtonDivision& other) const
{
    return SpansMeet(m_Rect.top, m_Rect.bottom, other.m_Rect.top, other.m_Rect.bottom);
}

void RadioButtonDivision::Consider(ENeighbors side, const RadioButtonDivision& other, int gap)
{
    // A negative gap means the other division is not wholly on that side. With this top at 50,
    // another's bottom at 40 gives 10 and is considered; a bottom at 60 gives -10 and is dropped.
    if (gap < 0)
        return;
    // A stored -1 means nothing found yet, so the first candidate is taken. The strict comparison
    // keeps the earlier of two equal gaps.
    if (m_Distances[side] < 0 || gap < m_Distances[side])
    {
        SetNeighbor(side, other.m_ID);
        m_Distances[side] = static_cast<int16_t>(gap);
    }
}

void RadioButtonDivision::CheckAndUpdateAboveNeighbor(const RadioButtonDivision& other)
{
    if (IsCutTopOrBottom(other))
        Consider(eTop, other, m_Rect.top - other.m_Rect.bottom);
}

void RadioButtonDivision::CheckAndUpdateDownNeighbor(const RadioButtonDivision& other)
{
    if (IsCutTopOrBottom(other))
        Consider(eBottom, other, other.m_Rect.top - m_Rect.bottom);
}

void RadioButtonDivision::CheckAndUpdateLeftNeighbor(const RadioButtonDivision& other)
{
    if (IsCutAtLeftOrRight(other))
        Consider(eLeft, other, m_Rect.left - other.m_Rect.right);
}

void RadioButtonDivision::CheckAndUpdateRightNeighbor(const RadioButtonDivision& other)
{
    if (IsCutAtLeftOrRight(other))
        Consider(eRight, other, other.m_Rect.left - m_Rect.right);
}
