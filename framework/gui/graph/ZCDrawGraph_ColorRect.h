// ZCDrawGraph_ColorRect: a graph primitive that fills its rectangle with one colour.
#pragma once

#include "framework/gui/graphs/ZCGraphDataBase.h"

class ZCDrawGraph_ColorRect : public ZCGraphDataBase
{
public:
    ZCDrawGraph_ColorRect(zxZefraV9_7::ZTResContainerType& container,
                          zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_ColorRect(const ZCDrawGraph_ColorRect& other) = default;

    ZCDrawGraph_ColorRect* Clone() const override { return new ZCDrawGraph_ColorRect(*this); }
    void DrawSelf() override;
    // Only "FillColor": the rectangle comes from the graph control or the algorithm.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    const zxZefraV9_7::ZCRGBAColor& GetFillColor() const { return m_FillColor; }
    void SetFillColor(const zxZefraV9_7::ZCRGBAColor& color) { m_FillColor = color; }

private:
    zxZefraV9_7::ZCRGBAColor m_FillColor;
};
