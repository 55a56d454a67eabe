// CVuMeter_X: the GUI tree's class "VU": a level meter that reveals its lit picture over its
// background in proportion to its parameter's state (from the bottom up, or from the left), and
// steps its "MouseDown" registrations on a click. Its drawing also serves the slider's slit.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CVuMeter_X : public cControl_X
{
public:
    explicit CVuMeter_X(CStandardGUI_X* gui);
    CVuMeter_X(const CVuMeter_X& other) = default;
    ~CVuMeter_X() override;

    cControl_X* Clone() const override { return new CVuMeter_X(*this); }
    // The lit picture defaults to the "Idle" selection image; "GeneralRect1", when set, becomes the
    // control's rectangle; level 0.
    int FinishCreateSelf() override;
    // Never caught by a rubber-band selection.
    bool DoYouIntersectSelf(const zxZefraV9_7::ZURect<short>&, const void*) const override { return false; }
    // The meter and the value texts; no selection image.
    int DrawSelf() override;
    void UpdatePointerSelf(unsigned long registration) override;
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*) override
    {
        return nullptr;
    }

    double GetLevel() const { return m_Level; }

    // A state as a level: 0 below 0, 1 above 1000, else state / 1000.
    static double CalculateVUValueByParamValue(double state);
    // The background's current image at the rectangle's corner, then the lit part of the foreground's
    // (the "Disabled" selection image, slot 4, while disabled): the bottom level x height rows for
    // direction 1 ("vertical"), else the left level x width columns.
    static void DrawVUMeter(zxZefraV9_7::ZURect<short> rect, zxZefraV9_7::ZCZXImagesVector& background,
                            zxZefraV9_7::ZCZXImagesVector& foreground,
                            zxZefraV9_7::ZCZXImagesVector& selection, int32_t direction, double level,
                            bool disabled);

private:
    double m_Level;
};
