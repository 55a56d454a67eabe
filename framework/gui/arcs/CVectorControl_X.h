// CVectorControl_X: what the vector-drawn arc and bar controls share: the colour lists and the colour
// index a "User2" registration sets, the hover state, the shape rectangle, the release point, and the
// drawing order (background image, selection image, the control's shape, the parameters' texts).
#pragma once

#include "framework/gui/arcs/ZCControlColors.h"
#include "framework/gui/controls/cControl_X.h"

#include <cstdint>

class CVectorControl_X : public cControl_X
{
public:
    // The colour elements' prefix ("Arc" or "Bar") and the default direction.
    CVectorControl_X(CStandardGUI_X* gui, const char* colorPrefix, int32_t direction);
    CVectorControl_X(const CVectorControl_X& other) = default;
    ~CVectorControl_X() override;

    // A "User2" registration sets the colour index.
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseOverSelf(ZTEvent* event, bool inside, bool pointer) override;
    // Where the cursor reappears after a release that placed it; the base's point otherwise.
    zxZefraV9_7::ZCPoint2D<short> GetCursorPosOnRelease() const override;
    // The background's current image, the selection image, DrawShape, the parameters' data.
    int DrawSelf() override;

    const zxZefraV9_7::ZURect<short>& GetShapeRect() const { return m_Shape; }
    const ZCControlColors& GetColors() const { return m_Colors; }
    bool IsMouseOver() const { return m_MouseOver != 0; }
    uint16_t GetColorIndex() const { return m_ColorIndex; }

    // The side a marker takes clicks on from its two values: +1 below the second, -1 above it; equal
    // values keep a side already set, else +1 when the first registration answers to "User1".
    static int SideSign(double state1, double state2, int current, bool user1);

protected:
    // The range or mark itself (nothing while disabled).
    virtual void DrawShape() = 0;
    // Every registration's pointer update (once without registrations), so the control shows its
    // parameters once finished.
    void PlaceFromParameters();
    void SetReleasePoint(const zxZefraV9_7::ZCPoint2D<short>& point);
    void ClearReleasePoint() { m_HasReleasePoint = false; }

    ZCControlColors m_Colors;
    uint8_t m_MouseOver;
    uint16_t m_ColorIndex;
    zxZefraV9_7::ZURect<short> m_Shape;

private:
    bool m_HasReleasePoint;
    zxZefraV9_7::ZCPoint2D<short> m_ReleasePoint;
};
