// CSlider_X: the GUI tree's class "Slider": a linear fader whose thumb (the selection image) moves
// along its movement area in proportion to the lead parameter's state, optionally over a level-meter
// slit, under a shadow image, with the value text and parameter picture travelling with the thumb.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CSlider_X : public cControl_X
{
public:
    explicit CSlider_X(CStandardGUI_X* gui);
    CSlider_X(const CSlider_X& other) = default;
    ~CSlider_X() override;

    cControl_X* Clone() const override { return new CSlider_X(*this); }
    // Empty areas become the control's rectangle, the movement area is cut to the background
    // rectangle, a value window is made for "SliderTextFollowKnob", then CalcThumbSize.
    int FinishCreateSelf() override;
    // "Slit", "ThumbMovementArea", "BackGroundPictRect", "TextWindowRelativeToThumb" and the "Shadow"
    // image of the "Class" element.
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // The base move, and the thumb, its ends and the slider's rectangles by the same delta; the value
    // text stays at its offset from the thumb.
    void Move(int left, int top) override;
    zxZefraV9_7::ZURect<short> GetMovementRect() const override { return m_BackgroundRect; }
    bool DoYouIntersectSelf(const zxZefraV9_7::ZURect<short>& rect, const void* event) const override;
    // The point relative to the thumb's top-left corner: the "AlphaSelection" picture (and the
    // scale-marks mask) of a slider is its thumb's.
    zxZefraV9_7::ZCPoint2D<short> CalcRelativeClickPoint(const zxZefraV9_7::ZCPoint2D<short>& point) const;
    // Inside the control on an opaque pixel of the thumb's alpha picture where it stands now (or of
    // the scale-marks mask with "JumpToScaleMarks"), or in a value or picture window as for every
    // control; without an alpha picture the base's test.
    bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const override;
    zxZefraV9_7::ZURect<short> GetSelectionBitmapRect() const override { return m_ThumbRect; }
    // The slit, the background, the base drawing (thumb and texts), then the shadow at the thumb.
    int DrawSelf() override;
    void UpdatePointerSelf(unsigned long registration) override;
    void ResetHoldPoint() override { m_HoldOffset = zxZefraV9_7::ZCPoint2D<short>(0, 0); }
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // The cursor comes back on the thumb where it was grabbed, unless the click was a double click
    // or an "Alt" click on the value text.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;
    // One pixel of touch movement is 1000 / travel states; upwards raises the state.
    void GetDelta(const zxZefraV9_7::ZCPoint2D<short>& current, const zxZefraV9_7::ZCPoint2D<short>& previous,
                  double& dh, double& dv) const override;
    zxZefraV9_7::ZCPoint2D<short> GetCursorPosOnRelease() const override { return m_ReleasePoint; }
    // Places the thumb with its centre at the position on the value axis, and what follows it.
    virtual void SetThumbRect(int position);

    // The thumb's size from the first selection image, the ends of the travel and the thumb put on
    // the first registration's state; nothing without a thumb image.
    void CalcThumbSize();
    void ReadFromXMLSliderSlit(const zxZefraV9_7::XML::CXMLElement* element);
    void WriteToXMLSliderSlit(zxZefraV9_7::XML::CXMLElement* element) const;

    // Whether the value axis is vertical: the lead registration answers to "MouseVertical" or
    // "MouseDrawHorizontal".
    bool IsVerticalAxis() const;
    int32_t GetState0End() const { return m_State0End; }
    int32_t GetState1000End() const { return m_State1000End; }
    int32_t GetTravel() const { return m_Travel; }
    int32_t GetThumbPosition() const { return m_ThumbPosition; }
    double GetUnitsPerVerticalPixel() const { return m_UnitsPerVPixel; }
    double GetUnitsPerHorizontalPixel() const { return m_UnitsPerHPixel; }
    const zxZefraV9_7::ZURect<short>& GetThumbRect() const { return m_ThumbRect; }
    const zxZefraV9_7::ZURect<short>& GetMovementArea() const { return m_MovementArea; }
    const zxZefraV9_7::ZURect<short>& GetBackgroundRect() const { return m_BackgroundRect; }
    const zxZefraV9_7::ZCPoint2D<short>& GetThumbCentre() const { return m_ThumbCentre; }
    double GetSlitLevel() const { return m_SlitLevel; }
    bool HasSlit() const { return m_SlitForeground.IsValid(); }

private:
    int32_t m_State0End;
    int32_t m_State1000End;
    int32_t m_Travel;
    int32_t m_ThumbPosition;
    double m_UnitsPerVPixel;
    double m_UnitsPerHPixel;
    short m_ThumbWidth;
    short m_ThumbHeight;
    // width / 2, height / 2, width - width / 2, height - height / 2.
    short m_Halves[4];
    zxZefraV9_7::ZCPoint2D<short> m_HoldOffset;
    zxZefraV9_7::ZCPoint2D<short> m_ThumbCentre;
    zxZefraV9_7::ZURect<short> m_BackgroundRect;
    zxZefraV9_7::ZURect<short> m_MovementArea;
    zxZefraV9_7::ZURect<short> m_ThumbRect;
    zxZefraV9_7::ZURect<short> m_TextOffsetRect;
    zxZefraV9_7::CZXImage m_Shadow;
    zxZefraV9_7::ZCZXImagesVector m_SlitBackground;
    zxZefraV9_7::ZCZXImagesVector m_SlitForeground;
    zxZefraV9_7::ZCZXImagesVector m_SlitSelection;
    double m_SlitLevel;
    zxZefraV9_7::ZCPoint2D<short> m_ReleasePoint;
};
