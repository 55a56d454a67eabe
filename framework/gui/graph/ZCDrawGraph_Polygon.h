// ZCDrawGraph_Polygon: a graph primitive that fills a polygon with per-vertex colours and draws an
// open outline through its outline points (the container's points), in unit space.
#pragma once

#include "framework/gui/graphs/ZCGraphData.h"

#include <vector>

class ZCDrawGraph_Polygon : public ZCGraphData<zxZefraV9_7::ZCPoint2D<short>>
{
public:
    ZCDrawGraph_Polygon(zxZefraV9_7::ZTResContainerType& container,
                        zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_Polygon(const ZCDrawGraph_Polygon& other) = default;

    ZCDrawGraph_Polygon* Clone() const override { return new ZCDrawGraph_Polygon(*this); }
    void DrawSelf() override;
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    // Grows the fill vertices (and the outline points) with defaults up to the index, then stores
    // the description there and its point as outline point index.
    void SetPoint(unsigned long index, sPointDescription description);
    const std::vector<sPointDescription>& GetFillVertices() const { return m_FillVertices; }
    float GetOutlineThickness() const { return m_OutlineThickness; }
    const zxZefraV9_7::ZCRGBAColor& GetOutlineColor() const { return m_OutlineColor; }
    bool GetNoAntialiasing() const { return m_NoAntialiasing; }

private:
    std::vector<sPointDescription> m_FillVertices;
    bool m_NoAntialiasing;
    float m_OutlineThickness;
    zxZefraV9_7::ZCRGBAColor m_OutlineColor;
};
