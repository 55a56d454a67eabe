// The common part of the bar controls: colours, span, hover and the release point.
#include "framework/gui/arcs/CBarBase_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

CBarBase_X::CBarBase_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_Colors("Bar"), m_LineWidth(3), m_MouseOver(0), m_ColorIndex(0), m_Margin(5),
      m_HasReleasePoint(false)
{
    SetDirection(2);
}

CBarBase_X::~CBarBase_X() = default;

int CBarBase_X::FinishCreateSelf()
{
    m_Shape = GetGeneralRect1();
    if (m_Shape.left >= m_Shape.right || m_Shape.top >= m_Shape.bottom)
    {
        m_Shape = GetDrawableRect();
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

void CBarBase_X::UpdatePointerSelf(unsigned long index)
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (index < registrations.size() && registrations[index].GetRegisterFlag(eRegUser2))
    {
        const double state = registrations[index].GetValue();
        m_ColorIndex = state > 0 ? static_cast<uint16_t>(state) : 0;
    }
}

cControl_X::BUFFER_HEADER* CBarBase_X::MouseOverSelf(ZTEvent*, bool inside, bool)
{
    m_MouseOver = inside ? 1 : 0;
    return nullptr;
}

ZCPoint2D<short> CBarBase_X::GetCursorPosOnRelease() const
{
    return m_HasReleasePoint ? m_ReleasePoint : cControl_X::GetCursorPosOnRelease();
}

void CBarBase_X::SetReleasePoint(const ZCPoint2D<short>& point)
{
    m_ReleasePoint = point;
    m_HasReleasePoint = true;
}

void CBarBase_X::PlaceFromParameters()
{
    for (size_t i = 0; i < GetRegistrations().size(); ++i)
        UpdatePointerSelf(static_cast<unsigned long>(i));
}
