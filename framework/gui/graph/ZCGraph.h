// ZCGraph: the control of class "Graph": it shows the graph data of its parameters in its draw
// area, clipped to its clipping area, over a background colour and under a gloss image, and it is
// the marker home of the markers among its dependents, which it draws over the data.
#pragma once

#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/gui/markers/ZCMarkerHome.h"

class ZCGraphDataBase;

class ZCGraph : public cControl_X, public ZCMarkerHome
{
public:
    explicit ZCGraph(CStandardGUI_X* gui);
    ZCGraph(const ZCGraph& other);
    ~ZCGraph() override;

    cControl_X* Clone() const override { return new ZCGraph(*this); }
    // Empty areas become the control's rectangle (the clipping area the draw area); the markers
    // among the dependents join the home; the graph data takes the draw area.
    int FinishCreateSelf() override;
    // "BKGColor", "ImageList" of type "Gloss", "DrawArea", "ClippingArea".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override
    {
        ReadFromXMLSelf(element, algorithm);
    }
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    // Clears the home's claimant first, so that the markers compete afresh.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    // A graph never joins a rubber-band selection.
    bool DoYouIntersectSelf(const zxZefraV9_7::ZURect<short>&, const void*) const override { return false; }
    int DrawSelf() override;
    // The control's node, then one child per parameter with graph data, placed at the draw area.
    int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) override;
    // The base's press, then every registration of type "MouseDown" steps by one state unless the
    // press is its reset gesture.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;

    // Marks the current registration for redrawing; the markers call it when they move.
    void RequestGraphicRefresh() override;
    // Every dependent that is not hidden draws itself, in list order.
    virtual void DrawDependents();
    // The background colour (when not transparent), then the control's current image.
    virtual void EraseBG();

    // The graph data of the registered parameters (active setup) placed in the draw area, each drawn
    // unless hidden; nothing for a parameter without graph data.
    void DrawParamGraphs();
    // The registration's parameter's graph data in the active setup; null for none.
    static ZCGraphDataBase* GraphDataOf(const ZCParamRegistrationData& registration);

    const zxZefraV9_7::ZURect<short>& GetDrawArea() const { return m_DrawArea; }
    const zxZefraV9_7::ZURect<short>& GetClippingArea() const { return m_ClippingArea; }
    const zxZefraV9_7::ZCRGBAColor& GetBackgroundColor() const { return m_BackgroundColor; }
    zxZefraV9_7::ZCZXImagesVector& GlossImages() { return m_Gloss; }
    uint64_t GetCurrentRegistrationIndex() const { return m_CurrentRegistration; }
    void SetCurrentRegistrationIndex(uint64_t index) { m_CurrentRegistration = index; }

protected:
    zxZefraV9_7::ZURect<short> m_DrawArea;
    zxZefraV9_7::ZURect<short> m_ClippingArea;
    zxZefraV9_7::ZCRGBAColor m_BackgroundColor;
    zxZefraV9_7::ZCZXImagesVector m_Gloss;
    uint64_t m_CurrentRegistration;
};
