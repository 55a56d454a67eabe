// The bar marker: its line, the side it takes clicks on, drawing and release.
#include "framework/gui/arcs/CBarMarker_X.h"

#include "framework/gui/arcs/ZUVectorControls.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <algorithm>
#include <cmath>

using zxZefraV9_7::ZCPoint2D;

// Places a line across the bar at the first value and accepts clicks on one side of it.
// UpdatePointerSelf stores the line's ends in pixels, so drawing needs no transformation, and the
// sign that the hit test and the release point share. With fewer than two registrations the sign
// stays 0: no point is inside, and the release point falls on the line itself.
CBarMarker_X::CBarMarker_X(CStandardGUI_X* gui) : CBarBase_X(gui), m_Sign(0) {}

CBarMarker_X::~CBarMarker_X() = default;

int CBarMarker_X::FinishCreateSelf()
{
    // The span must be complete before the line is placed in it.
    const int result = CBarBase_X::FinishCreateSelf();
    PlaceFromParameters();
    return result;
}

void CBarMarker_X::UpdatePointerSelf(unsigned long index)
{
    CBarBase_X::UpdatePointerSelf(index);
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (registrations.empty())
        return;
    const double state1 = registrations[0].GetValue();
    if (IsHorizontal())
    {
        // Rounds to the nearest pixel: left 5, width 90 and value 500 give floor(50.5) = 50.
        const short x = static_cast<short>(std::floor(m_Shape.left + 0.5 + m_Shape.Width() * state1 * 0.001));
        m_Point1 = ZCPoint2D<short>(x, m_Shape.bottom);
        m_Point2 = ZCPoint2D<short>(x, m_Shape.top);
    }
    else
    {
        // Measured up from the bottom, as screen v grows downwards: bottom 95, height 90 and value
        // 250 give 73.
        const short y =
            static_cast<short>(std::floor(m_Shape.bottom + 0.5 - m_Shape.Height() * state1 * 0.001));
        m_Point1 = ZCPoint2D<short>(m_Shape.left, y);
        m_Point2 = ZCPoint2D<short>(m_Shape.right, y);
    }
    if (registrations.size() < 2)
        return;
    const double state2 = registrations[1].GetValue();
    m_Sign =
        static_cast<int16_t>(SideSign(state1, state2, m_Sign, registrations[0].GetRegisterFlag(eRegUser1)));
}

bool CBarMarker_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    if (!CBarBase_X::IsPointInsideSelf(point, event))
        return false;
    // Positive when the point is left of a horizontal bar's line or above a vertical bar's. Sign 1
    // therefore accepts that side and -1 the other; a point exactly on the line gives 0 and is
    // refused.
    const short distance = static_cast<short>(IsHorizontal() ? m_Point1.h - point.h : m_Point1.v - point.v);
    return static_cast<short>(distance * m_Sign) > 0;
}

void CBarMarker_X::DrawMarker()
{
    if (IsDisabled())
        return;
    zxOGL::Draw::EnableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(m_LineWidth);
    zxOGL::Draw::SetColor(m_Colors.MarkColor(m_ColorIndex, GetSelection() > 0 || m_MouseOver != 0));
    zxOGL::Draw::DrawStraightLine(m_Point1, m_Point2);
    zxOGL::Draw::DisableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(1);
}

cControl_X::BUFFER_HEADER* CBarMarker_X::MouseUpSelf(ZTEvent* event)
{
    if (zxZefraV9_7::VectorControls::KeepsCursorOnRelease(*this, event))
    {
        ClearReleasePoint();
        return nullptr;
    }
    const zxZefraV9_7::ZURect<short>& control = GetDrawableRect();
    if (IsHorizontal())
    {
        const int x =
            std::min<int>(std::max<int>(m_Point1.h - m_Sign * m_Margin, control.left), control.right);
        SetReleasePoint(
            ZCPoint2D<short>(static_cast<short>(x), static_cast<short>((m_Point1.v + m_Point2.v) >> 1)));
    }
    else
    {
        const int y =
            std::min<int>(std::max<int>(m_Point1.v - m_Sign * m_Margin, control.top), control.bottom);
        SetReleasePoint(
            ZCPoint2D<short>(static_cast<short>((m_Point1.h + m_Point2.h) >> 1), static_cast<short>(y)));
    }
    return nullptr;
}
