// CArcBase_X: the common part of the elliptical arc controls: the shared sine/cosine table of 361
// points on the unit ellipse, the colours, the start and end angles, thicknesses and the hover and
// colour-index state. Angles are whole degrees, 0 straight down from the centre, growing clockwise
// on screen (90 left, 180 up, 270 right). Never created itself.
#pragma once

#include "framework/gui/arcs/CVectorControl_X.h"
#include "foundation/types/ZCPoint2D.h"

#include <cstdint>

class CArcBase_X : public CVectorControl_X
{
public:
    // Table entries 0 .. 360; a table point (x, y) lies at (left + 0.5 + x * width / 16384,
    // bottom + 0.5 - y * height / 16384) of the shape rectangle.
    static constexpr int kTableEntries = 361;
    static constexpr int kTableUnits = 16384;

    explicit CArcBase_X(CStandardGUI_X* gui);
    CArcBase_X(const CArcBase_X& other) = default;
    ~CArcBase_X() override;

    // Fills the table once, completes the shape rectangle and colours, and derives span, centre and
    // the mark's half-angle.
    int FinishCreateSelf() override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;

    // The shared table (filled at the first finish of any arc control).
    static const zxZefraV9_7::ZCPoint2D<short>* GetArcTable();
    static bool IsTableInitialized() { return sm_bTableInitialized; }
    // The table entry for an angle, cut at entry 360 (a negative angle takes entry 360 too).
    static zxZefraV9_7::ZCPoint2D<short> TableEntry(long angle);
    // The point's angle from the centre in degrees, 0 .. 360.
    double AngleOfPoint(const zxZefraV9_7::ZCPoint2D<short>& point) const;

    uint16_t GetStartAngle() const { return m_StartAngle; }
    uint16_t GetEndAngle() const { return m_EndAngle; }
    int16_t GetSpan() const { return m_Span; }
    float GetArcThickness() const { return m_ArcThickness; }
    float GetMarkThickness() const { return m_MarkThickness; }
    float GetMarkLength() const { return m_MarkLength; }
    float GetMarkHalfAngle() const { return m_MarkHalfAngle; }
    const zxZefraV9_7::ZCPoint2D<short>& GetCentre() const { return m_Centre; }

protected:
    // The table's transformation for the shape rectangle (saved first; the caller restores it).
    void PushTableTransformation() const;

    static zxZefraV9_7::ZCPoint2D<short> sm_Arc[kTableEntries];
    static bool sm_bTableInitialized;

    uint16_t m_StartAngle;
    uint16_t m_EndAngle;
    int16_t m_Span;
    float m_ArcThickness;
    float m_MarkThickness;
    float m_MarkLength;
    float m_MarkHalfAngle;
    zxZefraV9_7::ZCPoint2D<short> m_Centre;

private:
    static void FillTable();
};
