// CBarMarker_X: the control of class "BarMarker": a line across the bar at its first registration's
// value. With a second registration it takes the clicks on one side of it (which side follows from
// which of the two values is larger); with one it is display-only.
#pragma once

#include "framework/gui/arcs/CBarBase_X.h"

class CBarMarker_X : public CBarBase_X
{
public:
    explicit CBarMarker_X(CStandardGUI_X* gui);
    CBarMarker_X(const CBarMarker_X& other) = default;
    ~CBarMarker_X() override;

    cControl_X* Clone() const override { return new CBarMarker_X(*this); }
    int FinishCreateSelf() override;
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    void UpdatePointerSelf(unsigned long registration) override;
    // The release point: the margin beside the marker on its side, within the control.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    void DrawMarker();
    const zxZefraV9_7::ZCPoint2D<short>& GetPoint1() const { return m_Point1; }
    const zxZefraV9_7::ZCPoint2D<short>& GetPoint2() const { return m_Point2; }
    int16_t GetSideSign() const { return m_Sign; }

protected:
    void DrawShape() override { DrawMarker(); }

private:
    zxZefraV9_7::ZCPoint2D<short> m_Point1;
    zxZefraV9_7::ZCPoint2D<short> m_Point2;
    int16_t m_Sign;
};
