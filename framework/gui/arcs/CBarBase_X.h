// CBarBase_X: the common part of the straight bar controls: the colours, the line width, the
// margin, the span (shape rectangle) and the hover and colour-index state. A bar is horizontal when
// its direction is 2 ("horizontal", the default) and vertical otherwise. Never created itself.
#pragma once

#include "framework/gui/arcs/CVectorControl_X.h"

#include <cstdint>

class CBarBase_X : public CVectorControl_X
{
public:
    explicit CBarBase_X(CStandardGUI_X* gui);
    CBarBase_X(const CBarBase_X& other) = default;
    ~CBarBase_X() override;

    // Completes the span (the control rectangle less the margin along the bar) and the colours.
    int FinishCreateSelf() override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;

    bool IsHorizontal() const { return GetDirection() == 2; }
    float GetLineWidth() const { return m_LineWidth; }
    int16_t GetMargin() const { return m_Margin; }

protected:
    float m_LineWidth;
    int16_t m_Margin;
};
