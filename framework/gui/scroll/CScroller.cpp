// The scroll bar.
#include "framework/gui/scroll/CScroller.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/gui/scroll/ZUScrollRegistrations.h"
#include "hosting/views/events/ZCEventData.h"

#include <algorithm>
#include <cmath>

using namespace zxZefraV9_7;

namespace
{

// The scroll bar converts in both directions: UpdatePointerSelf turns the scroll state and zoom
// factor into the thumb's rectangle, and MouseDragSelf turns a pointer position back into a state.
// FinishCreateSelf has to run first, since it finds the registration indices both rely on.
// MouseDownSelf tests the press against the last placed thumb and either starts a drag through
// m_Dragging or pages the parameter. A drag changes just the parameter; the thumb itself moves
// when UpdatePointerSelf next runs.
const bool kNoModifiers[4] = {false, false, false, false};

// A drag past the end of the track computes a state outside the range; this holds it at 0 or 1000.
double Clamp1000(double state)
{
    return state < 0 ? 0 : (state > 1000 ? 1000 : state);
}

// Direction 1 is vertical and 2 horizontal. With any other value both tests fail, so the thumb
// covers the whole track and presses and drags have no axis to work on.
bool IsVertical(int32_t direction)
{
    return direction == 1;
}

bool IsHorizontal(int32_t direction)
{
    return direction == 2;
}

} // namespace

CScroller::CScroller(CStandardGUI_X* gui)
    : cControl_X(gui), m_MinThumbH(15), m_MinThumbV(15), m_Dragging(false), m_ThumbColor(118, 124, 127, 255),
      m_ScrollRegistration(kNone), m_ZoomRegistration(kNone)
{
    SetDirection(1);
    SetControlFlag("DisplayCursor", false);
}

CScroller::~CScroller() = default;

void CScroller::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    // Without such a child the constructor's colour stays; with several, the last one read wins.
    for (const XML::CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "ScrollColor")
            XML::ReadFromXML_ZCRGBAColor(child, m_ThumbColor);
}

void CScroller::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM*) const
{
    if (element == nullptr)
        return;
    if (m_ThumbColor.red != 0 || m_ThumbColor.green != 0 || m_ThumbColor.blue != 0)
        element->push_back(XML::WriteToXML_ZCRGBAColor(m_ThumbColor, new XML::CXMLElement("ScrollColor")));
}

int CScroller::FinishCreateSelf()
{
    // Indices are kept rather than pointers, so the member-wise copy made by Clone refers to its
    // own registrations and not to the source's.
    m_ScrollRegistration = Scroll::FindScrollRegistration(GetRegistrations());
    m_ZoomRegistration = Scroll::FindZoomRegistration(GetRegistrations());
    const ZURect<short>& rect = GetDrawableRect();
    m_ThumbRect = rect;
    m_ThumbCenter = ZCPoint2D<short>(static_cast<short>((rect.left + rect.right) / 2),
                                     static_cast<short>((rect.top + rect.bottom) / 2));
    const int width = rect.Width();
    const int height = rect.Height();
    // The shortest thumb is a tenth of the track from 160 pixels up, and 15 pixels below that: a
    // track of 300 gives 30, one of 100 gives 15.
    m_MinThumbH = width >= 160 ? width / 10 : 15;
    m_MinThumbV = height >= 160 ? height / 10 : 15;
    return 0;
}

void CScroller::UpdatePointerSelf(unsigned long)
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    const double s = Scroll::ScrollState(registrations, m_ScrollRegistration) * 0.001;
    const double zoom = Scroll::ZoomFactor(registrations, m_ZoomRegistration);
    const ZURect<short>& rect = GetDrawableRect();
    m_ThumbRect = rect;
    if (IsVertical(GetDirection()))
    {
        const double height = rect.Height();
        // A track of 400 at zoom 4 gives a thumb of 100. At zoom 20 it would be 20, which is
        // raised to the minimum of 40. ZoomFactor returns a positive number, so the division never
        // meets zero.
        const double length = std::max(std::round(height / zoom), m_MinThumbV);
        // Coordinates grow downwards while state 1000 is at the top, hence 1 - s. With a track of
        // 400, a thumb of 100 and state 250, the top lies 300 x 0.75 = 225 below the track's top.
        m_ThumbRect.top = static_cast<short>(rect.top + std::round((height - length) * (1 - s)));
        // The bottom is taken from the already rounded top, so the thumb keeps its length while it
        // moves.
        m_ThumbRect.bottom = static_cast<short>(m_ThumbRect.top + static_cast<int>(length));
    }
    else if (IsHorizontal(GetDirection()))
    {
        const double width = rect.Width();
        const double length = std::max(std::round(width / zoom), m_MinThumbH);
        // No inversion is needed here: the same sizes and state put the left edge 300 x 0.25 = 75
        // from the track's left.
        m_ThumbRect.left = static_cast<short>(rect.left + std::round((width - length) * s));
        m_ThumbRect.right = static_cast<short>(m_ThumbRect.left + static_cast<int>(length));
    }
    // The centre must follow each change of the rectangle: a press measures the grab offset from
    // it, and a drag without an event uses it as the pointer.
    m_ThumbCenter = ZCPoint2D<short>(static_cast<short>((m_ThumbRect.left + m_ThumbRect.right) / 2),
                                     static_cast<short>((m_ThumbRect.top + m_ThumbRect.bottom) / 2));
}

int CScroller::DrawSelf()
{
    zxOGL::Draw::SaveTransformationState();
    // The track is painted first and the thumb over it; the reverse order would hide the thumb.
    zxOGL::Draw::SetColorUB(0, 0, 0);
    zxOGL::Draw::DrawSolidRect(GetDrawableRect());
    zxOGL::Draw::SetColorUB(m_ThumbColor.red, m_ThumbColor.green, m_ThumbColor.blue);
    zxOGL::Draw::DrawSolidRect(m_ThumbRect);
    zxOGL::Draw::RestoreLastTransformation();
    return cControl_X::DrawSelf();
}

CScroller::BUFFER_HEADER* CScroller::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hideCursor)
{
    if (event == nullptr || !event->GetMouseButtonPressed()[ZPAPI_1_Enums::eMouseButtonLeft])
        return nullptr;
    hideCursor = false;
    if (limits != nullptr)
        *limits = ZURect<double>(50000, 50000, -50000, -50000);
    const ZCPoint2D<short> point = event->GetMouseLocation();
    // The left and top edges belong to the thumb, the right and bottom ones do not.
    const bool onThumb = point.h >= m_ThumbRect.left && point.h < m_ThumbRect.right &&
                         point.v >= m_ThumbRect.top && point.v < m_ThumbRect.bottom;
    if (onThumb)
    {
        // The distance from the pointer to the thumb's centre is kept for the drag. Without it the
        // thumb would jump to centre itself under the pointer at the first movement.
        m_GrabOffset = ZCPoint2D<short>(static_cast<short>(m_ThumbCenter.h - point.h),
                                        static_cast<short>(m_ThumbCenter.v - point.v));
        m_Dragging = true;
        // Alt only decides here whether the cursor hides. Each drag call reads its own modifiers
        // to choose between zooming and scrolling.
        if (event->GetKeyModifiers()[eModAlt])
            hideCursor = true;
        return nullptr;
    }
    m_Dragging = false;
    double steps = 0;
    // A press below the thumb steps down and one above it steps up, because the state grows
    // towards the top; on a horizontal bar it grows to the right.
    if (IsVertical(GetDirection()))
        steps = point.v >= m_ThumbRect.bottom ? -10 : (point.v < m_ThumbRect.top ? 10 : 0);
    else if (IsHorizontal(GetDirection()))
        steps = point.h < m_ThumbRect.left ? -10 : (point.h > m_ThumbRect.right ? 10 : 0);
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    // kNone is the largest size_t, so the range test also catches a missing registration and the
    // end iterator is passed on.
    const auto scroll = m_ScrollRegistration < registrations.size()
                            ? registrations.begin() + static_cast<long>(m_ScrollRegistration)
                            : registrations.end();
    return offsetParamIter(scroll, steps);
}

CScroller::BUFFER_HEADER* CScroller::MouseDragSelf(ZTEvent* event, double dh, double dv, ZURect<double>*)
{
    if (!m_Dragging)
        return nullptr;
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : kNoModifiers;
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    const int32_t direction = GetDirection();
    if (modifiers[eModAlt])
    {
        if (m_ZoomRegistration >= registrations.size())
            return nullptr;
        // Zooming uses the movement across the bar: sideways on a vertical bar, up and down on a
        // horizontal one. Movement along the bar is ignored while Alt is held.
        const double delta = IsVertical(direction) ? dh : (IsHorizontal(direction) ? dv : 0);
        if (delta == 0)
            return nullptr;
        return registrations[m_ZoomRegistration].OffsetParamValueToNextDifferentValue(delta, eRegNone,
                                                                                      modifiers);
    }
    if (m_ScrollRegistration >= registrations.size())
        return nullptr;
    ZCParamRegistrationData& scroll = registrations[m_ScrollRegistration];
    // Starting from the current value means that a drag with no movement along the bar, or with a
    // thumb that fills the track, sets the same state again.
    double state = scroll.GetValue();
    const ZURect<short>& rect = GetDrawableRect();
    const ZCPoint2D<short> point = event != nullptr ? event->GetMouseLocation() : m_ThumbCenter;
    if (IsVertical(direction) && dv != 0)
    {
        const double length = m_ThumbRect.Height();
        // A thumb as long as the track has no room to travel, and the division below would be by
        // zero.
        if (length != rect.Height())
        {
            // This is the inverse of the placing in UpdatePointerSelf. With the track's top at 0,
            // height 400, thumb 100, grab offset 20 and the pointer at 130, the top is 130 - 50 +
            // 20 = 100 and the state 1000 - 1000 x 100 / 300, about 667.
            const double top = point.v - length / 2 + m_GrabOffset.v - rect.top;
            state = Clamp1000(1000 - 1000 * top / (rect.Height() - length));
        }
    }
    else if (IsHorizontal(direction) && dh != 0)
    {
        const double length = m_ThumbRect.Width();
        if (length != rect.Width())
        {
            const double left = point.h - length / 2 + m_GrabOffset.h - rect.left;
            state = Clamp1000(1000 * left / (rect.Width() - length));
        }
    }
    return scroll.SetParamValue(state, eRegNone, modifiers);
}
