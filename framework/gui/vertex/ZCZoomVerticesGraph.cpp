// The zoom-vertices graph.
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/markers/ZUJoinBuffers.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "hosting/views/events/ZCEventData.h"

#include <algorithm>
#include <cmath>

using namespace zxZefraV9_7;

namespace
{
// Draws a zoomable graph and keeps one marker control for each point of a vertex list held by a
// parameter extension. Mouse, key and marker calls edit that list or request new zoom and scroll
// values, and the resulting buffer chains are returned or sent. UpdatePointerSelf then brings
// markers or display in line with a changed parameter. Pixels and vertices are converted through
// m_Display, so it must be current before markers are placed. FinishCreateSelf has to run first,
// as it fills m_Refs, through which the other methods find their registrations.
const long kNone = -1;

bool IsEmpty(const ZURect<short>& r)
{
    // A rectangle without width or height counts as empty, as does an inverted one.
    return !(r.left < r.right && r.top < r.bottom);
}

short RoundClamp(double value, double low, double high)
{
    // Rounding comes before clamping, so the result cannot leave the limits; these must themselves
    // fit a short for the cast to hold.
    const double rounded = std::round(value); // halves away from zero
    return static_cast<short>(std::min(std::max(rounded, low), high));
}
} // namespace

// The display coordinate system.

ZCPoint2D<double> ZCZoomVerticesGraph::DisplayCoordinateSystem::convert(const ZCPoint2D<short>& p) const
{
    const double width = right - left, height = bottom - top;
    ZCPoint2D<double> out;
    // Vertex units run from 0 to 1000 over the unzoomed area. The view is 1/zoom wide and centred
    // on 0.5 + scroll: with zoom 2 and scroll 0 the left edge is 1000 * (0.5 - 0.25) = 250 and the
    // right edge 750. An area without width gives the left edge's value instead of dividing by
    // zero.
    out.h = 1000 * (0.5 - 0.5 / zoomX + scrollX + (width != 0 ? (p.h - left) / width : 0) / zoomX);
    // Measured up from the bottom, because pixels grow downwards and vertex values upwards.
    out.v = 1000 * (0.5 - 0.5 / zoomY + scrollY + (height != 0 ? (bottom - p.v) / height : 0) / zoomY);
    return out;
}

ZCPoint2D<short> ZCZoomVerticesGraph::DisplayCoordinateSystem::convert(const ZCPoint2D<double>& p) const
{
    ZCPoint2D<short> out;
    // The inverse of the pixel conversion. With left 10, right 210, zoom 2 and scroll 0, the value
    // 500 gives 200 * 0.25 * 2 + 10 = 110, the middle. The value 0 would give -90 and is held at
    // -40: a point out of view stays at most 50 pixels outside the edge, which also keeps a high
    // zoom from overflowing the short.
    out.h = RoundClamp((right - left) * (p.h / 1000 - 0.5 - scrollX + 0.5 / zoomX) * zoomX + left, left - 50,
                       right + 50);
    out.v = RoundClamp(bottom - (bottom - top) * (p.v / 1000 - 0.5 - scrollY + 0.5 / zoomY) * zoomY, top - 50,
                       bottom + 50);
    return out;
}

void ZCZoomVerticesGraph::DisplayCoordinateSystem::convert(const ZURect<short>& rect, double out[4]) const
{
    const ZCPoint2D<double> a = convert(ZCPoint2D<short>(rect.right, rect.bottom));
    const ZCPoint2D<double> b = convert(ZCPoint2D<short>(rect.left, rect.top));
    // The order is lowest v, lowest h, highest v, highest h. Minimum and maximum are taken because
    // the vertical axis is flipped: the rectangle's bottom has the lower v.
    out[0] = std::min(a.v, b.v);
    out[1] = std::min(a.h, b.h);
    out[2] = std::max(a.v, b.v);
    out[3] = std::max(a.h, b.h);
}

ZCZoomVerticesGraph::ZCZoomVerticesGraph(CStandardGUI_X* gui)
    : ZCGraph(gui), m_Zooming(false), m_ZoomXPossible(false), m_ZoomYPossible(false),
      m_VerticesPresent(false), m_PendingMaster(-1), m_RefreshTarget(*this)
{
    std::fill(m_Refs, m_Refs + eNumRefs, kNone);
}

// The copy carries over the view and zoom state, but its refresh target is bound to the copy
// itself; a copied target would redraw the source graph.
ZCZoomVerticesGraph::ZCZoomVerticesGraph(const ZCZoomVerticesGraph& other)
    : ZCGraph(other), m_Anchor(other.m_Anchor), m_ZoomRect(other.m_ZoomRect), m_Zooming(other.m_Zooming),
      m_ZoomXPossible(other.m_ZoomXPossible), m_ZoomYPossible(other.m_ZoomYPossible),
      m_VerticesPresent(other.m_VerticesPresent), m_PendingMaster(other.m_PendingMaster),
      m_Display(other.m_Display), m_RefreshTarget(*this)
{
    // A copy's references become its own when its FinishCreateSelf sets them.
    std::copy(other.m_Refs, other.m_Refs + eNumRefs, m_Refs);
}

ZCZoomVerticesGraph::~ZCZoomVerticesGraph() = default;

ZCParamRegistrationData* ZCZoomVerticesGraph::Ref(ERef which)
{
    // Indexes are stored rather than pointers, so a reallocated registration vector does no harm.
    // A role that no registration fills is -1 and yields null, which callers have to check.
    const long index = m_Refs[which];
    return index >= 0 && static_cast<size_t>(index) < GetRegistrations().size()
               ? &GetRegistrationsRef()[index]
               : nullptr;
}

double ZCZoomVerticesGraph::RealWorldOf(ERef which, double fallback)
{
    ZCParamRegistrationData* registration = Ref(which);
    if (registration == nullptr || !registration->IsBound())
        return fallback;
    return registration->GetAlgorithm()->GetParamRealWorld(registration->GetRegisteredParam());
}

int ZCZoomVerticesGraph::FinishCreateSelf()
{
    const int result = ZCGraph::FinishCreateSelf();
    // Starts with the whole 0 to 1000 range in view; real zoom and scroll values come in through
    // UpdatePointerSelf.
    UpdateDisplayCoordinateSystem(1, 1, 0, 0);
    std::fill(m_Refs, m_Refs + eNumRefs, kNone);
    m_VerticesPresent = false;
    // The table has to follow the order of ERef, since one counter indexes both it and m_Refs.
    const ERegisterType types[eNumRefs] = {eRegVertices, eRegZoomX,         eRegZoomY,          eRegScrollX,
                                           eRegScrollY,  eRegMouseVertical, eRegMouseHorizontal};
    std::vector<ZCParamRegistrationData>& registrations = GetRegistrationsRef();
    for (size_t i = 0; i < registrations.size(); ++i)
        for (int t = 0; t < eNumRefs; ++t)
            if (registrations[i].GetRegisterFlag(types[t]))
            {
                m_Refs[t] = static_cast<long>(i);
                if (t == eRefVertices)
                    m_VerticesPresent = true;
                // The mouse registrations only lend their value conversion to VertexOfPixel. Once
                // their index is remembered the flag is cleared.
                if (t == eRefMouseVertical || t == eRefMouseHorizontal)
                    registrations[i].SetRegisterFlag(types[t], false);
                // A registration fills only the first role it matches. If two registrations carry
                // the same flag, the later one wins.
                break;
            }
    // An axis can be zoomed only when both its zoom and its scroll are registered, because a new
    // view needs the two together.
    m_ZoomXPossible = m_Refs[eRefZoomX] != kNone && m_Refs[eRefScrollX] != kNone;
    m_ZoomYPossible = m_Refs[eRefZoomY] != kNone && m_Refs[eRefScrollY] != kNone;
    return result;
}

void ZCZoomVerticesGraph::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM* algorithm)
{
    if (element != nullptr)
        for (const XML::CXMLElement* child : element->GetSubElements())
            if (child->GetName() == "ClearMasterVertexOnMouseUp")
                SetReleaseClearsMaster(true);
    ZCGraph::ReadFromXMLSelf(element, algorithm);
}

void ZCZoomVerticesGraph::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM* algorithm) const
{
    // Written only when the option is set, matching the reader, which takes presence as true.
    if (element != nullptr && GetReleaseClearsMaster())
        element->push_back(new XML::CXMLElement("ClearMasterVertexOnMouseUp"));
    ZCGraph::WriteToXMLSelf(element, algorithm);
}

void ZCZoomVerticesGraph::UpdateDisplayCoordinateSystem(double zoomX, double zoomY, double scrollX,
                                                        double scrollY)
{
    m_Display.zoomX = zoomX;
    m_Display.zoomY = zoomY;
    m_Display.scrollX = scrollX;
    m_Display.scrollY = scrollY;
    m_Display.top = m_DrawArea.top;
    m_Display.left = m_DrawArea.left;
    m_Display.bottom = m_DrawArea.bottom;
    m_Display.right = m_DrawArea.right;
}

void ZCZoomVerticesGraph::UpdatePointerSelf(unsigned long index)
{
    if (index >= GetRegistrations().size())
        return;
    const ZCParamRegistrationData& registration = GetRegistrations()[index];
    // A vertex change may alter the number of markers, so the list is matched to the vertices.
    if (registration.GetRegisterFlag(eRegVertices))
        UpdateMarkersList();
    else if (registration.GetRegisterFlag(eRegZoomX) || registration.GetRegisterFlag(eRegZoomY) ||
             registration.GetRegisterFlag(eRegScrollX) || registration.GetRegisterFlag(eRegScrollY))
    {
        // All four values are read again whichever one changed, with neutral values for those that
        // are missing or unbound. The markers are placed afterwards, since their pixels depend on
        // the new display.
        UpdateDisplayCoordinateSystem(RealWorldOf(eRefZoomX, 1), RealWorldOf(eRefZoomY, 1),
                                      RealWorldOf(eRefScrollX, 0), RealWorldOf(eRefScrollY, 0));
        UpdateMarkersIndex();
    }
}

bool ZCZoomVerticesGraph::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    // The hit test is const but has to record which marker the point is in, so it writes through a
    // cast. The record is cleared first, so that an early return leaves no old hit behind.
    ZCZoomVerticesGraph* self = const_cast<ZCZoomVerticesGraph*>(this);
    self->SetPointInsideMarker(-1);
    if (event == nullptr)
        return cControl_X::IsPointInsideSelf(point, event);
    const PVM::ZCEventData* e = static_cast<const PVM::ZCEventData*>(event);
    const bool* keys = e->GetKeyModifiers();
    // The graph itself takes the mouse only for gestures it handles: Alt, a double click, or Shift
    // with the secondary modifier. Other clicks are reported as outside.
    const bool takes = keys[eModAlt] || e->GetMouseClickCount() == ZPAPI_1_Enums::eClickDouble ||
                       (keys[eModShift] && keys[eModSecondary]);
    if (!takes)
        return false;
    const bool inside = ZCGraph::IsPointInsideSelf(point, event);
    // One past the last marker's position, so the value names none of the markers.
    self->SetPointInsideMarker(static_cast<int64_t>(GetNumMarkers()));
    return inside;
}

void ZCZoomVerticesGraph::SetDisabled()
{
    for (CMarker_X* marker : GetMarkers())
        marker->SetDisabled();
    ZCGraph::SetDisabled();
}

void ZCZoomVerticesGraph::ClearDisabled()
{
    for (CMarker_X* marker : GetMarkers())
        marker->ClearDisabled();
    ZCGraph::ClearDisabled();
}

void ZCZoomVerticesGraph::DrawDependents()
{
    // The first pass draws disabled controls and the second enabled ones, so enabled ones lie on
    // top where they overlap. Markers are left out here and drawn by the loops below, which puts
    // them above the other dependents.
    for (int pass = 0; pass < 2; ++pass)
        for (cControl_X* dependent : GetDependents())
            if (dependent != nullptr && !dependent->IsHidden() && dependent->IsDisabled() == (pass == 0) &&
                dynamic_cast<CMarker_X*>(dependent) == nullptr)
                dependent->DrawSelf();
    for (int pass = 0; pass < 2; ++pass)
        for (CMarker_X* marker : GetMarkers())
            if (!marker->IsHidden() && marker->IsDisabled() == (pass == 0))
                marker->DrawSelf();
}

int ZCZoomVerticesGraph::DrawSelf()
{
    const int result = ZCGraph::DrawSelf();
    // Drawn after the graph so that the translucent rectangle lies over it.
    if (!IsEmpty(m_ZoomRect))
        DrawSelectionRect();
    return result;
}

void ZCZoomVerticesGraph::DrawSelectionRect()
{
    const ZURect<short> scissors =
        GetGUI() != nullptr ? GetGUI()->GetRectToLimitDrawWithScissors() : GetDrawableRect();
    // The limit stays in force for later drawing until it is lifted, so every path after this has
    // to reach UnLimitDrawToRect.
    zxOGL::Draw::LimitDrawToRect(GetDrawableRect(), scissors);
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::SetColorUB(38, 147, 231, 77);
    zxOGL::Draw::DrawSolidRect(m_ZoomRect);
    zxOGL::Draw::SetColorUB(255, 255, 255, 125);
    zxOGL::Draw::DrawWireRect(m_ZoomRect);
    zxOGL::Draw::UnLimitDrawToRect();
}

// Clicks and the zoom rectangle.

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    if (event == nullptr)
        return nullptr;
    const ZCPoint2D<short> location = event->GetMouseLocation();
    if (event->GetMouseClickCount() == ZPAPI_1_Enums::eClickSingle)
    {
        // Stored for each single click, even one that starts no zoom; a drag measures its
        // rectangle from here.
        m_Anchor = location;
        if (event->GetKeyModifiers()[eModAlt] && GetControlFlag(eZoomFromAlg) &&
            (m_ZoomXPossible || m_ZoomYPossible))
        {
            // Drag and release do nothing unless this is set. The zoom needs Alt, the control flag
            // and at least one axis that can zoom.
            m_Zooming = true;
            if (GetGUI() != nullptr)
                GetGUI()->SetCaptureMouseEvent();
        }
        return nullptr;
    }
    // Right and bottom are exclusive: with left 10 and right 210, columns 10 to 209 are inside.
    const bool inside = location.h >= m_DrawArea.left && location.h < m_DrawArea.right &&
                        location.v >= m_DrawArea.top && location.v < m_DrawArea.bottom;
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (!inside || vertices == nullptr)
        return nullptr;
    // A click that is not single deletes the vertex of the marker it hits, or creates one on free
    // ground.
    if (cControl_X* marker = GetFirstMarkerUnderPoint(location, event))
        vertices->DisposeVertex(static_cast<size_t>(static_cast<CMarker_X*>(marker)->GetIndexInHome()));
    else
    {
        const ZCParamExtensionDynamicMarkers::Point point = VertexOfPixel(location);
        vertices->CreateVertex(point);
        // The new vertex has no marker yet. Its index waits here until UpdateMarkersList has made
        // the marker and can select it.
        m_PendingMaster = static_cast<int64_t>(vertices->find(point));
    }
    return CallAlgToUpdateVertesList();
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::MouseDragSelf(ZTEvent* event, double, double,
                                                                       ZURect<double>*)
{
    if (!m_Zooming || event == nullptr)
        return nullptr;
    ZURect<short> rect;
    GetZoomRectForAlg(event, &rect);
    // Redraws only when the rectangle has changed, for instance not while the mouse moves beyond
    // an edge that already limits it.
    if (!(rect == m_ZoomRect))
    {
        SetRefresh();
        m_ZoomRect = rect;
    }
    return nullptr;
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::MouseUpSelf(ZTEvent*)
{
    if (!m_Zooming)
        return nullptr;
    // Works on a copy, clipped to the draw area and then turned into zoom requests. The stored
    // rectangle is emptied afterwards, so the next DrawSelf no longer paints the selection.
    ZURect<short> rect = m_ZoomRect;
    CalculateZoomForAlg(rect);
    BUFFER_HEADER* chain = CallAlgTodoZoom(rect);
    m_Zooming = false;
    m_ZoomRect = ZURect<short>();
    SetRefresh();
    return chain;
}

void ZCZoomVerticesGraph::GetZoomRectForAlg(const ZTEvent* event, ZURect<short>* out)
{
    if (event == nullptr || out == nullptr)
        return;
    const ZCPoint2D<short> mouse = event->GetMouseLocation();
    ZURect<short> r;
    if (m_ZoomXPossible)
    {
        r.left = std::max(m_DrawArea.left, std::min(m_Anchor.h, mouse.h));
        r.right = std::min(m_DrawArea.right, std::max(m_Anchor.h, mouse.h));
    }
    else
    {
        // An axis that cannot zoom is spanned in full, 10 pixels past each edge.
        // CalculateZoomForAlg cuts this back to the draw area on release.
        r.left = static_cast<short>(m_DrawArea.left - 10);
        r.right = static_cast<short>(m_DrawArea.right + 10);
    }
    if (m_ZoomYPossible)
    {
        r.top = std::max(m_DrawArea.top, std::min(m_Anchor.v, mouse.v));
        r.bottom = std::min(m_DrawArea.bottom, std::max(m_Anchor.v, mouse.v));
    }
    else
    {
        r.top = static_cast<short>(m_DrawArea.top - 10);
        r.bottom = static_cast<short>(m_DrawArea.bottom + 10);
    }
    // Limits can cross when anchor and mouse lie beyond the same edge. With an area of 100 to 300
    // and points at 320 and 340, left becomes 320 and right 300, swapped to 300 and 320. Clipping
    // on release then leaves no width, and no zoom is requested.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    *out = r;
}

void ZCZoomVerticesGraph::CalculateZoomForAlg(ZURect<short>& rect)
{
    if (IsEmpty(rect))
    {
        rect = ZURect<short>();
        return;
    }
    rect.left = std::max(rect.left, m_DrawArea.left);
    rect.top = std::max(rect.top, m_DrawArea.top);
    rect.right = std::min(rect.right, m_DrawArea.right);
    rect.bottom = std::min(rect.bottom, m_DrawArea.bottom);
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::CallAlgTodoZoom(const ZURect<short>& rect)
{
    // Selections of 2 pixels or less in either direction are ignored, so a click with a slight
    // tremble does not zoom in extremely.
    if (!(rect.right - rect.left > 2 && rect.bottom - rect.top > 2))
        return nullptr;
    double v[4];
    m_Display.convert(rect, v);
    BUFFER_HEADER* chain = nullptr;
    // Unbound registrations are skipped; the other requests are joined into one chain.
    const auto request = [&](ERef which, double value)
    {
        ZCParamRegistrationData* registration = Ref(which);
        if (registration != nullptr && registration->IsBound())
            chain = Join(chain, registration->GetAlgorithm()->UpdateParamRequestRealWorld(
                                    registration->GetRegisteredParam(), value));
    };
    if (m_ZoomXPossible && v[3] > v[1])
    {
        // Zoom is the full range divided by the selected span, and scroll is the span's centre as
        // an offset from 0.5. A selection from 250 to 500 gives zoom 1000 / 250 = 4 and scroll
        // 0.375 - 0.5 = -0.125, and converting the left edge with these yields 250 again.
        request(eRefZoomX, 1000 / (v[3] - v[1]));
        request(eRefScrollX, (v[1] + v[3]) / 2 / 1000 - 0.5);
    }
    if (m_ZoomYPossible && v[2] > v[0])
    {
        request(eRefZoomY, 1000 / (v[2] - v[0]));
        request(eRefScrollY, (v[0] + v[2]) / 2 / 1000 - 0.5);
    }
    return chain;
}

// The vertex list.

ZCParamExtensionDynamicMarkers* ZCZoomVerticesGraph::GetDynamicMarkersData()
{
    ZCParamRegistrationData* registration = m_VerticesPresent ? Ref(eRefVertices) : nullptr;
    if (registration == nullptr || !registration->IsBound())
        return nullptr;
    auto* vertices = dynamic_cast<ZCParamExtensionDynamicMarkers*>(
        registration->GetAlgorithm()->GetParamExtension(registration->GetRegisteredParam()));
    // Each lookup also makes this graph's refresh target the list's refcon, so the call is more
    // than a plain read.
    if (vertices != nullptr)
        vertices->SetRefcon(&m_RefreshTarget);
    return vertices;
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::CallAlgToUpdateVertesList()
{
    // One undo event covers the whole vertex edit and is added before the parameter requests are
    // built. Without an undo manager the edit still goes ahead.
    if (GetGUI() != nullptr && GetGUI()->GetUndoManager() != nullptr)
        zxUndo::API::AddUndoEvent(GetGUI()->GetUndoManager(), ZCFixedString<63>("Vertex changes"));
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        if (registration.GetRegisterFlag(eRegVertices))
            chain = Join(chain, registration.OffsetParamValue(1, eRegVertices,
                                                              registration.GetRegisterInfo().m_Modifiers));
    return chain;
}

void ZCZoomVerticesGraph::CallAlgToRefreshVertesListDisplay()
{
    MarkLeadForRedraw();
}

void ZCZoomVerticesGraph::MarkLeadForRedraw()
{
    // Both the lead registration and the graph itself are marked, and the lead may be null.
    if (ZCParamRegistrationData* lead = GetLeadRegistration())
        lead->SetRefresh();
    SetRefresh();
}

void ZCZoomVerticesGraph::UpdateMarkersList()
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr)
        return;
    // Bounds the creation loop. The check for an unchanged marker count ends it sooner when no
    // marker can be made.
    size_t guard = vertices->size() + GetNumMarkers() + 1;
    while (GetNumMarkers() < vertices->size() && guard-- > 0)
    {
        const size_t before = GetNumMarkers();
        CreateDynamicMarker();
        if (GetNumMarkers() == before)
            break; // no template
    }
    while (GetNumMarkers() > vertices->size())
    {
        // At the last vertex's position; the last marker when no vertex is left.
        const size_t before = GetNumMarkers();
        // With 3 vertices and 5 markers, position 2 is removed twice, leaving the former markers
        // 0, 1 and 4. It does not matter which ones remain, because UpdateMarkersIndex numbers and
        // places them anew at the end.
        const long position = vertices->size() > 0 ? static_cast<long>(vertices->size()) - 1
                                                   : static_cast<long>(GetNumMarkers()) - 1;
        DisposeDynamicMarker(position);
        if (GetNumMarkers() == before)
            break;
    }
    // The marker of a newly created vertex is selected once it exists; until then the index stays
    // pending. GoHome is called before the selection is set, and the index is reset so that this
    // happens once.
    if (m_PendingMaster >= 0 && static_cast<size_t>(m_PendingMaster) < GetNumMarkers())
    {
        if (GetGUI() != nullptr)
            GetGUI()->GoHome(true);
        CMarker_X* marker = GetMarkers()[static_cast<size_t>(m_PendingMaster)];
        marker->SetSelection(static_cast<int>(marker->GetMaxSelection()), true);
        if (GetReleaseClearsMaster())
            SetMasterMarker(-1);
        m_PendingMaster = -1;
    }
    UpdateMarkersIndex();
}

void ZCZoomVerticesGraph::CreateDynamicMarker()
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr || GetGUI() == nullptr)
        return;
    cControl_X* control = GetGUI()->GetTemplateControlPtrByName(vertices->GetTemplateControlName().c_str());
    CMarker_X* templateMarker = dynamic_cast<CMarker_X*>(control);
    if (templateMarker == nullptr)
        return;
    // Makes one clone for each vertex registration, so a call can add several markers;
    // UpdateMarkersList removes any surplus.
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        if (!registration.GetRegisterFlag(eRegVertices))
            continue;
        CMarker_X* marker = static_cast<CMarker_X*>(templateMarker->Clone());
        // The owner is set and the marker listed before FinishCreate. The GUI gets it last,
        // complete and switched off.
        marker->SetOwnerControl(this);
        AddMarker(marker);
        marker->FinishCreate();
        marker->SetOnOff(eMarkerOff);
        GetGUI()->AddNewControl(marker, true);
    }
}

void ZCZoomVerticesGraph::DisposeDynamicMarker(long index)
{
    if (GetNumMarkers() == 0 || index < 0 || static_cast<size_t>(index) >= GetNumMarkers())
        return;
    CMarker_X* marker = GetMarkers()[static_cast<size_t>(index)];
    // Asked before removal, because the marker may be deleted below and must not be read after
    // that.
    const bool master = marker->GetIndexInHome() == GetMasterMarker();
    RemoveMarker(marker);
    // The GUI owns the marker controls it was given; others stay their owner's.
    if (GetGUI() != nullptr)
        GetGUI()->DeleteControl(marker, true);
    if (master)
        SetMasterMarker(GetReleaseClearsMaster() ? -1 : 0);
    MarkLeadForRedraw();
}

void ZCZoomVerticesGraph::ClearAllMarkers()
{
    // Removes from the back, so the positions of the remaining markers do not shift.
    while (GetNumMarkers() > 0)
        DisposeDynamicMarker(static_cast<long>(GetNumMarkers()) - 1);
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::DisposeSelectedMarkers()
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr)
        return nullptr;
    size_t vertex = 0;
    // Relies on markers and vertices being in the same order and equal in number, which
    // UpdateMarkersKey checks. The index advances only past kept vertices, as later ones move down
    // after a removal. With the second and third of four selected, index 1 is disposed of twice
    // and the fourth is then kept at 1.
    for (CMarker_X* marker : std::vector<CMarker_X*>(GetMarkers()))
    {
        if (marker->GetSelection() > 0)
            vertices->DisposeVertex(vertex);
        else
            ++vertex;
    }
    return CallAlgToUpdateVertesList();
}

// The marker home's operations.

ZCPoint2D<double> ZCZoomVerticesGraph::VertexOfPixel(const ZCPoint2D<short>& pixel)
{
    ZCPoint2D<double> point = m_Display.convert(pixel);
    // Passing through the real-world value and back puts the vertex on a position that the
    // parameter's own conversion yields. Without a bound mouse registration the converted pixel is
    // used as it is.
    if (ZCParamRegistrationData* h = Ref(eRefMouseHorizontal))
        if (h->IsBound())
            point.h = h->RealWorldToState(h->StateToRealWorld(point.h));
    if (ZCParamRegistrationData* v = Ref(eRefMouseVertical))
        if (v->IsBound())
            point.v = v->RealWorldToState(v->StateToRealWorld(point.v));
    return point;
}

void ZCZoomVerticesGraph::UpdateMarkersFocus(CMarker_X* marker, bool focused)
{
    // Losing focus changes nothing; the marker stays master until another gains focus or a release
    // clears it.
    if (focused && marker != nullptr)
        SetMasterMarker(marker->GetIndexInHome());
}

void ZCZoomVerticesGraph::UpdateMarkersPosition(CMarker_X* marker, const ZCPoint2D<short>& point)
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr || marker == nullptr)
        return;
    const size_t index = static_cast<size_t>(marker->GetIndexInHome());
    // A negative index becomes a huge number in the unsigned cast and is rejected here too.
    if (index >= vertices->size())
        return;
    vertices->UpdateVertex(index, VertexOfPixel(point));
    // The marker is placed from the stored vertex, not from the mouse, so it shows what the list
    // really holds. No buffers are sent here; UpdateMarkersRelease does that when the move is
    // committed.
    marker->SetPosition(m_Display.convert(vertices->GetEnvelopePoint(index)));
    MarkLeadForRedraw();
}

void ZCZoomVerticesGraph::UpdateMarkersRelease(CMarker_X* marker, bool commit)
{
    // Only the master's release counts, so releasing several markers together leads to one commit
    // and one undo event.
    if (marker == nullptr || marker->GetIndexInHome() != GetMasterMarker())
        return;
    if (GetReleaseClearsMaster())
        SetMasterMarker(-1);
    if (commit)
        SendAndFree(CallAlgToUpdateVertesList());
}

void ZCZoomVerticesGraph::UpdateMarkersIndex()
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr)
        return;
    for (size_t i = 0; i < GetNumMarkers(); ++i)
    {
        GetMarkers()[i]->SetIndexInHome(static_cast<int64_t>(i));
        // Markers beyond the last vertex get an index but keep their position.
        if (i < vertices->size())
            GetMarkers()[i]->SetPosition(m_Display.convert(vertices->GetEnvelopePoint(i)));
    }
}

void ZCZoomVerticesGraph::UpdateMarkersKey(CMarker_X* marker, ZPAPI_1_Enums::ZEKeyCode key, bool& handled)
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    if (vertices == nullptr || marker == nullptr || key > 16)
        return;
    const size_t index = static_cast<size_t>(marker->GetIndexInHome());
    if (key == ZPAPI_1_Enums::eKeyDelete || key == ZPAPI_1_Enums::eKeyClear)
    {
        // Deleting by position needs exactly one marker per vertex; otherwise the key is left
        // unhandled. Deletion is the only case here that sets handled.
        if (vertices->size() == GetNumMarkers())
        {
            SendAndFree(DisposeSelectedMarkers());
            handled = true;
        }
        return;
    }
    if (index >= vertices->size())
        return;
    ZCParamExtensionDynamicMarkers::Point point = vertices->GetEnvelopePoint(index);
    switch (key)
    {
    // Arrow keys move by 1 of the 1000 units and page keys by 10, whatever the zoom. Home and End
    // leave the point as it is but still run the update below; keys not listed return without one.
    case ZPAPI_1_Enums::eKeyUpArrow:
        point.v += 1;
        break;
    case ZPAPI_1_Enums::eKeyDownArrow:
        point.v -= 1;
        break;
    case ZPAPI_1_Enums::eKeyLeftArrow:
        point.h -= 1;
        break;
    case ZPAPI_1_Enums::eKeyRightArrow:
        point.h += 1;
        break;
    case ZPAPI_1_Enums::eKeyPageUp:
        point.v += 10;
        break;
    case ZPAPI_1_Enums::eKeyPageDown:
        point.v -= 10;
        break;
    case ZPAPI_1_Enums::eKeyHome:
    case ZPAPI_1_Enums::eKeyEnd:
        break;
    default:
        return;
    }
    vertices->UpdateVertex(index, point);
    marker->SetPosition(m_Display.convert(vertices->GetEnvelopePoint(index)));
    MarkLeadForRedraw();
}

void ZCZoomVerticesGraph::SetMasterMarker(int64_t index)
{
    // Exactly the markers with this index are switched on. Since UpdateMarkersIndex numbers from
    // 0, -1 switches off all numbered markers.
    for (CMarker_X* marker : GetMarkers())
        marker->SetOnOff(marker->GetIndexInHome() == index ? eMarkerOn : eMarkerOff);
    // Stored both in the base and in the vertex list. GetMasterMarker prefers the list and falls
    // back to the base when there is none.
    ZCMarkerHome::SetMasterMarker(index);
    if (ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData())
        vertices->SetMasterVertex(index);
    MarkLeadForRedraw();
}

int64_t ZCZoomVerticesGraph::GetMasterMarker()
{
    ZCParamExtensionDynamicMarkers* vertices = GetDynamicMarkersData();
    return vertices != nullptr ? vertices->GetMasterVertex() : ZCMarkerHome::GetMasterMarker();
}

ZCZoomVerticesGraph::BUFFER_HEADER* ZCZoomVerticesGraph::Join(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    return JoinControlBuffers(*this, first, second);
}

void ZCZoomVerticesGraph::SendAndFree(BUFFER_HEADER* chain)
{
    if (chain == nullptr)
        return;
    // The GUI sends the chain when it has an algorithm; otherwise the first registration's
    // algorithm does. The chain must not be used after it has been sent.
    if (GetGUI() != nullptr && GetGUI()->GetAlgorithm() != nullptr)
        GetGUI()->ExecuteAndDisposeBuffer(&chain);
    else if (!GetRegistrations().empty() && GetRegistrations().front().GetAlgorithm() != nullptr)
        GetRegistrations().front().GetAlgorithm()->SendAndFreeBuffers(chain, 0, true);
}
