// CArcMarker_X: the control of class "ArcMarker": a short radial line across the arc at its first
// registration's value. With a second registration it takes the clicks on one side of it, as far as
// half the gap between the two values; with one it is display-only.
#pragma once

#include "framework/gui/arcs/CArcBase_X.h"

class CArcMarker_X : public CArcBase_X
{
public:
    explicit CArcMarker_X(CStandardGUI_X* gui);
    CArcMarker_X(const CArcMarker_X& other) = default;
    ~CArcMarker_X() override;

    cControl_X* Clone() const override { return new CArcMarker_X(*this); }
    // The inner and outer radius factors of the line; the marker at the start angle until placed.
    int FinishCreateSelf() override;
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    void UpdatePointerSelf(unsigned long registration) override;
    // The release point: the mouse, moved onto the ellipse beside the marker when it is outside the
    // marker's area.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    void DrawMarker();
    // The line's ends, in table units.
    const zxZefraV9_7::ZCPoint2D<short>& GetPoint1() const { return m_Point1; }
    const zxZefraV9_7::ZCPoint2D<short>& GetPoint2() const { return m_Point2; }
    double GetSideSign() const { return m_Sign; }
    double GetHalfGap() const { return m_HalfGap; }
    double GetMarkerAngle() const { return m_MarkerAngle; }

protected:
    void DrawShape() override { DrawMarker(); }

private:
    zxZefraV9_7::ZCPoint2D<short> m_Point1;
    zxZefraV9_7::ZCPoint2D<short> m_Point2;
    double m_InnerX;
    double m_InnerY;
    double m_OuterX;
    double m_OuterY;
    double m_Sign;
    double m_HalfGap;
    double m_MarkerAngle;
};
