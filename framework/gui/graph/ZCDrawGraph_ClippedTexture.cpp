// The clipped-texture primitive.
#include "framework/gui/graph/ZCDrawGraph_ClippedTexture.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <cmath>
#include <vector>

using namespace zxZefraV9_7;

// Draws an image cut off along a curve, then the curve itself. DrawSelf works in three stages
// whose order matters: it captures the area above the curve in the stencil, draws the image where
// nothing was captured, and strokes the curve last so that the image can't cover it. The line
// settings and the image come from the element's children, while the points belong to the base
// class, which reads and writes them from the same element.
ZCDrawGraph_ClippedTexture::ZCDrawGraph_ClippedTexture(ZTResContainerType& container,
                                                       zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphData<ZCPoint2D<short>>(container, master), m_NoAntialiasing(false), m_Pattern(false),
      m_Thickness(1.0f), m_Image(container, master)
{
}

ZCDrawGraph_ClippedTexture::ZCDrawGraph_ClippedTexture(const ZCDrawGraph_ClippedTexture& other)
    : ZCGraphData<ZCPoint2D<short>>(other), m_NoAntialiasing(other.m_NoAntialiasing),
      m_Pattern(other.m_Pattern), m_Thickness(other.m_Thickness), m_Image(other.m_Image)
{
}

void ZCDrawGraph_ClippedTexture::ReleaseTextures()
{
    m_Image.ReleaseRef();
}

void ZCDrawGraph_ClippedTexture::DrawSelf()
{
    const std::vector<ZCPoint2D<short>>& curve = Data();
    const size_t n = curve.size();
    zxGraphDrawing::BeginAntialiasing(m_NoAntialiasing);
    zxOGL::Draw::SaveTransformationState();
    zxGraphDrawing::EnterUnitSpace(m_Rect);
    // From here the polygon serves as a mask for the image drawn further down.
    zxOGL::Draw::TurnStencilCaptureOn();
    if (n > 0)
    {
        // The region between the curve and the top edge.
        const double scale = std::fabs((m_Rect.top - m_Rect.bottom) * 0.001);
        // Converts the rectangle's height into the units of the curve: top 100 and bottom 300 give
        // a scale of 0.2 and 200 / 0.2 = 1000. A rectangle without height takes 1000 directly,
        // which avoids a division by zero.
        const short top = scale > 0 ? static_cast<short>((m_Rect.bottom - m_Rect.top) / scale) : 1000;
        std::vector<ZCPoint2D<short>> region;
        region.reserve(n + 2);
        // The two added points lie straight above the first and last curve points and close the
        // polygon along the top. The mask is therefore only as wide as the curve. Both front and
        // back need the check for an empty curve above.
        region.push_back(ZCPoint2D<short>(curve.front().h, top));
        region.insert(region.end(), curve.begin(), curve.end());
        region.push_back(ZCPoint2D<short>(curve.back().h, top));
        zxOGL::Draw::DrawPolygon(region.data(), region.size());
    }
    zxOGL::Draw::RestoreLastTransformation();
    zxGraphDrawing::EndAntialiasing(m_NoAntialiasing);

    // The image is placed in the rectangle's own coordinates, not in the curve's units, so the
    // earlier transformation must be gone before this translation.
    zxOGL::Draw::SaveTransformationState();
    zxOGL::Draw::Translated(m_Rect.left, m_Rect.top, 0);
    // Not-equal keeps the image out of the captured area, which leaves the part below the curve.
    zxOGL::Draw::UseStencilCapture(zxOGL::Draw::eStencilNotEqual);
    m_Image.DrawImage(ZCPoint2D<short>(0, 0));
    zxOGL::Draw::DisableStencil();
    zxOGL::Draw::RestoreLastTransformation();

    // Stays in force: the graph control ends it.
    zxOGL::Draw::LimitDrawToRectWithStencil(m_Rect);

    zxGraphDrawing::BeginAntialiasing(m_NoAntialiasing);
    zxOGL::Draw::SaveTransformationState();
    zxGraphDrawing::EnterUnitSpace(m_Rect);
    zxOGL::Draw::SetLineThickness(m_Thickness);
    zxOGL::Draw::SetColor(m_Color);
    if (m_Pattern)
        zxOGL::Draw::SetLinePattern(1, 0xAAAA);
    if (n > 0)
        zxOGL::Draw::DrawLineStrip(curve.data(), n);
    zxOGL::Draw::RestoreLastTransformation();
    zxGraphDrawing::EndAntialiasing(m_NoAntialiasing);
    // Pattern and thickness are drawing state that outlives this call, so both are put back for
    // whatever is drawn next.
    if (m_Pattern)
        zxOGL::Draw::DisableLinePattern();
    zxOGL::Draw::SetLineThickness(1);
}

void ZCDrawGraph_ClippedTexture::ReadFromXML(const XML::CXMLElement* element)
{
    // The settings hold pointers to the members, so ReadLineSetting stores straight into this
    // object; the null slot is a setting this primitive doesn't have.
    const zxGraphDrawing::LineSettings settings{&m_Color, &m_Thickness, &m_NoAntialiasing, &m_Pattern,
                                                nullptr};
    if (element != nullptr)
        for (const XML::CXMLElement* child : element->GetSubElements())
        {
            if (child->GetName() == "Image")
                m_Image.ReadFromXML(child);
            else
                zxGraphDrawing::ReadLineSetting(child, settings);
        }
    // Called for a null element too, so the base decides what null means for the points.
    ZCGraphData<ZCPoint2D<short>>::ReadFromXML(element);
}

void ZCDrawGraph_ClippedTexture::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // An image without a resource ID gets no "Image" child, so there is nothing to load when the
    // element is read back.
    if (m_Image.GetResID() != -1)
    {
        XML::CXMLElement* image = new XML::CXMLElement("Image");
        m_Image.WriteToXML(image);
        // The element takes over the new child, which isn't deleted here.
        element->push_back(image);
    }
    zxGraphDrawing::WriteLineSettings(element, m_Color, m_Thickness, m_NoAntialiasing, m_Pattern, nullptr);
    ZCGraphData<ZCPoint2D<short>>::WriteToXML(element);
}
