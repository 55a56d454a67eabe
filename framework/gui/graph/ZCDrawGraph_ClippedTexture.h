// ZCDrawGraph_ClippedTexture: a graph primitive that shows an image only below a curve (its points)
// and draws the curve over it. It leaves a stencil limit to its rectangle in force, which the graph
// control ends.
#pragma once

#include "framework/gui/graphs/ZCGraphData.h"
#include "framework/gui/images/CZXImage.h"

class ZCDrawGraph_ClippedTexture : public ZCGraphData<zxZefraV9_7::ZCPoint2D<short>>
{
public:
    ZCDrawGraph_ClippedTexture(zxZefraV9_7::ZTResContainerType& container,
                               zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_ClippedTexture(const ZCDrawGraph_ClippedTexture& other);

    ZCDrawGraph_ClippedTexture* Clone() const override { return new ZCDrawGraph_ClippedTexture(*this); }
    void DrawSelf() override;
    void ReleaseTextures() override;
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    zxZefraV9_7::CZXImage& Image() { return m_Image; }

private:
    bool m_NoAntialiasing;
    bool m_Pattern;
    float m_Thickness;
    zxZefraV9_7::CZXImage m_Image;
};
