// CBar_X: the control of class "Bar": a solid bar between one edge of its span and one "Graph"
// value (a vertical bar rises from the bottom, a horizontal one runs to the right edge), or between
// two values, in the swapped colours when they come in reverse order.
#pragma once

#include "framework/gui/arcs/CBarBase_X.h"

class CBar_X : public CBarBase_X
{
public:
    explicit CBar_X(CStandardGUI_X* gui);
    CBar_X(const CBar_X& other) = default;
    ~CBar_X() override;

    cControl_X* Clone() const override { return new CBar_X(*this); }
    // The line width becomes the span's thickness across the bar.
    int FinishCreateSelf() override;
    // Inside the bar rectangle widened by one pixel on each side.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseDrag(ZTEvent* event, double dh, double dv,
                             zxZefraV9_7::ZURect<double>* limits) override;
    // The release point becomes the bar rectangle's centre.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    void DrawBar();
    const zxZefraV9_7::ZURect<short>& GetBarRect() const { return m_BarRect; }
    bool IsSwapped() const { return m_Swapped != 0; }

protected:
    void DrawShape() override { DrawBar(); }

private:
    zxZefraV9_7::ZURect<short> m_BarRect;
    uint8_t m_Swapped;
};
