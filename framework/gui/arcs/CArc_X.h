// CArc_X: the control of class "Arc": a coloured arc of the ellipse inscribed in its shape rectangle,
// from the start angle to one "Graph" value, or between two (in the swapped colours when the second
// lies below the first). Drags and wheel steps keep the event's modifiers; a wheel step puts the
// cursor on the arc's middle.
#pragma once

#include "framework/gui/arcs/CArcBase_X.h"

class CArc_X : public CArcBase_X
{
public:
    explicit CArc_X(CStandardGUI_X* gui);
    CArc_X(const CArc_X& other) = default;
    ~CArc_X() override;

    cControl_X* Clone() const override { return new CArc_X(*this); }
    int FinishCreateSelf() override;
    // Within the arc's angles, widened by the mark's half-angle on each side.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseDrag(ZTEvent* event, double dh, double dv,
                             zxZefraV9_7::ZURect<double>* limits) override;
    BUFFER_HEADER* MouseWheel(ZTEvent* event, double dh, double dv,
                              zxZefraV9_7::ZURect<double>* limits) override;
    // The release point becomes the arc's middle (not on a double click, nor with Alt in the value text).
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    // The strip of table points drawn: its first entry and its number of points.
    void DrawArc();
    uint16_t GetArcStart() const { return m_ArcStart; }
    uint16_t GetArcLength() const { return m_ArcLength; }
    bool IsSwapped() const { return m_Swapped != 0; }

protected:
    void DrawShape() override { DrawArc(); }

private:
    uint16_t m_ArcStart;
    uint16_t m_ArcLength;
    uint8_t m_Swapped;
};
