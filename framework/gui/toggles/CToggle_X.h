// CToggle_X: the GUI tree's class "Toggle": every click steps its parameters one state on (on/off,
// or round a list of states); with "TextTempTouch" it shows a "Pushed" picture while the mouse holds
// it. The on/off look itself is the base's parameter pictures.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CToggle_X : public cControl_X
{
public:
    // The slots of the press pictures.
    enum EPressImage
    {
        ePressReleased = 0,
        ePressPushed = 1,
        eNumPressImages = 2
    };

    explicit CToggle_X(CStandardGUI_X* gui);
    CToggle_X(const CToggle_X& other);
    ~CToggle_X() override;

    cControl_X* Clone() const override { return new CToggle_X(*this); }
    int FinishCreateSelf() override;
    // "Image" children of "Type" "Released" and "Pushed".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // The base pictures under the control (with "SliderCopyFromBackground" while only part of the
    // view is redrawn), the press picture, then the base drawing.
    int DrawSelf() override;

    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // With "TextTempTouch" and the left button down: pushed while the mouse is inside.
    BUFFER_HEADER* MouseDragSelf(ZTEvent* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;

    // Whether the "Pushed" picture is shown.
    bool IsPressed() const { return m_Pushed != 0; }
    void SetPressed(bool pressed) { m_Pushed = pressed ? 1 : 0; }
    const zxZefraV9_7::ZCZXImagesVector& GetPressImages() const { return m_PressImages; }

protected:
    // The steps of DrawSelf before the base drawing.
    void DrawToggleBackground();
    // The +1 "MouseDown" step of every registration the click does not reset, chained.
    BUFFER_HEADER* StepRegistrations(ZTEvent* event);

private:
    void ReadPressImages(const zxZefraV9_7::XML::CXMLElement* element);

    zxZefraV9_7::ZCZXImagesVector m_PressImages;
    uint8_t m_Pushed;
};
