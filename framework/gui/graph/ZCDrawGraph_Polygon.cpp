// The polygon primitive.
#include "framework/gui/graph/ZCDrawGraph_Polygon.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

using namespace zxZefraV9_7;

// Keeps two lists side by side: coloured fill vertices in a member and plain outline points in the
// base container. SetPoint writes both, and DrawSelf paints the fill from the first and the
// outline from the second. The XML code here handles the outline's colour, width and antialiasing,
// and leaves the rest to the base class.
ZCDrawGraph_Polygon::ZCDrawGraph_Polygon(ZTResContainerType& container,
                                         zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphData<ZCPoint2D<short>>(container, master), m_NoAntialiasing(false), m_OutlineThickness(1.0f)
{
}

void ZCDrawGraph_Polygon::SetPoint(unsigned long index, sPointDescription description)
{
    std::vector<ZCPoint2D<short>>& outline = Data();
    while (m_FillVertices.size() <= index)
    {
        m_FillVertices.push_back(sPointDescription());
        outline.push_back(ZCPoint2D<short>());
    }
    // Needed when the outline is the shorter list. With 4 fill vertices, 1 outline point and index
    // 2, the loop above does nothing and this one adds two points, so that the store below stays
    // in range.
    while (outline.size() <= index)
        outline.push_back(ZCPoint2D<short>());
    m_FillVertices[index] = description;
    outline[index] = description.point;
}

void ZCDrawGraph_Polygon::DrawSelf()
{
    zxOGL::Draw::SaveTransformationState();
    zxGraphDrawing::BeginAntialiasing(m_NoAntialiasing);
    zxGraphDrawing::EnterUnitSpace(m_Rect);
    if (!m_FillVertices.empty())
    {
        // The arrays outlive this call, so they are emptied before the current vertices go in.
        m_Arrays.ClearArrays();
        for (const sPointDescription& vertex : m_FillVertices)
        {
            m_Arrays.AddPoint_2Ds(vertex.point);
            m_Arrays.AddColor_4ub(vertex.color);
        }
        m_Arrays.DrawPolygon();
    }
    // The outline comes after the fill so that it lies on top.
    zxOGL::Draw::SetLineThickness(m_OutlineThickness);
    zxOGL::Draw::SetColor(m_OutlineColor);
    if (!Data().empty())
        zxOGL::Draw::DrawLineStrip(Data().data(), Data().size());
    zxGraphDrawing::EndAntialiasing(m_NoAntialiasing);
    // Set back to 1 so that later lines do not inherit this outline's width.
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}

void ZCDrawGraph_Polygon::ReadFromXML(const XML::CXMLElement* element)
{
    if (element != nullptr)
        for (const XML::CXMLElement* child : element->GetSubElements())
        {
            const ZCFixedString<31>& name = child->GetName();
            // The presence of "NoAntialiasing" is enough; its content is not read.
            if (name == "OutlineColor")
                XML::ReadFromXML_ZCRGBAColor(child, m_OutlineColor);
            else if (name == "OutlineThickness")
                m_OutlineThickness = zxGraphDrawing::ReadFloat(child);
            else if (name == "NoAntialiasing")
                m_NoAntialiasing = true;
        }
    ZCGraphData<ZCPoint2D<short>>::ReadFromXML(element);
}

void ZCDrawGraph_Polygon::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->push_back(XML::WriteToXML_ZCRGBAColor(m_OutlineColor, new XML::CXMLElement("OutlineColor")));
    zxGraphDrawing::WriteReal(element, "OutlineThickness", m_OutlineThickness);
    zxGraphDrawing::WriteFlag(element, "NoAntialiasing", m_NoAntialiasing);
    ZCGraphData<ZCPoint2D<short>>::WriteToXML(element);
}
