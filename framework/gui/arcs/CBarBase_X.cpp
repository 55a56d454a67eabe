// The common part of the bar controls: colours, span, hover and the release point.
#include "framework/gui/arcs/CBarBase_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

// Supplies the bar controls with the rectangle along which values are laid out, and with their
// colours and line width. ReadFromXMLSelf may replace the defaults set here, and FinishCreateSelf
// then uses the margin only when no usable rectangle was given. Derived classes call that method
// before placing anything, as their positions are measured in m_Shape.
CBarBase_X::CBarBase_X(CStandardGUI_X* gui) : CVectorControl_X(gui, "Bar", 2), m_LineWidth(3), m_Margin(5) {}

CBarBase_X::~CBarBase_X() = default;

int CBarBase_X::FinishCreateSelf()
{
    m_Shape = GetGeneralRect1();
    if (m_Shape.left >= m_Shape.right || m_Shape.top >= m_Shape.bottom)
    {
        m_Shape = GetDrawableRect();
        // The margin shortens the bar at both ends only: a control from 0 to 100 with margin 5
        // gives a span from 5 to 95.
        if (GetDirection() == 1)
        {
            m_Shape.top = static_cast<short>(m_Shape.top + m_Margin);
            m_Shape.bottom = static_cast<short>(m_Shape.bottom - m_Margin);
        }
        else
        {
            m_Shape.left = static_cast<short>(m_Shape.left + m_Margin);
            m_Shape.right = static_cast<short>(m_Shape.right - m_Margin);
        }
    }
    m_Colors.Complete();
    return 0;
}

void CBarBase_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (m_Colors.ReadFromXML(child))
            continue;
        if (child->GetName() == "MarkThickness")
            zxZefraV9_7::XML::ReadFromXML_Float(child, m_LineWidth);
        else if (child->GetName() == "BarMargin")
            zxZefraV9_7::XML::ReadFromXML_Int(child, m_Margin);
    }
}
