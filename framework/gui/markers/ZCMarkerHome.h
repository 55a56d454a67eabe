// ZCMarkerHome: the list of a graph's markers and the arbiter between them: which one is the master
// (the one last focused), which one claims a point where they overlap, their drawing order, and the
// rectangle a marker without one gets. The graph owns the marker controls; the list does not.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/types/ZCPoint2D.h"
#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CMarker_X;
class cControl_X;

class ZCMarkerHome
{
public:
    ZCMarkerHome() = default;
    ZCMarkerHome(const ZCMarkerHome& other) = default;
    ZCMarkerHome& operator=(const ZCMarkerHome& other) = default;
    virtual ~ZCMarkerHome() = default;

    // The master was released: cleared when it is the master and releasing clears it.
    virtual void UpdateMarkersRelease(CMarker_X* marker, bool moved);
    virtual void RequestGraphicRefresh() {}
    // A focused marker becomes master; the marker then swaps places with the last one so that it is
    // drawn over the others (indices stay until the next UpdateMarkersIndex).
    virtual void UpdateMarkersFocus(CMarker_X* marker, bool focused);
    virtual void UpdateMarkersPosition(CMarker_X* marker, const zxZefraV9_7::ZCPoint2D<short>& point);
    virtual void UpdateMarkersPosition(CMarker_X*, double, double) {}
    virtual void UpdateMarkersKey(CMarker_X*, ZPAPI_1_Enums::ZEKeyCode, bool&) {}
    // Each marker's position in the list becomes its index.
    virtual void UpdateMarkersIndex();
    virtual void SetMasterMarker(int64_t index) { m_MasterMarker = index; }
    virtual int64_t GetMasterMarker() { return m_MasterMarker; }

    // Appends the marker and makes this its home; an empty rectangle becomes the default one.
    void AddMarker(CMarker_X* marker);
    // Takes the marker out of the list (the control itself stays); false when it is not listed.
    bool RemoveMarker(CMarker_X* marker);
    // Resets the claim, then the first marker in list order that finds the point inside; null for none.
    cControl_X* GetFirstMarkerUnderPoint(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event);
    // Records the index when nobody claimed the point yet; true when another marker holds it.
    bool UpdatePointInsideOtherMarker(int64_t index);

    const std::vector<CMarker_X*>& GetMarkers() const { return m_Markers; }
    size_t GetNumMarkers() const { return m_Markers.size(); }
    int64_t GetPointInsideMarker() const { return m_PointInsideMarker; }
    void SetPointInsideMarker(int64_t index) { m_PointInsideMarker = index; }
    bool GetReleaseClearsMaster() const { return m_ReleaseClearsMaster; }
    void SetReleaseClearsMaster(bool on) { m_ReleaseClearsMaster = on; }
    const zxZefraV9_7::ZURect<short>& GetDefaultMarkerRect() const { return m_DefaultMarkerRect; }
    void SetDefaultMarkerRect(const zxZefraV9_7::ZURect<short>& rect) { m_DefaultMarkerRect = rect; }

protected:
    std::vector<CMarker_X*>& MarkersRef() { return m_Markers; }

private:
    int64_t m_PointInsideMarker = -1;
    bool m_ReleaseClearsMaster = false;
    int64_t m_MasterMarker = -1;
    zxZefraV9_7::ZURect<short> m_DefaultMarkerRect;
    std::vector<CMarker_X*> m_Markers;
};
