// The gradient-pipe primitive.
#include "framework/gui/graph/ZCDrawGraph_GradientPipe.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "pluginapi/ZCDrawNode.h"

#include <algorithm>
#include <cstdlib>

using namespace zxZefraV9_7;

// Draws a band between two lines of points, with one colour along the top and another along the
// bottom, and then strokes the lines as borders. XML supplies the colours, scales, thickness and
// number of points, but not the points themselves; those are written through the line accessors.
// DrawSelf pairs the points of both lines by index, packs them into m_Arrays as a triangle strip
// and draws the borders after it, so that they lie on top of the fill.
ZCDrawGraph_GradientPipe::ZCDrawGraph_GradientPipe(ZTResContainerType& container,
                                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphDataBase(container, master), m_XScale(0), m_YScale(0), m_NoAntialiasing(false),
      m_BorderThickness(1.0f)
{
}

void ZCDrawGraph_GradientPipe::SetColors(const ZCRGBAColor& borderTop, const ZCRGBAColor& borderBottom,
                                         const ZCRGBAColor& fillTop, const ZCRGBAColor& fillBottom)
{
    m_BorderTop = borderTop;
    m_BorderBottom = borderBottom;
    m_FillTop = fillTop;
    m_FillBottom = fillBottom;
}

size_t ZCDrawGraph_GradientPipe::GetGraphSize() const
{
    // Taking the smaller size keeps an index valid in both lines: 5 top and 3 bottom points make 3
    // pairs.
    return std::min(m_Top.size(), m_Bottom.size());
}

void ZCDrawGraph_GradientPipe::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    node.m_VertexCount = 0;
    node.m_Vertices = nullptr;
}

void ZCDrawGraph_GradientPipe::DrawSelf()
{
    // A scale of 0 means that 1000 units span the rectangle. With left 0 and right 200 the scale
    // is 0.2, so x = 1000 lands at 200.
    const double sx = m_XScale != 0 ? m_XScale : (m_Rect.right - m_Rect.left) * 0.001;
    // Top minus bottom makes y count upwards from the bottom edge: top 100 and bottom 300 give
    // -0.2, so y = 1000 lands at 300 - 200 = 100.
    const double sy = m_YScale != 0 ? m_YScale : (m_Rect.top - m_Rect.bottom) * 0.001;
    zxOGL::Draw::SaveTransformationState();
    zxGraphDrawing::BeginAntialiasing(m_NoAntialiasing);
    // Moving before scaling keeps the offset in the rectangle's units; in the other order it would
    // be scaled as well.
    zxOGL::Draw::Translated(m_Rect.left, m_Rect.bottom, 0);
    zxOGL::Draw::Scaled(sx, sy, 1);
    const size_t pairs = GetGraphSize();
    if (pairs > 0)
    {
        // The arrays are a member and keep the vertices of the last drawing until cleared.
        m_Arrays.ClearArrays();
        for (size_t i = 0; i < pairs; ++i)
        {
            // Top and bottom points alternate, so two neighbouring pairs form two triangles: 3
            // pairs give 6 vertices and 4 triangles. The colour blends between the two points of a
            // pair, which makes the gradient.
            m_Arrays.AddPoint_2Ds(m_Top[i]).AddColor_4ub(m_FillTop);
            m_Arrays.AddPoint_2Ds(m_Bottom[i]).AddColor_4ub(m_FillBottom);
        }
        m_Arrays.DrawTriangleStrip();
    }
    // A thickness of 0 leaves out both borders but not the fill.
    if (m_BorderThickness != 0)
    {
        zxOGL::Draw::SetLineThickness(m_BorderThickness);
        zxOGL::Draw::SetColor(m_BorderTop);
        // Each border runs over its whole line, even past the last pair. The check keeps an empty
        // line's data pointer from being passed on.
        if (!m_Top.empty())
            zxOGL::Draw::DrawLineStrip(m_Top.data(), m_Top.size());
        zxOGL::Draw::SetColor(m_BorderBottom);
        if (!m_Bottom.empty())
            zxOGL::Draw::DrawLineStrip(m_Bottom.data(), m_Bottom.size());
    }
    zxGraphDrawing::EndAntialiasing(m_NoAntialiasing);
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}

void ZCDrawGraph_GradientPipe::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Settings without a child keep their value. "NoAntialiasing" counts by its presence alone:
    // its text isn't read, and nothing here sets the flag back to false.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "BorderLineColorTop")
            XML::ReadFromXML_ZCRGBAColor(child, m_BorderTop);
        else if (name == "BorderLineColorBottom")
            XML::ReadFromXML_ZCRGBAColor(child, m_BorderBottom);
        else if (name == "FillColorTop")
            XML::ReadFromXML_ZCRGBAColor(child, m_FillTop);
        else if (name == "FillColorBottom")
            XML::ReadFromXML_ZCRGBAColor(child, m_FillBottom);
        else if (name == "BorderLineThickness")
            m_BorderThickness = zxGraphDrawing::ReadFloat(child);
        else if (name == "NoAntialiasing")
            m_NoAntialiasing = true;
        else if (name == "DataSize")
        {
            // Sizes past 32 bits are not point counts.
            const unsigned long long n = std::strtoull(child->GetText().c_str(), nullptr, 10);
            // A number too large for strtoull comes back as its largest value, as does "-1", so
            // both end up as 0 points; text without leading digits also gives 0.
            const size_t count = n > 0xFFFFFFFFull ? 0 : static_cast<size_t>(n);
            // Both lines get the same length, so that every point has a partner. Resizing can move
            // the storage, so pointers taken earlier from GetTopLine or GetBottomLine must be
            // fetched again.
            m_Top.resize(count);
            m_Bottom.resize(count);
        }
        else if (name == "XScale")
            m_XScale = zxGraphDrawing::ReadDouble(child);
        else if (name == "YScale")
            m_YScale = zxGraphDrawing::ReadDouble(child);
    }
}

void ZCDrawGraph_GradientPipe::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // One size stands for both lines, because reading applies it to both; if their lengths differ,
    // the top line's is the one kept.
    element->push_back(new XML::CXMLElement("DataSize", static_cast<unsigned long>(m_Top.size())));
    element->push_back(XML::WriteToXML_ZCRGBAColor(m_BorderTop, new XML::CXMLElement("BorderLineColorTop")));
    element->push_back(
        XML::WriteToXML_ZCRGBAColor(m_BorderBottom, new XML::CXMLElement("BorderLineColorBottom")));
    element->push_back(XML::WriteToXML_ZCRGBAColor(m_FillTop, new XML::CXMLElement("FillColorTop")));
    element->push_back(XML::WriteToXML_ZCRGBAColor(m_FillBottom, new XML::CXMLElement("FillColorBottom")));
    zxGraphDrawing::WriteReal(element, "BorderLineThickness", m_BorderThickness);
    zxGraphDrawing::WriteReal(element, "XScale", m_XScale);
    zxGraphDrawing::WriteReal(element, "YScale", m_YScale);
    zxGraphDrawing::WriteFlag(element, "NoAntialiasing", m_NoAntialiasing);
}
