// The common part of the vector-drawn controls: colour index, hover, release point and drawing order.
#include "framework/gui/arcs/CVectorControl_X.h"

#include "framework/gui/images/CZXImageDisplayer.h"

using zxZefraV9_7::ZCPoint2D;

// Holds the state that arc and bar controls share and fixes their drawing order, leaving the
// picture itself to the derived DrawShape. Parameter changes arrive through UpdatePointerSelf,
// which here only takes over the colour index; PlaceFromParameters replays it for the
// registrations. A stored release point replaces the base's cursor position for as long as it is
// set.
CVectorControl_X::CVectorControl_X(CStandardGUI_X* gui, const char* colorPrefix, int32_t direction)
    : cControl_X(gui), m_Colors(colorPrefix), m_MouseOver(0), m_ColorIndex(0), m_HasReleasePoint(false)
{
    SetDirection(direction);
}

CVectorControl_X::~CVectorControl_X() = default;

void CVectorControl_X::UpdatePointerSelf(unsigned long index)
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // The range test also covers the call for index 0 that PlaceFromParameters makes on a control
    // without registrations.
    if (index < registrations.size() && registrations[index].GetRegisterFlag(eRegUser2))
    {
        const double state = registrations[index].GetValue();
        // The fraction is cut off, so 2.7 selects colour 2; zero and negative values give 0.
        m_ColorIndex = state > 0 ? static_cast<uint16_t>(state) : 0;
    }
}

cControl_X::BUFFER_HEADER* CVectorControl_X::MouseOverSelf(ZTEvent*, bool inside, bool)
{
    m_MouseOver = inside ? 1 : 0;
    return nullptr;
}

ZCPoint2D<short> CVectorControl_X::GetCursorPosOnRelease() const
{
    return m_HasReleasePoint ? m_ReleasePoint : cControl_X::GetCursorPosOnRelease();
}

void CVectorControl_X::SetReleasePoint(const ZCPoint2D<short>& point)
{
    m_ReleasePoint = point;
    m_HasReleasePoint = true;
}

void CVectorControl_X::PlaceFromParameters()
{
    // Once also without registrations: an arc then spans its angles and a bar its whole span.
    UpdatePointerSelf(0);
    for (size_t i = 1; i < GetRegistrations().size(); ++i)
        UpdatePointerSelf(static_cast<unsigned long>(i));
}

int CVectorControl_X::SideSign(double state1, double state2, int current, bool user1)
{
    if (state1 < state2)
        return 1;
    if (state1 > state2)
        return -1;
    // Equal values end up here: SideSign(0.5, 0.5, 0, true) has no side to keep, so the flag
    // decides and gives 1.
    if (current != 0)
        return current;
    return user1 ? 1 : -1;
}

int CVectorControl_X::DrawSelf()
{
    const zxZefraV9_7::ZCZXImagesVector& background = GetBackgroundImages();
    if (zxZefraV9_7::CZXImageDisplayer* image = background.empty() ? nullptr : background.GetCurrentImage())
        image->DrawImage(ZCPoint2D<short>(GetDrawableRect().left, GetDrawableRect().top));
    DrawSelectionBitmap();
    if (!IsDisabled())
        DrawShape();
    DrawParamsData();
    return ClearRefresh();
}
