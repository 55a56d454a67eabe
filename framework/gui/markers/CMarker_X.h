// CMarker_X: the control of class "Marker": a small image dragged over a two-dimensional travel
// area, typically a point on a graph. Its horizontal and vertical positions follow two parameters,
// an on/off parameter picks its "On" or "Off" image, and its home (the graph's marker list)
// arbitrates hits, focus and movement between the markers of a graph.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/ZCZXImagesVector.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{
class ZCEventData;
}
} // namespace zxZefraV9_7

class ZCMarkerHome;

// How ToggleOnOffParam sets the on/off parameter.
enum ZEOnOff
{
    eMarkerOff = 0,
    eMarkerOn = 1,
    eMarkerToggle = 2
};

class CMarker_X : public cControl_X
{
public:
    explicit CMarker_X(CStandardGUI_X* gui);
    CMarker_X(const CMarker_X& other);
    ~CMarker_X() override;

    cControl_X* Clone() const override { return new CMarker_X(*this); }
    // Travel area, scales, the centre, and the first placement from the parameters.
    int FinishCreateSelf() override;
    // "Image" ("Off"/"On"), "MovementBorder", "ClippingRect", "NoHideMouse".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override
    {
        ReadFromXMLSelf(element, algorithm);
    }
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    // The travel area at the highest selection level, else the marker's own box.
    zxZefraV9_7::ZURect<short> GetMovementRect() const override;
    // Inside the marker and its clipping rectangle, and not claimed by another marker of the home.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    bool DoYouIntersectSelf(const zxZefraV9_7::ZURect<short>& rect, const void* event) const override;
    zxZefraV9_7::ZURect<short> GetSelectionBitmapRect() const override { return m_MarkerRect; }
    int DrawSelf() override;
    // The control's node, then one child per "Graph" registration with graph data: its points over
    // the travel area.
    int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) override;
    void UpdatePointerSelf(unsigned long registration) override;
    // Gestures: reported to the home, which moves the marker; clicks switch the on/off parameter as
    // the control's flags ask; a press steps the registrations of type "MouseDown".
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;
    BUFFER_HEADER* KeySelf(ZTEvent* event, bool& handled) override;
    // The cursor reappears where it grabbed the marker.
    zxZefraV9_7::ZCPoint2D<short> GetCursorPosOnRelease() const override;

    // The marker's box around its position; value text windows travel with it.
    virtual void UpdateControlRect();
    // The size of the "Idle" selection image.
    virtual void CalcMarkerSize();

    void SetOnOff(ZEOnOff mode) { m_OnOff = mode == eMarkerOn; }
    void SetPosition(const zxZefraV9_7::ZCPoint2D<short>& point);
    // The on/off registrations for the event's modifiers set to off, on, or toggled; their buffers.
    BUFFER_HEADER* ToggleOnOffParam(const zxZefraV9_7::PVM::ZCEventData* event, ZEOnOff mode);

    bool GetOnOff() const { return m_OnOff; }
    const zxZefraV9_7::ZCPoint2D<short>& GetPosition() const { return m_Position; }
    const zxZefraV9_7::ZURect<short>& GetMarkerRect() const { return m_MarkerRect; }
    const zxZefraV9_7::ZURect<short>& GetTravelArea() const { return m_TravelArea; }
    const zxZefraV9_7::ZURect<short>& GetClippingRect() const { return m_ClippingRect; }
    const zxZefraV9_7::ZURect<short>& GetMovementBorder() const { return m_MovementBorder; }
    short GetMarkerWidth() const { return m_Width; }
    short GetMarkerHeight() const { return m_Height; }
    void SetMarkerSize(short width, short height);
    bool GetNoHideMouse() const { return m_NoHideMouse; }
    zxZefraV9_7::ZCZXImagesVector& OnOffImages() { return m_Images; }

    // Set by the home.
    int64_t GetIndexInHome() const { return m_Index; }
    void SetIndexInHome(int64_t index) { m_Index = index; }
    ZCMarkerHome* GetHome() const { return m_Home; }
    void SetHome(ZCMarkerHome* home) { m_Home = home; }
    // The graph that gathered the marker; its rectangle serves when the marker has none.
    cControl_X* GetOwnerControl() const { return m_Owner; }
    void SetOwnerControl(cControl_X* owner) { m_Owner = owner; }

protected:
    void SetSelectionSelf() override;
    // The two chains joined (by the GUI when there is one).
    BUFFER_HEADER* Chain(BUFFER_HEADER* first, BUFFER_HEADER* second);

    bool m_NoHideMouse;
    double m_VScale;
    double m_HScale;
    zxZefraV9_7::ZURect<short> m_MarkerRect;
    zxZefraV9_7::ZURect<short> m_MovementBorder;
    zxZefraV9_7::ZURect<short> m_TravelArea;
    short m_Width;
    short m_Height;
    zxZefraV9_7::ZCPoint2D<short> m_Position;
    zxZefraV9_7::ZCPoint2D<short> m_ClickOffset;
    bool m_OnOff;
    zxZefraV9_7::ZCZXImagesVector m_Images;
    zxZefraV9_7::ZURect<short> m_ClippingRect;
    int64_t m_Index;
    zxZefraV9_7::ZCPoint2D<short> m_MouseDown;
    ZCMarkerHome* m_Home;
    cControl_X* m_Owner;
};
