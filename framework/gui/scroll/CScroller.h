// CScroller: the GUI tree's "Scrollbar": a scroll bar over a zoomed view of a graph. Its thumb is the
// track divided by the zoom parameter's factor, placed by the scroll parameter (state 0 at the bottom
// or left, 1000 at the top or right); the thumb is dragged, the track clicked for page steps, and an
// Alt-drag across the bar zooms. Without a zoom registration the factor is 1, without a scroll
// registration the position 0.
#pragma once

#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/controls/cControl_X.h"

#include <cstddef>

class CScroller : public cControl_X
{
public:
    // No registration of that kind.
    static constexpr size_t kNone = static_cast<size_t>(-1);

    explicit CScroller(CStandardGUI_X* gui);
    CScroller(const CScroller& other) = default;
    ~CScroller() override;

    cControl_X* Clone() const override { return new CScroller(*this); }
    // Finds the scroll and zoom registrations; the thumb is the whole track until a parameter moves.
    int FinishCreateSelf() override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // The track in black, the thumb in its colour, then the control base's selection and texts.
    int DrawSelf() override;
    // Places the thumb from the scroll position and the zoom factor.
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;

    const zxZefraV9_7::ZURect<short>& GetThumbRect() const { return m_ThumbRect; }
    const zxZefraV9_7::ZCPoint2D<short>& GetThumbCenter() const { return m_ThumbCenter; }
    const zxZefraV9_7::ZCRGBAColor& GetThumbColor() const { return m_ThumbColor; }
    double GetMinHorizontalThumbLength() const { return m_MinThumbH; }
    double GetMinVerticalThumbLength() const { return m_MinThumbV; }
    bool IsDragging() const { return m_Dragging; }
    // Indices among the control's registrations; kNone for none.
    size_t GetScrollRegistrationIndex() const { return m_ScrollRegistration; }
    size_t GetZoomRegistrationIndex() const { return m_ZoomRegistration; }

private:
    zxZefraV9_7::ZCPoint2D<short> m_ThumbCenter;
    zxZefraV9_7::ZCPoint2D<short> m_GrabOffset;
    double m_MinThumbH;
    double m_MinThumbV;
    bool m_Dragging;
    zxZefraV9_7::ZURect<short> m_ThumbRect;
    zxZefraV9_7::ZCRGBAColor m_ThumbColor;
    size_t m_ScrollRegistration;
    size_t m_ZoomRegistration;
};
