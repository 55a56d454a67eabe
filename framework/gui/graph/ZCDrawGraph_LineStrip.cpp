// The line-strip primitive.
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "pluginapi/ZCDrawNode.h"

using namespace zxZefraV9_7;

// Draws the points held by the base container as one connected strip, styled by colour, width and
// three flags. DrawSelf fills its node through GetDrawInstructions, so both use the same points
// and colour; the other settings travel in separate draw properties. The XML methods pair the
// shared line-setting helpers with the base class's own part.
ZCDrawGraph_LineStrip::ZCDrawGraph_LineStrip(ZTResContainerType& container,
                                             zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphData<ZCPoint2D<short>>(container, master), m_NoAntialiasing(false), m_Pattern(false),
      m_XOR(false), m_Thickness(1.0f)
{
}

void ZCDrawGraph_LineStrip::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    // Counts points, not coordinates: three points give 3.
    node.m_VertexCount = Data().size();
    node.m_VertexFormat = zxOGL::Utils::ZCDrawNode::kVertices2Ds;
    node.m_Reserved1 = 0;
    node.m_Vertices = GetGraphData();
    node.m_Color = m_Color;
}

void ZCDrawGraph_LineStrip::DrawSelf()
{
    zxOGL::Utils::ZCDrawNode node;
    GetDrawInstructions(node);
    zxOGL::Draw::LineStripDrawProperties properties;
    properties.rect = m_Rect;
    properties.noAntialiasing = m_NoAntialiasing;
    properties.dashed = m_Pattern;
    properties.xorMode = m_XOR;
    properties.lineWidth = m_Thickness;
    zxOGL::Draw::DrawLineStripGraph(node, properties);
}

void ZCDrawGraph_LineStrip::ReadFromXML(const XML::CXMLElement* element)
{
    // Holds the addresses of this object's members, so ReadLineSetting stores straight into them.
    // It only turns flags on; a flag without an element keeps its earlier value.
    const zxGraphDrawing::LineSettings settings{&m_Color, &m_Thickness, &m_NoAntialiasing, &m_Pattern,
                                                &m_XOR};
    if (element != nullptr)
        for (const XML::CXMLElement* child : element->GetSubElements())
            zxGraphDrawing::ReadLineSetting(child, settings);
    // The common part last: its "GraphColor" wins over "LineColor".
    ZCGraphData<ZCPoint2D<short>>::ReadFromXML(element);
}

void ZCDrawGraph_LineStrip::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // Passing the XOR flag by address tells the helper that this primitive has one; a null pointer
    // would leave it out.
    zxGraphDrawing::WriteLineSettings(element, m_Color, m_Thickness, m_NoAntialiasing, m_Pattern, &m_XOR);
    ZCGraphData<ZCPoint2D<short>>::WriteToXML(element);
}
