// ZCDrawGraph_GradientPipe: a graph primitive that fills the band between a bottom and a top line
// with a vertical gradient and draws both lines as its borders.
#pragma once

#include "framework/gui/graphs/ZCGraphDataBase.h"

#include <vector>

class ZCDrawGraph_GradientPipe : public ZCGraphDataBase
{
public:
    ZCDrawGraph_GradientPipe(zxZefraV9_7::ZTResContainerType& container,
                             zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_GradientPipe(const ZCDrawGraph_GradientPipe& other) = default;

    ZCDrawGraph_GradientPipe* Clone() const override { return new ZCDrawGraph_GradientPipe(*this); }
    void DrawSelf() override;
    // No vertices: the host's graph instructions leave the pipe out.
    void GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) override;
    // The smaller of the two point counts; four bytes a pair.
    size_t GetGraphSize() const override;
    size_t GetGraphSizeInBytes() const override { return 4 * GetGraphSize(); }
    // Only "DataSize" sizes the lines.
    int ResizeGraph(size_t) override { return 0; }
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    // The first point of a line; null when it is empty.
    zxZefraV9_7::ZCPoint2D<short>* GetTopLine() { return m_Top.empty() ? nullptr : m_Top.data(); }
    zxZefraV9_7::ZCPoint2D<short>* GetBottomLine() { return m_Bottom.empty() ? nullptr : m_Bottom.data(); }
    std::vector<zxZefraV9_7::ZCPoint2D<short>>& TopLine() { return m_Top; }
    std::vector<zxZefraV9_7::ZCPoint2D<short>>& BottomLine() { return m_Bottom; }
    void SetScales(double x, double y) { m_XScale = x, m_YScale = y; }
    void SetColors(const zxZefraV9_7::ZCRGBAColor& borderTop, const zxZefraV9_7::ZCRGBAColor& borderBottom,
                   const zxZefraV9_7::ZCRGBAColor& fillTop, const zxZefraV9_7::ZCRGBAColor& fillBottom);
    void SetBorderThickness(float thickness) { m_BorderThickness = thickness; }
    float GetBorderThickness() const { return m_BorderThickness; }

private:
    std::vector<zxZefraV9_7::ZCPoint2D<short>> m_Bottom;
    std::vector<zxZefraV9_7::ZCPoint2D<short>> m_Top;
    double m_XScale;
    double m_YScale;
    bool m_NoAntialiasing;
    float m_BorderThickness;
    zxZefraV9_7::ZCRGBAColor m_BorderTop;
    zxZefraV9_7::ZCRGBAColor m_BorderBottom;
    zxZefraV9_7::ZCRGBAColor m_FillTop;
    zxZefraV9_7::ZCRGBAColor m_FillBottom;
};
