// The bar control: its rectangle from the values, hit test, drawing and gestures.
#include "framework/gui/arcs/CBar_X.h"

#include "framework/gui/arcs/ZUVectorControls.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <cmath>
#include <utility>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;

// Fills the part of the span that the graph values mark out. UpdatePointerSelf computes that
// rectangle in pixels, and drawing, hit test and release point all work from it. It starts from
// the whole span at each update, so without a graph registration the full bar is shown.
CBar_X::CBar_X(CStandardGUI_X* gui) : CBarBase_X(gui), m_Swapped(0) {}

CBar_X::~CBar_X() = default;

int CBar_X::FinishCreateSelf()
{
    const int result = CBarBase_X::FinishCreateSelf();
    // Replaces any thickness read from XML with the bar's full size across, which is known only
    // after the base has finished.
    m_LineWidth = IsHorizontal() ? m_Shape.Height() : m_Shape.Width();
    PlaceFromParameters();
    return result;
}

void CBar_X::UpdatePointerSelf(unsigned long index)
{
    CBarBase_X::UpdatePointerSelf(index);
    m_BarRect = m_Shape;
    m_Swapped = 0;
    const bool horizontal = IsHorizontal();
    // The first graph value moves the left or top edge, the second the opposite one. A single
    // value thus leaves a horizontal bar running from the value to the right end, and a vertical
    // one from the bottom up to the value.
    short* edges[2] = {horizontal ? &m_BarRect.left : &m_BarRect.top,
                       horizontal ? &m_BarRect.right : &m_BarRect.bottom};
    const double width = m_Shape.Width();
    const double height = m_Shape.Height();
    int found = 0;
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        if (found == 2)
            break;
        if (!registration.GetRegisterFlag(eRegGraph))
            continue;
        const double state = registration.GetValue();
        *edges[found++] =
            static_cast<short>(horizontal ? std::floor(width * 0.001 * state + m_Shape.left + 0.5)
                                          : std::floor(m_Shape.bottom + 0.5 - height * 0.001 * state));
    }
    // Puts crossed edges back in order and remembers it for the colour. With left 5 and width 90,
    // values 800 and 200 give edges 77 and 23, so the bar covers 23 to 77 and is swapped.
    if (*edges[0] > *edges[1])
    {
        std::swap(*edges[0], *edges[1]);
        m_Swapped = 1;
    }
}

bool CBar_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    // One pixel more on each side, so that a bar of zero length can still be hit.
    return CBarBase_X::IsPointInsideSelf(point, event) && m_BarRect.left - 1 <= point.h &&
           point.h < m_BarRect.right + 1 && m_BarRect.top - 1 <= point.v && point.v < m_BarRect.bottom + 1;
}

void CBar_X::DrawBar()
{
    if (IsDisabled())
        return;
    zxOGL::Draw::EnableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(m_LineWidth);
    zxOGL::Draw::SetColor(m_Colors.RangeColor(m_ColorIndex, m_MouseOver != 0, m_Swapped != 0));
    zxOGL::Draw::DrawSolidRect(m_BarRect);
    zxOGL::Draw::DisableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(1);
}

cControl_X::BUFFER_HEADER* CBar_X::MouseDrag(ZTEvent* event, double dh, double dv, ZURect<double>* limits)
{
    return zxZefraV9_7::VectorControls::DragWithEventModifiers(
        *this, event, dh, dv, limits, [this](BUFFER_HEADER* a, BUFFER_HEADER* b) { return Chain(a, b); });
}

cControl_X::BUFFER_HEADER* CBar_X::MouseUpSelf(ZTEvent* event)
{
    if (zxZefraV9_7::VectorControls::KeepsCursorOnRelease(*this, event))
    {
        ClearReleasePoint();
        return nullptr;
    }
    // The centre of the filled part, not of the span: edges 23 and 77 give 50.
    SetReleasePoint(ZCPoint2D<short>(static_cast<short>((m_BarRect.left + m_BarRect.right) / 2),
                                     static_cast<short>((m_BarRect.top + m_BarRect.bottom) / 2)));
    return nullptr;
}
