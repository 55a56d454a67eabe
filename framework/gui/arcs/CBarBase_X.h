// CBarBase_X: the common part of the straight bar controls: the colours, the line width, the
// margin, the span (shape rectangle) and the hover and colour-index state. A bar is horizontal when
// its direction is 2 ("horizontal", the default) and vertical otherwise. Never created itself.
#pragma once

#include "framework/gui/arcs/ZCControlColors.h"
#include "framework/gui/controls/cControl_X.h"

#include <cstdint>

class CBarBase_X : public cControl_X
{
public:
    explicit CBarBase_X(CStandardGUI_X* gui);
    CBarBase_X(const CBarBase_X& other) = default;
    ~CBarBase_X() override;

    // Completes the span (the control rectangle less the margin along the bar) and the colours.
    int FinishCreateSelf() override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // A "User2" registration sets the colour index.
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseOverSelf(ZTEvent* event, bool inside, bool pointer) override;
    zxZefraV9_7::ZCPoint2D<short> GetCursorPosOnRelease() const override;

    bool IsHorizontal() const { return GetDirection() == 2; }
    const zxZefraV9_7::ZURect<short>& GetShapeRect() const { return m_Shape; }
    const ZCControlColors& GetColors() const { return m_Colors; }
    float GetLineWidth() const { return m_LineWidth; }
    int16_t GetMargin() const { return m_Margin; }
    bool IsMouseOver() const { return m_MouseOver != 0; }
    uint16_t GetColorIndex() const { return m_ColorIndex; }

protected:
    void PlaceFromParameters();
    void SetReleasePoint(const zxZefraV9_7::ZCPoint2D<short>& point);
    void ClearReleasePoint() { m_HasReleasePoint = false; }

    ZCControlColors m_Colors;
    float m_LineWidth;
    uint8_t m_MouseOver;
    uint16_t m_ColorIndex;
    int16_t m_Margin;
    zxZefraV9_7::ZURect<short> m_Shape;
    bool m_HasReleasePoint;
    zxZefraV9_7::ZCPoint2D<short> m_ReleasePoint;
};
