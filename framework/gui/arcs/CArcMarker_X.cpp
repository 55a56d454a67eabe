// The arc marker: its line across the arc, the side it takes clicks on, drawing and release.
#include "framework/gui/arcs/CArcMarker_X.h"

#include "framework/gui/arcs/ZUVectorControls.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "hosting/views/events/ZCEventData.h"

#include <cmath>
#include <cstdlib>

using zxZefraV9_7::ZCPoint2D;

// Turns the first registration's value into an angle and a short line in table units, and the
// second into a clickable sector beside it. FinishCreateSelf must set the radius factors before
// placing the marker, because UpdatePointerSelf scales the line's ends with them. The angle, side
// sign and half gap it stores then drive the hit test and the release point. Without a second
// registration sign and half gap stay 0, and no point is ever inside.
CArcMarker_X::CArcMarker_X(CStandardGUI_X* gui)
    : CArcBase_X(gui), m_InnerX(0), m_InnerY(0), m_OuterX(0), m_OuterY(0), m_Sign(0), m_HalfGap(0),
      m_MarkerAngle(0)
{
}

CArcMarker_X::~CArcMarker_X() = default;

int CArcMarker_X::FinishCreateSelf()
{
    const int result = CArcBase_X::FinishCreateSelf();
    // A mark length of 6 gives a = 3, so a width of 100 gives factors 0.97 and 1.03: radii of 48.5
    // and 51.5 pixels.
    const double a = m_MarkLength * 0.5;
    const double width = m_Shape.Width();
    const double height = m_Shape.Height();
    if (width > 0 && height > 0)
    {
        m_InnerX = (width - a) / width;
        m_InnerY = (height - a) / height;
        m_OuterX = (width + a) / width;
        m_OuterY = (height + a) / height;
    }
    // UpdatePointerSelf returns early without registrations, so the angle needs a value here.
    m_MarkerAngle = m_StartAngle;
    PlaceFromParameters();
    return result;
}

void CArcMarker_X::UpdatePointerSelf(unsigned long index)
{
    CArcBase_X::UpdatePointerSelf(index);
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (registrations.empty())
        return;
    const double state1 = registrations[0].GetValue();
    // A value of 1000 covers the whole span. Start 5, span 350 and value 500 give 180 degrees.
    m_MarkerAngle = m_StartAngle + m_Span * state1 * 0.001;
    // Any angle outside the table takes its last entry.
    const double rounded = m_MarkerAngle + 0.5;
    // The range is tested before the cast, since converting a double too large for long is
    // undefined.
    const ZCPoint2D<short> e =
        TableEntry(rounded < 0 || rounded > kTableEntries ? -1 : static_cast<long>(rounded));
    m_Point1 = ZCPoint2D<short>(static_cast<short>((e.h - 8192) * m_InnerX + 8192),
                                static_cast<short>((e.v - 8192) * m_InnerY + 8192));
    m_Point2 = ZCPoint2D<short>(static_cast<short>((e.h - 8192) * m_OuterX + 8192),
                                static_cast<short>((e.v - 8192) * m_OuterY + 8192));
    if (registrations.size() < 2)
        return;
    const double state2 = registrations[1].GetValue();
    // Half of the way round that lies outside the two values: span 350 with values 200 and 800
    // gives (360 - 210) / 2 = 75.
    m_HalfGap = (360.0 - std::fabs(m_Span * (state1 - state2) * 0.001)) * 0.5;
    m_Sign = SideSign(state1, state2, static_cast<int>(m_Sign), registrations[0].GetRegisterFlag(eRegUser1));
}

bool CArcMarker_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    if (!CArcBase_X::IsPointInsideSelf(point, event))
        return false;
    const double b = AngleOfPoint(point);
    // Degrees from the mark's edge to the point, counted towards the clickable side and wrapped
    // into 0 to 360 below. With marker 75, sign 1 and mark angle 3.43, a point at 60 gives 11.57
    // and is inside a half gap of 75; one at 90 wraps to 341.57 and is outside.
    const double g = (m_MarkerAngle - b) * m_Sign - m_MarkHalfAngle;
    return m_HalfGap > g - 360.0 * std::floor(g / 360.0);
}

void CArcMarker_X::DrawMarker()
{
    if (IsDisabled())
        return;
    PushTableTransformation();
    zxOGL::Draw::EnableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(m_MarkThickness);
    zxOGL::Draw::SetColor(m_Colors.MarkColor(m_ColorIndex, GetSelection() > 0 || m_MouseOver != 0));
    zxOGL::Draw::DrawStraightLine(m_Point1, m_Point2);
    zxOGL::Draw::DisableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}

cControl_X::BUFFER_HEADER* CArcMarker_X::MouseUpSelf(ZTEvent* event)
{
    // The null test must come first, as the code below reads the mouse location from the event.
    if (event == nullptr || zxZefraV9_7::VectorControls::KeepsCursorOnRelease(*this, event))
    {
        ClearReleasePoint();
        return nullptr;
    }
    ZCPoint2D<short> release = event->GetMouseLocation();
    if (!IsPointInside(release, event))
    {
        // Two mark angles towards the clickable side, which clears the strip the hit test leaves
        // out beside the mark: 75 with 3.43 and sign 1 gives entry 68.
        long e = static_cast<long>(m_MarkHalfAngle * -2.0 * m_Sign + m_MarkerAngle + 0.5);
        if (e < 0)
            e += 360;
        e %= kTableEntries;
        const ZCPoint2D<short> p = TableEntry(e);
        const double width = m_Shape.Width();
        const double height = m_Shape.Height();
        release = ZCPoint2D<short>(
            static_cast<short>(m_Shape.left + std::floor(width * p.h / kTableUnits + 0.5)),
            static_cast<short>(m_Shape.bottom + std::floor(-height * p.v / kTableUnits + 0.5)));
    }
    SetReleasePoint(release);
    return nullptr;
}
