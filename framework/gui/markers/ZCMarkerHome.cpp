// The marker list of a graph.
#include "framework/gui/markers/ZCMarkerHome.h"

#include "framework/gui/markers/CMarker_X.h"

#include <algorithm>

using namespace zxZefraV9_7;

// Keeps the markers as plain pointers in one list, whose order serves hit tests and numbering. A
// marker carries its own copy of its index, refreshed by UpdateMarkersIndex; adding a marker
// renumbers at once, while the swap on focus and a removal leave the stored indices as they were.
// The master is remembered by that index, not by pointer, and -1 stands for no master. The claim
// on a point is a second index, reset at the start of each search.
void ZCMarkerHome::UpdateMarkersRelease(CMarker_X* marker, bool)
{
    if (marker != nullptr && marker->GetIndexInHome() == GetMasterMarker() && m_ReleaseClearsMaster)
        SetMasterMarker(-1);
}

void ZCMarkerHome::UpdateMarkersFocus(CMarker_X* marker, bool focused)
{
    if (marker == nullptr)
        return;
    if (focused)
        SetMasterMarker(marker->GetIndexInHome());
    // This part runs when focus is lost as well as when it is gained; an unlisted marker leaves
    // the order alone.
    auto found = std::find(m_Markers.begin(), m_Markers.end(), marker);
    if (found != m_Markers.end())
        std::iter_swap(found, m_Markers.end() - 1);
}

void ZCMarkerHome::UpdateMarkersPosition(CMarker_X* marker, const ZCPoint2D<short>& point)
{
    if (marker != nullptr)
        marker->SetPosition(point);
}

void ZCMarkerHome::UpdateMarkersIndex()
{
    for (size_t i = 0; i < m_Markers.size(); ++i)
        m_Markers[i]->SetIndexInHome(static_cast<int64_t>(i));
}

void ZCMarkerHome::AddMarker(CMarker_X* marker)
{
    if (marker == nullptr)
        return;
    m_Markers.push_back(marker);
    marker->SetHome(this);
    const ZURect<short>& rect = marker->GetDrawableRect();
    // A rectangle without width or height, or turned inside out, counts as missing.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        marker->SetDrawableRect(m_DefaultMarkerRect);
    UpdateMarkersIndex();
}

bool ZCMarkerHome::RemoveMarker(CMarker_X* marker)
{
    auto found = std::find(m_Markers.begin(), m_Markers.end(), marker);
    if (found == m_Markers.end())
        return false;
    m_Markers.erase(found);
    return true;
}

cControl_X* ZCMarkerHome::GetFirstMarkerUnderPoint(const ZCPoint2D<short>& point, const void* event)
{
    m_PointInsideMarker = -1;
    for (CMarker_X* marker : m_Markers)
        if (marker->IsPointInside(point, event))
            return marker;
    return nullptr;
}

bool ZCMarkerHome::UpdatePointInsideOtherMarker(int64_t index)
{
    // The first index to ask takes the claim: after a reset, 2 gets false, 5 then gets true, and 2
    // asking again still gets false.
    if (m_PointInsideMarker == -1)
        m_PointInsideMarker = index;
    return m_PointInsideMarker != index;
}
