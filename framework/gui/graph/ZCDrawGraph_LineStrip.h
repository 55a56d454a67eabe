// ZCDrawGraph_LineStrip: a graph primitive that draws its points as one line strip in unit space;
// the host's draw instructions carry the same points.
#pragma once

#include "framework/gui/graphs/ZCGraphData.h"

class ZCDrawGraph_LineStrip : public ZCGraphData<zxZefraV9_7::ZCPoint2D<short>>
{
public:
    ZCDrawGraph_LineStrip(zxZefraV9_7::ZTResContainerType& container,
                          zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_LineStrip(const ZCDrawGraph_LineStrip& other) = default;

    ZCDrawGraph_LineStrip* Clone() const override { return new ZCDrawGraph_LineStrip(*this); }
    void DrawSelf() override;
    // The points as short vertices, in the line colour.
    void GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) override;
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    bool GetNoAntialiasing() const { return m_NoAntialiasing; }
    bool GetPattern() const { return m_Pattern; }
    bool GetXOR() const { return m_XOR; }
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float thickness) { m_Thickness = thickness; }
    void SetColor(const zxZefraV9_7::ZCRGBAColor& color) { m_Color = color; }

protected:
    bool m_NoAntialiasing;
    bool m_Pattern;
    bool m_XOR;
    float m_Thickness;
};
