// ZCZoomVerticesGraph: the control of class "ZoomVerticesGraph": a graph on which the user edits the
// vertex list of a parameter's dynamic-markers extension through marker controls copied from a
// template (a double click adds or removes a vertex, drags move one, arrow keys nudge the selected
// one, Delete removes the selected ones), and zooms and scrolls the view to a rectangle drawn with
// Alt held. Zoom and scroll are parameters; the display coordinate system maps pixels to the 0..1000
// space of the vertices.
#pragma once

#include "framework/gui/graph/ZCGraph.h"
#include "framework/model/extensions/ZCParamRefreshTargetInterface.h"

#include <cstdint>

namespace zxZefraV9_7
{
class ZCParamExtensionDynamicMarkers;
}

class ZCZoomVerticesGraph : public ZCGraph
{
public:
    // Zooms, scrolls and the area (the draw area) of the view.
    struct DisplayCoordinateSystem
    {
        double zoomX = 1, zoomY = 1, scrollX = 0, scrollY = 0;
        double top = 0, left = 0, bottom = 0, right = 0;

        // A pixel to vertex space (y upwards).
        zxZefraV9_7::ZCPoint2D<double> convert(const zxZefraV9_7::ZCPoint2D<short>& pixel) const;
        // Vertex space to a pixel, at most 50 pixels beyond the area.
        zxZefraV9_7::ZCPoint2D<short> convert(const zxZefraV9_7::ZCPoint2D<double>& point) const;
        // Both corners: lower y, lower x, higher y, higher x.
        void convert(const zxZefraV9_7::ZURect<short>& rect, double out[4]) const;
    };

    explicit ZCZoomVerticesGraph(CStandardGUI_X* gui);
    ZCZoomVerticesGraph(const ZCZoomVerticesGraph& other);
    ~ZCZoomVerticesGraph() override;

    cControl_X* Clone() const override { return new ZCZoomVerticesGraph(*this); }
    int FinishCreateSelf() override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    // With an event the graph takes the point only with Alt, on a double click, or with Shift and
    // Secondary held; otherwise clicks go to the markers.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    void SetDisabled() override;
    void ClearDisabled() override;
    int DrawSelf() override;
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;
    void RequestGraphicRefresh() override { SetRefresh(); }
    // Disabled dependents, enabled ones, disabled markers, enabled markers: enabled items on top.
    void DrawDependents() override;

    // The marker home's operations, called by the markers.
    void UpdateMarkersFocus(CMarker_X* marker, bool focused) override;
    void UpdateMarkersPosition(CMarker_X* marker, const zxZefraV9_7::ZCPoint2D<short>& point) override;
    using ZCMarkerHome::UpdateMarkersPosition;
    void UpdateMarkersRelease(CMarker_X* marker, bool commit) override;
    void UpdateMarkersIndex() override;
    void UpdateMarkersKey(CMarker_X* marker, ZPAPI_1_Enums::ZEKeyCode key, bool& handled) override;
    void SetMasterMarker(int64_t index) override;
    int64_t GetMasterMarker() override;

    void UpdateDisplayCoordinateSystem(double zoomX, double zoomY, double scrollX, double scrollY);
    const DisplayCoordinateSystem& GetDisplayCoordinateSystem() const { return m_Display; }
    zxZefraV9_7::ZCParamExtensionDynamicMarkers* GetDynamicMarkersData();
    void CalculateZoomForAlg(zxZefraV9_7::ZURect<short>& rect);
    void GetZoomRectForAlg(const ZTEvent* event, zxZefraV9_7::ZURect<short>* out);
    BUFFER_HEADER* CallAlgTodoZoom(const zxZefraV9_7::ZURect<short>& rect);
    void DrawSelectionRect();
    // Records the undo event "Vertex changes" and has the algorithm take up the vertex list.
    BUFFER_HEADER* CallAlgToUpdateVertesList();
    void CallAlgToRefreshVertesListDisplay();
    void CreateDynamicMarker();
    void DisposeDynamicMarker(long index);
    void ClearAllMarkers();
    BUFFER_HEADER* DisposeSelectedMarkers();
    void UpdateMarkersList();

    const zxZefraV9_7::ZURect<short>& GetZoomRect() const { return m_ZoomRect; }
    bool IsZooming() const { return m_Zooming; }
    bool IsZoomXPossible() const { return m_ZoomXPossible; }
    bool IsZoomYPossible() const { return m_ZoomYPossible; }
    bool HasVertices() const { return m_VerticesPresent; }
    int64_t GetPendingMaster() const { return m_PendingMaster; }

private:
    enum ERef
    {
        eRefVertices,
        eRefZoomX,
        eRefZoomY,
        eRefScrollX,
        eRefScrollY,
        eRefMouseVertical,
        eRefMouseHorizontal,
        eNumRefs
    };
    // The vertex list asks the vertices registration for redraws through this.
    class RefreshTarget : public zxZefraV9_7::ZCParamRefreshTargetInterface
    {
    public:
        explicit RefreshTarget(ZCZoomVerticesGraph& graph) : m_Graph(graph) {}
        void SetRefresh() override { m_Graph.CallAlgToRefreshVertesListDisplay(); }

    private:
        ZCZoomVerticesGraph& m_Graph;
    };

    ZCParamRegistrationData* Ref(ERef which);
    double RealWorldOf(ERef which, double fallback);
    // The vertex of the pixel, through the mouse registrations' scales.
    zxZefraV9_7::ZCPoint2D<double> VertexOfPixel(const zxZefraV9_7::ZCPoint2D<short>& pixel);
    void MarkLeadForRedraw();
    BUFFER_HEADER* Join(BUFFER_HEADER* first, BUFFER_HEADER* second);
    void SendAndFree(BUFFER_HEADER* chain);

    zxZefraV9_7::ZCPoint2D<short> m_Anchor;
    zxZefraV9_7::ZURect<short> m_ZoomRect;
    bool m_Zooming;
    bool m_ZoomXPossible;
    bool m_ZoomYPossible;
    bool m_VerticesPresent;
    int64_t m_PendingMaster;
    long m_Refs[eNumRefs];
    DisplayCoordinateSystem m_Display;
    RefreshTarget m_RefreshTarget;
};
