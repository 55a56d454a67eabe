// The arc control: its strip of table points, hit test, drawing and gestures.
#include "framework/gui/arcs/CArc_X.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "framework/gui/arcs/ZUVectorControls.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"

#include <algorithm>
#include <cmath>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;

namespace
{

// The arc's part of the span for a state: floor(state * 0.001 * span + 0.5) table points.
long PointsOf(double state, int span)
{
    // Using floor rounds negative spans the same way as positive ones. Value 200 of span 350 gives
    // 70.
    return static_cast<long>(std::floor(state * 0.001 * span + 0.5));
}

} // namespace

// The arc is kept as a first table entry and a number of points, which UpdatePointerSelf derives
// from the values and which drawing, hit test and release point all read. Until the arc is placed,
// these initial values stand for the whole table.
CArc_X::CArc_X(CStandardGUI_X* gui) : CArcBase_X(gui), m_ArcStart(0), m_ArcLength(kTableEntries), m_Swapped(0)
{
}

CArc_X::~CArc_X() = default;

int CArc_X::FinishCreateSelf()
{
    // The base must finish first: it fills the table and computes the span that placing the arc
    // depends on.
    const int result = CArcBase_X::FinishCreateSelf();
    PlaceFromParameters();
    return result;
}

void CArc_X::UpdatePointerSelf(unsigned long index)
{
    CArcBase_X::UpdatePointerSelf(index);
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // Only the first two registrations with the graph flag count, in list order; others do not
    // shape the arc.
    const ZCParamRegistrationData* graph[2] = {nullptr, nullptr};
    int found = 0;
    for (size_t i = 0; i < registrations.size() && found < 2; ++i)
        if (registrations[i].GetRegisterFlag(eRegGraph))
            graph[found++] = &registrations[i];
    // The strip never reads beyond entry 360: a start above it is cut to 360, the length to what
    // is left before it (also when the tree gives a start above the end, or an end above 360).
    long start = m_StartAngle;
    // Without a graph registration the arc covers the full span.
    long length = m_Span;
    m_Swapped = 0;
    if (found == 1)
        length = PointsOf(graph[0]->GetValue(), m_Span);
    else if (found == 2)
    {
        const double state1 = graph[0]->GetValue();
        const double state2 = graph[1]->GetValue();
        const long a1 = PointsOf(state1, m_Span);
        const long a2 = PointsOf(state2, m_Span);
        long low = a1, high = a2;
        // Equal values also come here and count as swapped, but their length is 0 and nothing is
        // drawn. With start 5 and span 350, values 800 and 200 give points 280 and 70, so the arc
        // starts at 75, has length 210 and is swapped.
        if (!(state2 > state1))
        {
            low = a2;
            high = a1;
            m_Swapped = 1;
        }
        start = m_StartAngle + low;
        length = high - low;
    }
    start = std::min<long>(std::max<long>(start, 0), kTableEntries - 1);
    // The start must be cut first, because the room left depends on it. Start 200 with length 200
    // is cut to 160 points, ending at entry 359. A negative length, as from an end angle below the
    // start, becomes 0.
    length = std::min<long>(std::max<long>(length, 0), kTableEntries - 1 - start);
    m_ArcStart = static_cast<uint16_t>(start);
    m_ArcLength = static_cast<uint16_t>(length);
}

bool CArc_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    if (!CArcBase_X::IsPointInsideSelf(point, event))
        return false;
    // The angle is rounded to whole degrees like the table entries. An arc from 75 with length 210
    // and a mark angle of 3.43 accepts 72 to 288.
    const double b = std::floor(AngleOfPoint(point) + 0.5);
    return m_ArcStart - m_MarkHalfAngle <= b && b <= m_ArcStart + m_ArcLength + m_MarkHalfAngle;
}

void CArc_X::DrawArc()
{
    if (IsDisabled() || m_ArcLength == 0)
        return;
    PushTableTransformation();
    zxOGL::Draw::EnableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(m_ArcThickness);
    zxOGL::Draw::SetColor(m_Colors.RangeColor(m_ColorIndex, m_MouseOver != 0, m_Swapped != 0));
    // The length is a count of points, so the last one drawn is entry start + length - 1.
    zxOGL::Draw::DrawLineStrip(&sm_Arc[m_ArcStart], m_ArcLength);
    zxOGL::Draw::DisableLineAntialiasing();
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}

cControl_X::BUFFER_HEADER* CArc_X::MouseDrag(ZTEvent* event, double dh, double dv, ZURect<double>* limits)
{
    // The helper is handed this control's Chain, so that it can join the buffers the drag returns.
    return zxZefraV9_7::VectorControls::DragWithEventModifiers(
        *this, event, dh, dv, limits, [this](BUFFER_HEADER* a, BUFFER_HEADER* b) { return Chain(a, b); });
}

cControl_X::BUFFER_HEADER* CArc_X::MouseWheel(ZTEvent* event, double dh, double dv, ZURect<double>* limits)
{
    // A wheel step runs as a complete gesture in one call: touch, offset, finish, release. The
    // buffers returned on the way are joined into one chain for the caller.
    SetMouseDownOnHover();
    TouchMatching(event);
    // A null event counts as having no modifier keys down.
    const bool none[4] = {false, false, false, false};
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : none;
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        // Every registration is offered both distances under each gesture type: dh for the
        // horizontal and X types, dv for the vertical and Y types.
        const std::pair<ERegisterType, double> steps[] = {{eRegMouseVertical, dv}, {eRegMouseHorizontal, dh},
                                                          {eRegScrollX, dh},       {eRegScrollY, dv},
                                                          {eRegZoomX, dh},         {eRegZoomY, dv}};
        for (const auto& step : steps)
            chain = Chain(chain, registration.OffsetParamValue(step.second, step.first, modifiers));
        chain = Chain(chain, registration.FinishDragParam());
    }
    chain = Chain(chain, MouseWheelSelf(event, dh, dv, limits));
    Release();
    // Must run before the release point is read below, since it sets or clears that point. The
    // qualified name bypasses any override in a derived class.
    chain = Chain(chain, CArc_X::MouseUpSelf(event));
    // The cursor goes to the release point, in screen coordinates.
    const ZCPoint2D<short> local = GetCursorPosOnRelease();
    ZCPoint2D<short> global = local;
    ZSPluginView* view =
        GetGUI() != nullptr ? static_cast<ZSPluginView*>(GetGUI()->GetPluginView()) : nullptr;
    // Without a manager, or when the conversion reports an error, the local point is used
    // unchanged.
    if (zxZefraV9_7::PVM::GetSpecificManager() == nullptr ||
        zxZefraV9_7::PVM::PVMLocalToGlobal(view, local, global) != 0)
        global = local;
    zxZefraV9_7::Utils::MoveCursor(ZCPoint2D<int>(global.h, global.v));
    return chain;
}

cControl_X::BUFFER_HEADER* CArc_X::MouseUpSelf(ZTEvent* event)
{
    if (zxZefraV9_7::VectorControls::KeepsCursorOnRelease(*this, event))
    {
        ClearReleasePoint();
        return nullptr;
    }
    // The middle of the strip: start 75 and length 210 give entry 180, the top of the ellipse.
    const ZCPoint2D<short> e = TableEntry(m_ArcStart + m_ArcLength / 2);
    const double width = m_Shape.Width();
    const double height = m_Shape.Height();
    SetReleasePoint(
        ZCPoint2D<short>(static_cast<short>(m_Shape.left + static_cast<int>(e.h * width / kTableUnits)),
                         static_cast<short>(m_Shape.bottom - static_cast<int>(e.v * height / kTableUnits))));
    return nullptr;
}
